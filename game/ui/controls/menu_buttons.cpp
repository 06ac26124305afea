/*
 * Lets a touch act without a command class. ButtonUI sends its wired messages at each release,
 * DisableGuiCameraButton switches the GUI camera, and InGameButton writes to the log. Menu
 * requests go through the MenuManager singleton, by name where a menu has to be picked.
 */
#include "game/ui/controls/menu_buttons.h"

#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"

namespace game {

void ButtonUI::OnFirstFrame() {
    // Taken before the button's start, so that the finish handler rewinds it too: a quick tap would leave it pressed.
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    Button::OnFirstFrame();
    ButtonUp.Subscribe(this, &ButtonUI::RunActions);
}

void ButtonUI::RunActions() {
    for (const ButtonAction& action : onClick) {
        (action.target ? *action.target : Owner()).Send(action.message, action.argument);
    }
}

void ButtonUI::OpenWindow(std::string_view menuName) { MenuManager::Instance().OpenMenu(menuName); }

void ButtonUI::CloseWindow(std::string_view menuName) { MenuManager::Instance().CloseMenu(menuName); }

void ButtonUI::RequestBack() { MenuManager::Instance().GoBack(); }

void DisableGuiCameraButton::OnFirstFrame() {
    Owner().Get<ObserverCollider>()->TouchUp.Subscribe(this,
                                                       [] { DragObserver::Instance()->Cam()->SetEnabled(false); });
    MenuManager::Instance().MenuOpen.Subscribe(this, [](const MenuWindow& window) {
        // The opening of other menus is heard too, but only this name brings the camera back, so
        // renaming that menu would leave the GUI hidden.
        if (window.Name() == "PauseMenu") DragObserver::Instance()->Cam()->SetEnabled(true);
    });
}

void InGameButton::OnPointerDown(Vector2) { Log::Info("{} Was Clicked.", Owner().Name()); }

REGISTER(ButtonAction) { FIELDS(target, message, argument); }
REGISTER(ButtonUI, Button) {
    FIELDS(onClick);
    // Listed so that an action's message can name them; with no target, the message comes back to
    // this button's own object.
    METHODS(OpenWindow, CloseWindow, RequestBack);
}
REGISTER(DisableGuiCameraButton, Component) {}
REGISTER(InGameButton, Component) {}

}  // namespace game
