/*
 * Swaps a logo and a back button when menus open, by playing one animation forwards and the other
 * in reverse.
 */
#include "game/session/back_button/back_button_and_logo_switch.h"

#include "game/menus/stack/menu_manager.h"
#include "game/ui/animation/object_animation.h"

namespace game {
namespace {

void Show(const Ref<ObjectAnimation>& animation, bool show) {
    if (!animation) return;
    animation->Stop();
    show ? animation->Play() : animation->PlayReverse();
}

}  // namespace

void BackButtonAndLogoSwitch::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &BackButtonAndLogoSwitch::HandleMenuOpen);
    // Sets the poses that match isBackButtonShown_ being false: logo out, button away.
    if (logo) logo->SetLastFrame();
    if (backButton) backButton->Rewind();
}

void BackButtonAndLogoSwitch::HandleMenuOpen(MenuWindow& window) {
    // A default window takes the button away; another window brings it only when it is also the
    // current menu.
    const bool switches =
        isBackButtonShown_ ? window.isDefault : !window.isDefault && MenuManager::Instance().CurrentMenu() == &window;
    if (!switches) return;
    isBackButtonShown_ = !isBackButtonShown_;
    Show(logo, !isBackButtonShown_);
    Show(backButton, isBackButtonShown_);
}

REGISTER(BackButtonAndLogoSwitch, Component) { FIELDS(logo, backButton); }

}  // namespace game
