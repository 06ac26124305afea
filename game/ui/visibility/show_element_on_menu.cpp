/*
 * Shows an element while a listed window is in front. Window events, and a first check once the
 * camera has loaded, lead to Apply, the one place that changes the object. With an animation,
 * shown remembers the last direction, so a repeated answer starts nothing.
 */
#include "game/ui/visibility/show_element_on_menu.h"

#include <algorithm>
#include <cmath>

#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/layout/placement_manager.h"

namespace game {

void ShowElementOnMenu::OnFirstFrame() {
    if (!objectAnimation) objectAnimation = Owner().Get<ObjectAnimation>();
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpen.Subscribe(this, &ShowElementOnMenu::HandleMenuOpen);
    menus.MenuClose.Subscribe(this, &ShowElementOnMenu::HandleMenuClose);
    PlacementManager::Instance().WhenCameraLoaded(this, [this] {
        const bool state = IsListed(MenuManager::Instance().CurrentMenu());
        // The registered field shown could already equal the first state, and Apply would then
        // return without playing anything.
        shown = !state;  // So that the first state always acts.
        Apply(state);
    });
}

bool ShowElementOnMenu::IsListed(const Ref<MenuWindow>& window) const {
    return window && std::ranges::find(menuNames, window->Name()) != menuNames.end();
}

void ShowElementOnMenu::Evaluate(const Ref<MenuWindow>& window) { Apply(IsListed(window)); }

void ShowElementOnMenu::Apply(bool state) {
    // Without an animation, shown is neither read nor set by Apply.
    if (!objectAnimation) return Owner().SetActive(state);
    if (shown == state) return;
    shown = state;

    ObjectAnimation& animation = *objectAnimation;
    if (!animation.IsPlaying()) {
        if (state) {
            animation.Play();
        } else {
            animation.PlayReverse();
        }
        return;
    }
    // The point of the other run that matches where this one stands.
    const float turnTime = std::abs(animation.CurrentTime() - animation.animationTime);
    // With an animationTime of 2, a run stopped at 0.5 gives a turnTime of 1.5 for the opposite
    // run.
    animation.Stop();
    if (state) {
        animation.Play(turnTime);
    } else {
        animation.PlayReverse(turnTime);
    }
}

void ShowElementOnMenu::HandleMenuOpen(MenuWindow& window) {
    if (ignorePopUpMenus && window.windowType != MenuWindowType::NormalWindow) return;
    Evaluate(&window);
}

void ShowElementOnMenu::HandleMenuClose(MenuWindow& window) {
    switch (window.windowType) {
        case MenuWindowType::PopupWindow: {
            if (ignorePopUpMenus) return;
            Apply(false);
            const MenuManager& menus = MenuManager::Instance();
            // Closing a pop-up uncovers either another pop-up or the menu below, and that window
            // now decides.
            Evaluate(menus.OpenPopups() >= 1 ? menus.CurrentPopupMenu() : menus.CurrentMenu());
            return;
        }
        case MenuWindowType::NormalWindow: return Apply(false);
        case MenuWindowType::IndependentWindow: return;
    }
}

REGISTER(ShowElementOnMenu, Component) { FIELDS(menuNames, objectAnimation, shown, ignorePopUpMenus); }

}  // namespace game
