#include "game/menus/stack/menu_manager.h"

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/ui/animation/object_animation.h"

namespace game {
namespace {

using enum MenuWindowType;

void Show(MenuWindow& window, bool animate) { animate ? window.Open() : window.OpenImmediate(); }

void Hide(MenuWindow& window, bool animate) { animate ? window.Close() : window.CloseImmediate(); }

void MoveToEnd(std::vector<Ref<MenuWindow>>& list, Ref<MenuWindow> window) {
    std::erase(list, window);
    list.push_back(window);
}

/// How much nearer than the window below a pop-up stands when it opens over it: a window keeps its whole within
/// this depth, so no part of the one below shows through, and the one in front takes every touch.
constexpr float kStackedWindowDepth = 10;

bool IsUp(const Ref<MenuWindow>& window) { return window && window->IsOpenOrOpening(); }

}  // namespace

MenuManager& MenuManager::Instance() {
    static RunLocal<MenuManager> instance;
    return *instance;
}

MenuManager::MenuManager() {
    KalderSceneManager::LoadSceneStarted->Subscribe(this, &MenuManager::HandleLoadSceneStarting);
}

void MenuManager::RegisterElement(MenuWindow& window) {
    menus_.Set(window.Name(), window);
    if (window.isDefault) OpenMenu(window, true);
    MenuRegistered.Raise(window);
}

void MenuManager::RemoveElement(MenuWindow& window) {
    const Ref<MenuWindow> removed = window;
    if (GetMenu(window.Name()) == removed) menus_.erase(window.Name());
    std::erase(menuCycle_, removed);
    std::erase(openPopups_, removed);
}

void MenuManager::OpenMenu(Ref<MenuWindow> window, bool animate) {
    if (!window || window->IsOpenOrOpening()) return;
    const MenuWindowType type = window->windowType;
    if (type == PopupWindow) {
        window->SetOpenDepth(DepthInFront(*window));
        currentPopupMenu_ = window;
    }
    if (type == NormalWindow) {
        DisableCurrent(animate);
        currentMenu_ = window;
    }
    Show(*window, animate);

    // A handler may have closed it again already. Listed all the same, a closed window would stay on the back stack or
    // among the open pop-ups: going back would bring it up again, and what waits for no window to be up would wait.
    if (!window || !window->IsOpenOrOpening() || type == IndependentWindow) return;
    MoveToEnd(type == PopupWindow ? openPopups_ : menuCycle_, window);
}

void MenuManager::CloseMenu(std::string_view name, bool animate) {
    const auto window = GetMenu(name);
    if (!window) return;
    window == currentMenu_ ? GoBack(animate) : CloseMenu(window, animate);
}

void MenuManager::CloseMenu(Ref<MenuWindow> window, bool animate) {
    if (!window) return;
    if (window->windowType == PopupWindow) {
        std::erase(openPopups_, window);
        currentPopupMenu_ = openPopups_.empty() ? nullptr : openPopups_.back();
    }
    Hide(*window, animate);
}

void MenuManager::GoBack(bool animate) {
    const Ref<MenuWindow> leaving = currentMenu_;
    if (!leaving) return;
    const Ref<MenuWindow> previous = menuCycle_.size() > 1 ? menuCycle_[menuCycle_.size() - 2] : nullptr;
    std::erase(menuCycle_, leaving);
    Hide(*leaving, animate);
    if (previous) Show(*previous, animate);
    // A window that a handler has opened meanwhile stays the current one: made current, the one returned to would be
    // the window that going back leaves next, and the one in front could not be left at all.
    if (currentMenu_ == leaving) currentMenu_ = previous;
    if (previous) ReverseAnimationEdge(previous->objectAnimation);
}

void MenuManager::DisableCurrent(bool animate) {
    if (!currentMenu_) return;
    ReverseAnimationEdge(currentMenu_->objectAnimation);
    CloseMenu(currentMenu_, animate);
    currentMenu_ = nullptr;
}

void MenuManager::ReverseAnimationEdge(Ref<ObjectAnimation> animation) {
    AnimationData* move = animation ? animation->GetDataOfType(AnimationData::AnimationType::Move) : nullptr;
    if (!move || move->positionFromType != AnimationData::PositionType::ScreenEdgeOutside) return;
    move->positionFromEdge = ScreenEdges::GetOppositeEdge(move->positionFromEdge);
}

float MenuManager::DepthInFront(const MenuWindow& window) const {
    float depth = window.guiZPosition;
    const auto before = [&](const Ref<MenuWindow>& other) {
        if (other.Get() != &window && IsUp(other)) depth = Min(depth, other->OpenDepth() - kStackedWindowDepth);
    };
    std::ranges::for_each(openPopups_, before);
    before(currentMenu_);
    return depth;
}

bool MenuManager::IsWindowUp() const { return IsUp(currentMenu_) || std::ranges::any_of(openPopups_, IsUp); }

bool MenuManager::IsAnimating() const {
    return std::ranges::any_of(menus_, [](const auto& entry) {
        const Ref<MenuWindow>& window = entry.second;
        return window && window->IsAnimating() && window->isLockingMenu;
    });
}

void MenuManager::HandleLoadSceneStarting() {
    currentMenu_ = nullptr;
    menuCycle_.clear();
    openPopups_.clear();
}

}  // namespace game
