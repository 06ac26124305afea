#pragma once

#include "platform/engine.h"
#include "platform/render/screen.h"

namespace game {

/// Sizes a developer window's buttons to the screen.
struct DebugGUIWindowStyle {
    Vector2 buttonRelativeSize{0.15f, 0.1f};                   ///< Shares of the screen's width and height.
    Vector2 buttonSize = buttonRelativeSize * Screen::Size();  ///< In pixels, as of when the style was made.
};

/// Base of the developer tools' windows, which are drawn with the debug GUI.
class DebugGUIWindow : public Component {
public:
    int id = -1;
    Rect screenRect;  ///< In pixels.
    std::string title = "Window title";
    bool isDefault = false;  ///< The window that is shown first.
    DebugGUIWindowStyle style;
};

/// Base of a developer window that offers a choice.
class DebugGUISelectionWindow : public DebugGUIWindow {};

/// Marks the object that holds the developer windows.
class DebugGUIWindowManager : public Component {};

}  // namespace game
