#pragma once

#include "platform/engine.h"

namespace sdk {

/// One state of a game pad: sticks and triggers from -1 or 0 to 1, buttons held or not.
struct ControllerPacket {
    float leftStickX = 0;
    float leftStickY = 0;
    float rightStickX = 0;
    float rightStickY = 0;
    bool leftAsDown = false;
    bool rightAsDown = false;
    bool butX = false;
    bool butY = false;
    bool butA = false;
    bool butB = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool leftTop = false;
    float leftTrigger = 0;
    bool rightTop = false;
    float rightTrigger = 0;
    bool pause = false;

    ControllerPacket Copy() const { return *this; }
    bool operator==(const ControllerPacket&) const = default;
};

}  // namespace sdk
