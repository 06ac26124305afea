#pragma once

namespace game {

/// Switches the pads between their menu and their gameplay profiles as windows open and close.
class InputManagerBinding {
public:
    static void Bind();
};

}  // namespace game
