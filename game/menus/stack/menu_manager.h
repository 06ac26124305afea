#pragma once

#include "game/menus/stack/menu_window.h"
#include "platform/core/ordered_map.h"

namespace game {

/// The registry of the GUI's windows, with the back stack of the normal ones and the list of open pop-ups. Unknown
/// names and absent windows are ignored. Handlers of its events may open and close windows themselves.
class MenuManager : public Referable {
public:
    Event<MenuWindow&> MenuOpen;    ///< A window starts opening.
    Event<MenuWindow&> MenuOpened;  ///< It has finished.
    Event<MenuWindow&> MenuClose;
    Event<MenuWindow&> MenuClosed;
    Event<MenuWindow&> MenuRegistered;
    Event<MenuWindow&> MenuUnRegistered;  ///< Never raised: a window leaves the registry silently.

    static MenuManager& Instance();
    MenuManager();

    /// A window registers itself on its first frame, replacing an earlier one of its name.
    void RegisterElement(MenuWindow& window);
    void RemoveElement(MenuWindow& window);
    Ref<MenuWindow> GetMenu(std::string_view name) const { return menus_.GetOr(name); }

    /// Does nothing to a window that is open or opening. A normal window sends the current one away; a pop-up stands
    /// in front of the windows that are up.
    void OpenMenu(std::string_view name, bool animate = true) { OpenMenu(GetMenu(name), animate); }
    /// Opens the window registered under this one's name: a later window of that name stands in for it.
    void OpenMenu(const Ref<MenuWindow>& window) {
        if (window) OpenMenu(window->Name());
    }
    void OpenMenu(Ref<MenuWindow> window, bool animate);
    /// The current normal window's name means `GoBack`.
    void CloseMenu(std::string_view name, bool animate = true);
    /// A normal window that is closed this way stays on the back stack.
    void CloseMenu(Ref<MenuWindow> window, bool animate = true);
    void CloseLastPopup() { CloseMenu(currentPopupMenu_); }

    /// Closes the current normal window and opens the one before it, if there is one.
    void GoBack(bool animate = true);
    /// Closes the current normal window, which stays on the back stack, and leaves none current.
    void DisableCurrent(bool animate = true);
    /// Makes a tween that slides in from a screen edge use the opposite one.
    static void ReverseAnimationEdge(Ref<ObjectAnimation> animation);

    Ref<MenuWindow> CurrentMenu() const { return currentMenu_; }
    void SetCurrentMenu(Ref<MenuWindow> window) { currentMenu_ = window; }
    Ref<MenuWindow> CurrentPopupMenu() const { return currentPopupMenu_; }
    void SetCurrentPopupMenu(Ref<MenuWindow> window) { currentPopupMenu_ = window; }

    const OrderedMap<std::string, Ref<MenuWindow>>& MenuWindows() const { return menus_; }
    /// The back stack, oldest first.
    const std::vector<Ref<MenuWindow>>& WindowsCycle() const { return menuCycle_; }
    int WindowsInCycle() const { return static_cast<int>(menuCycle_.size()); }
    int OpenPopups() const { return static_cast<int>(openPopups_.size()); }
    /// Whether a window that blocks touches is animating.
    bool IsAnimating() const;
    /// Whether a normal window or a pop-up is open or opening.
    bool IsWindowUp() const;

private:
    void HandleLoadSceneStarting();
    /// The z at which a pop-up that opens now stands in front of every window that is up.
    float DepthInFront(const MenuWindow& window) const;

    OrderedMap<std::string, Ref<MenuWindow>> menus_;
    std::vector<Ref<MenuWindow>> menuCycle_;
    std::vector<Ref<MenuWindow>> openPopups_;
    Ref<MenuWindow> currentMenu_;
    Ref<MenuWindow> currentPopupMenu_;
};

}  // namespace game
