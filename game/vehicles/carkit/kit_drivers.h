#pragma once
// The car kit's own drivers, which `CarDynamics::SetController` chooses from. They read the devices directly.

#include "game/vehicles/carkit/car_controller.h"

namespace platform::canvas {
class Image;
}

namespace game {

/// Drives by the named axes of Settings/Input.
class AxisCarController : public CarController {
public:
    std::string throttleAxis = "Throttle", brakeAxis = "Brake", steerAxis = "Horizontal";
    std::string handbrakeAxis = "Handbrake", clutchAxis = "Clutch";
    std::string startEngineButton = "StartEngine", shiftUpButton = "ShiftUp", shiftDownButton = "ShiftDown";

private:
    DriverInput GetInput() override;
};

/// Steers by the mouse's place on the screen; its buttons are the pedals.
class MouseCarController : public CarController {
public:
    std::string clutchAxis = "Clutch";
    std::string startEngineButton = "StartEngine", shiftUpButton = "ShiftUp", shiftDownButton = "ShiftDown";

private:
    DriverInput GetInput() override;
};

/// A picture on the canvas that serves as a pedal.
struct TouchButton {
    Ref<canvas::Image> texture;
    float alphaButtonDown = 1, alphaButtonReleased = 0.5f;

    /// Shows whether a finger is on it, and answers that; with `onlyNew`, whether one came down in this frame.
    bool Poll(bool onlyNew = false) const;
};

/// Steers by tilt, with pedals and gear buttons on the screen.
class MobileCarController : public CarController {
public:
    TouchButton throttleButton, brakeButton, handbrakeButton, gearUpButton, gearDownButton;

private:
    DriverInput GetInput() override;
};

}  // namespace game
