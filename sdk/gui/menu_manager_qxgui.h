#pragma once

#include "platform/core/ordered_map.h"
#include "sdk/gui/menu_window_qxgui.h"

namespace sdk {

/// Knows the SDK's windows by their objects' names, and keeps the stack through which `GoBack` returns. Names that it
/// does not know are ignored.
class MenuManagerQXGUI {
public:
    // The start and the end of every opening and closing.
    Event<MenuWindowQXGUI&> MenuOpen, MenuOpened, MenuClose, MenuClosed;

    static MenuManagerQXGUI& Instance();

    /// A window does these itself. A later one takes the place of an earlier one of the same name.
    void RegisterElement(MenuWindowQXGUI& window);
    void RemoveElement(MenuWindowQXGUI& window);
    Ref<MenuWindowQXGUI> GetMenu(const std::string& name) const;

    Ref<MenuWindowQXGUI> CurrentMenu() const { return currentMenu_; }
    void SetCurrentMenu(Ref<MenuWindowQXGUI> window) { currentMenu_ = window; }
    int WindowsInCycle() const { return static_cast<int>(menuCycle_.size()); }
    /// Whether a locking window is in a transition.
    bool IsAnimating() const;

    /// With `overrideCurrent` the window pushes the current one aside and goes on top of the stack.
    void OpenMenu(Ref<MenuWindowQXGUI> window, bool animate = true, bool overrideCurrent = true);
    void OpenMenu(const std::string& name, bool animate = true, bool overrideCurrent = true) {
        OpenMenu(GetMenu(name), animate, overrideCurrent);
    }
    /// Closing the current window is going back.
    void CloseMenu(Ref<MenuWindowQXGUI> window, bool animate = true);
    void CloseMenu(const std::string& name, bool animate = true) { CloseMenu(GetMenu(name), animate); }
    /// Closes the current window and opens the one under it, if any.
    void GoBack(bool animate = true);
    /// Closes the current window but leaves it in the stack.
    void DisableCurrent(bool animate = true);

    /// Makes a tween that comes in from outside an edge come from the opposite one.
    static void ReverseAnimationEdge(const Ref<ObjectAnimationQXGUI>& animation);

    void OnMenuOpen(MenuWindowQXGUI& window) { MenuOpen.Raise(window); }
    void OnMenuOpened(MenuWindowQXGUI& window) { MenuOpened.Raise(window); }
    void OnMenuClose(MenuWindowQXGUI& window) { MenuClose.Raise(window); }
    void OnMenuClosed(MenuWindowQXGUI& window) { MenuClosed.Raise(window); }

private:
    OrderedMap<std::string, Ref<MenuWindowQXGUI>> menus_;
    std::vector<Ref<MenuWindowQXGUI>> menuCycle_;  ///< The last is on top.
    Ref<MenuWindowQXGUI> currentMenu_;
};

}  // namespace sdk
