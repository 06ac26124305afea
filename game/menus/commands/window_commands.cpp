/*
 * Connects buttons and scene objects to the menu manager's windows. The commands pass a press on
 * as an open, close or back call, while the other components subscribe to the manager's events and
 * switch their object or play its animation. Those that may start after their window has opened
 * also look at the current state once, on their first frame.
 */
#include "game/menus/commands/window_commands.h"

#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"

namespace game {

void OpenMenuCommand::HandlePressed(Button&) { MenuManager::Instance().OpenMenu(menuName); }

void CloseMenuCommand::HandlePressed(Button&) {
    MenuManager& menus = MenuManager::Instance();
    // Looked up at the first press and then kept, so changing menuName afterwards has no effect
    // once a window was found.
    if (!window_) window_ = menuName.empty() ? Owner().GetInParents<MenuWindow>() : menus.GetMenu(menuName);
    if (!window_ || window_->IsAnimating() || window_->CurrentMenuState() == MenuState::Closed) return;
    menus.CloseMenu(window_->Name(), animate);
}

void MenuBackCommand::HandlePressed(Button&) { MenuManager::Instance().GoBack(); }

void CloseMenuAtStart::OnFirstFrame() { MenuManager::Instance().CloseMenu(menuName); }

void ChangeStateOnWindowShown::OnFirstFrame() {
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpen.Subscribe(this, &ChangeStateOnWindowShown::Apply);
    // Catches up with a window that opened before the subscription, for which no event will come.
    if (const auto current = menus.CurrentMenu()) Apply(*current);
}

void ChangeStateOnWindowShown::Apply(MenuWindow& window) {
    if (ignorePopups && window.windowType == MenuWindowType::PopupWindow) return;
    // Active when both comparisons agree. With Deactivate, the named window gives true == false,
    // so the object goes off, and another window gives false == false, so it comes on.
    Owner().SetActive((window.Name() == changeStateOn) == (stateOnWindowShown == StateOnWindowShown::Activate));
}

void ActiveWhileWindowOpen::OnCreate() {
    MenuManager& menus = MenuManager::Instance();
    // Subscribes at creation and relies on the events still arriving while its own object is
    // inactive, as that is how it gets switched on again.
    menus.MenuOpen.Subscribe(this, [this](const MenuWindow& changed) { Follow(changed, true); });
    menus.MenuClose.Subscribe(this, [this](const MenuWindow& changed) { Follow(changed, false); });
}

// The window may have opened before this object was made.
void ActiveWhileWindowOpen::OnFirstFrame() {
    const Ref<MenuWindow> shown = MenuManager::Instance().GetMenu(window);
    Owner().SetActive(shown && shown->IsOpenOrOpening());
}

void ActiveWhileWindowOpen::Follow(const MenuWindow& changed, bool isOpen) {
    if (changed.Name() == window) Owner().SetActive(isOpen);
}

void PlayAnimationOnMenuOpened::OnFirstFrame() {
    window_ = Owner().GetInParents<MenuWindow>();
    MenuManager::Instance().MenuOpened.Subscribe(this, [this](const MenuWindow& window) {
        if (Follows(window)) objectAnimation->Play();
    });
    MenuManager::Instance().MenuClosed.Subscribe(this, [this](const MenuWindow& window) {
        if (Follows(window)) objectAnimation->Rewind();
    });
}

bool PlayAnimationOnMenuOpened::Follows(const MenuWindow& window) const {
    // Compares the window itself and not its name. Outside any window window_ is null and matches
    // nothing.
    return window_ == &window && Owner().IsActive() && objectAnimation;
}

REGISTER(OpenMenuCommand, ButtonCommand) { FIELDS(menuName); }
REGISTER(CloseMenuCommand, ButtonCommand) { FIELDS(menuName, animate); }
REGISTER(MenuBackCommand, ButtonCommand) {}
REGISTER(CloseMenuAtStart, Component) { FIELDS(menuName); }
REGISTER_ENUM(ChangeStateOnWindowShown::StateOnWindowShown, Activate, Deactivate);
REGISTER(ChangeStateOnWindowShown, Component) { FIELDS(changeStateOn, stateOnWindowShown, ignorePopups); }
REGISTER(ActiveWhileWindowOpen, Component) { FIELDS(window); }
REGISTER(PlayAnimationOnMenuOpened, Component) { FIELDS(objectAnimation); }

}  // namespace game
