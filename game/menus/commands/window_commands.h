#pragma once

#include "game/ui/controls/button_command.h"

// Components by which content opens, closes and follows windows. An unknown window name makes them do nothing.

namespace game {

class MenuWindow;

class OpenMenuCommand : public ButtonCommand {
public:
    std::string menuName;

protected:
    void HandlePressed(Button&) override;
};

/// Does nothing while its window is animating or closed.
class CloseMenuCommand : public ButtonCommand {
public:
    std::string menuName;  ///< Empty: the window that the button is in.
    bool animate = true;

protected:
    void HandlePressed(Button&) override;

private:
    Ref<MenuWindow> window_;
};

class MenuBackCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Closes a window on its first frame.
class CloseMenuAtStart : public Component {
public:
    std::string menuName;

private:
    void OnFirstFrame() override;
};

/// Keeps its object active exactly while a window is open, from the start of its opening to the start of its closing:
/// for what costs time while it runs, as a camera that draws a picture shown in the window.
class ActiveWhileWindowOpen : public Component {
public:
    std::string window;  ///< The window's name.

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Follow(const MenuWindow& changed, bool isOpen);
};

/// Switches its object on or off by which window opened last.
class ChangeStateOnWindowShown : public Component {
public:
    enum class StateOnWindowShown { Activate, Deactivate };

    std::string changeStateOn;  ///< The window's name. Any other window brings the opposite state.
    StateOnWindowShown stateOnWindowShown = StateOnWindowShown::Activate;
    bool ignorePopups = true;

private:
    void OnFirstFrame() override;
    void Apply(MenuWindow& window);
};

/// Plays a tween when the window that it is in has opened, and rewinds it when that has closed.
class PlayAnimationOnMenuOpened : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;

private:
    void OnFirstFrame() override;
    bool Follows(const MenuWindow& window) const;

    Ref<MenuWindow> window_;
};

}  // namespace game
