/*
 * Keeps the windows by name, and beside them a stack of those opened over one another. Opening
 * normally closes the current window and puts the new one on top; going back removes the top and
 * opens the one below. A window that slides in from a screen edge has that edge reversed while it
 * is pushed aside, and set back once it returns.
 */
#include "sdk/gui/menu_manager_qxgui.h"

namespace sdk {
namespace {

void Open(MenuWindowQXGUI& window, bool animate) { animate ? window.Open() : window.OpenImmediate(); }
void Close(MenuWindowQXGUI& window, bool animate) { animate ? window.Close() : window.CloseImmediate(); }

}  // namespace

MenuManagerQXGUI& MenuManagerQXGUI::Instance() {
    static RunLocal<MenuManagerQXGUI> instance;
    return *instance;
}

void MenuManagerQXGUI::RegisterElement(MenuWindowQXGUI& window) {
    menus_.Set(window.Owner().Name(), window);
    if (window.isDefault) {
        // A default window opens without animation and goes on the stack like any other.
        OpenMenu(window, false);
    } else {
        window.ResetPlacementDisabled();
    }
}

void MenuManagerQXGUI::RemoveElement(MenuWindowQXGUI& window) {
    // Only its own entry: a window that a later one of the same name replaced would otherwise take that one's away.
    if (GetMenu(window.Owner().Name()) == &window) menus_.erase(window.Owner().Name());
    std::erase(menuCycle_, Ref<MenuWindowQXGUI>(window));
}

Ref<MenuWindowQXGUI> MenuManagerQXGUI::GetMenu(const std::string& name) const {
    const Ref<MenuWindowQXGUI>* found = menus_.Find(name);
    return found ? *found : nullptr;
}

bool MenuManagerQXGUI::IsAnimating() const {
    for (const auto& [name, window] : menus_) {
        if (window && window->IsAnimating() && window->isLockingMenu) return true;
    }
    return false;
}

void MenuManagerQXGUI::OpenMenu(Ref<MenuWindowQXGUI> window, bool animate, bool overrideCurrent) {
    if (!window) return;
    // A window that is open or opening is left alone, and keeps its place in the stack.
    if (window->CurrentMenuState() == MenuState::Open || window->CurrentMenuState() == MenuState::Opening) return;
    if (overrideCurrent) {
        // Has to come before `currentMenu_` changes, or it would close the new window.
        DisableCurrent(animate);
        currentMenu_ = window;
        // Keeps each window in the stack once: with A and B there, opening A again gives B, A, and
        // going back leads to B.
        std::erase(menuCycle_, window);
        menuCycle_.push_back(window);
    }
    // A window opened without `overrideCurrent` is not put on the stack, so `GoBack` does not lead
    // to it.
    Open(*window, animate);
}

void MenuManagerQXGUI::CloseMenu(Ref<MenuWindowQXGUI> window, bool animate) {
    if (!window) return;
    if (window == currentMenu_) return GoBack(animate);
    Close(*window, animate);
}

void MenuManagerQXGUI::DisableCurrent(bool animate) {
    if (!currentMenu_) return;
    // Reversed before closing, so that the closing already uses the opposite edge.
    ReverseAnimationEdge(currentMenu_->gameObjectAnimation);
    Close(*currentMenu_, animate);
    currentMenu_ = nullptr;
}

void MenuManagerQXGUI::GoBack(bool animate) {
    const Ref<MenuWindowQXGUI> leaving = currentMenu_;
    if (!leaving) return;
    // Counted while the leaving window is still in the stack. More than one means that another
    // remains after the erase, as no window is there twice.
    const bool hasPrevious = menuCycle_.size() > 1;
    std::erase(menuCycle_, leaving);
    const Ref<MenuWindowQXGUI> previous = hasPrevious ? menuCycle_.back() : nullptr;

    Close(*leaving, animate);
    // Opens while the edge is still the reversed one; it is set back only afterwards.
    if (previous) Open(*previous, animate);
    currentMenu_ = previous;
    // It has come back through the edge by which it was pushed aside.
    if (previous) ReverseAnimationEdge(previous->gameObjectAnimation);
}

void MenuManagerQXGUI::ReverseAnimationEdge(const Ref<ObjectAnimationQXGUI>& animation) {
    AnimationDataQXGUI* move = animation ? animation->GetDataOfType(AnimationDataQXGUI::AnimationType::Move) : nullptr;
    if (move && move->positionFromType == AnimationDataQXGUI::PositionType::ScreenEdgeOutside) {
        // Reversing twice restores the edge, so each call in `DisableCurrent` counts on a later
        // one in `GoBack`.
        move->positionFromEdge = ScreenEdges::GetOppositeEdge(move->positionFromEdge);
    }
}

}  // namespace sdk
