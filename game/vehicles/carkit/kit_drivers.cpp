/*
 * Turns the state of the input devices into a DriverInput for the car: by named axes, by mouse, or
 * by touch and tilt. Pedals that are mere buttons become 0 or 1. The gear is always given as an
 * absolute target, so the shift buttons are added to the drivetrain's present gear, while an
 * H-pattern lever names its gear directly.
 */
#include "game/vehicles/carkit/kit_drivers.h"

#include "game/vehicles/carkit/drivetrain.h"
#include "platform/canvas/element.h"
#include "platform/canvas/graphics.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace game {
namespace {

/// The gates of an H-pattern lever, by gear.
constexpr std::string_view kGates[] = {"reverse", "neutral", "first", "second", "third", "fourth", "fifth", "sixth"};
constexpr int kNeutralGate = 1;

// The index of the first held gate is the gear, so "third" gives 4. With no gate held the lever
// counts as neutral, and if several are held the lowest index wins.
int GateOfLever() {
    const auto held = std::ranges::find_if(kGates, &Input::IsButtonHeld);
    return held != std::end(kGates) ? static_cast<int>(held - kGates) : kNeutralGate;
}

// Gives 1, -1 or 0. Both buttons going down in the same frame cancel out.
int GearStep(std::string_view upButton, std::string_view downButton) {
    return Input::ButtonWentDown(upButton) - Input::ButtonWentDown(downButton);
}

float Pedal(bool pressed) { return pressed ? 1 : 0; }

}  // namespace

DriverInput AxisCarController::GetInput() {
    return {.throttle = Input::Axis(throttleAxis),
            .brake = Input::Axis(brakeAxis),
            .steer = Input::Axis(steerAxis),
            .handbrake = Input::Axis(handbrakeAxis),
            .clutch = Input::Axis(clutchAxis),
            .startEngine = Input::IsButtonHeld(startEngineButton),
            .targetGear =
                drivetrain_->shifter ? GateOfLever() : drivetrain_->gear + GearStep(shiftUpButton, shiftDownButton)};
}

DriverInput MouseCarController::GetInput() {
    // The steering maps the screen's width to -1 to 1: at x = 1440 on a screen 1920 wide it is 2 *
    // 0.75 - 1 = 0.5, and the middle is straight ahead.
    return {.throttle = Pedal(Input::IsHeld(Key::MouseLeft)),
            .brake = Pedal(Input::IsHeld(Key::MouseRight)),
            .steer = 2 * Input::MousePosition().x / static_cast<float>(Screen::Width()) - 1,
            .handbrake = Pedal(Input::IsHeld(Key::MouseMiddle)),
            .clutch = Input::Axis(clutchAxis),
            .startEngine = Input::ButtonWentDown(startEngineButton),
            .targetGear = drivetrain_->gear + GearStep(shiftUpButton, shiftDownButton)};
}

// Goes through all touches instead of stopping at the first hit, because a finger that rests on
// the button may come before one that has just landed. The picture's alpha changes only here, so
// it follows the fingers only while the button is polled.
bool TouchButton::Poll(bool onlyNew) const {
    // A button without a picture counts as not pressed, so a car may leave some unset.
    if (!texture) return false;
    const Rect area = texture->Owner().Get<canvas::Element>()->ScreenRect();
    bool held = false, began = false;
    for (const Touch& touch : Input::Touches()) {
        if (!touch.IsDown() || !area.Contains(touch.position)) continue;
        held = true;
        began = began || touch.phase == TouchPhase::Began;
    }
    texture->color.a = held ? alphaButtonDown : alphaButtonReleased;
    return onlyNew ? began : held;
}

DriverInput MobileCarController::GetInput() {
    // The tilt is clamped because a shaken device can report more than 1. Clutch and starter are
    // not set here and keep the defaults of DriverInput. The gear buttons are polled for new
    // touches only; a resting finger would otherwise shift again in every frame.
    return {.throttle = Pedal(throttleButton.Poll()),
            .brake = Pedal(brakeButton.Poll()),
            .steer = Clamp(-Input::Acceleration().y, -1.0f, 1.0f),
            .handbrake = Pedal(handbrakeButton.Poll()),
            .targetGear = drivetrain_->gear + gearUpButton.Poll(true) - gearDownButton.Poll(true)};
}

REGISTER(AxisCarController, CarController) {
    FIELDS(throttleAxis, brakeAxis, steerAxis, handbrakeAxis, clutchAxis, startEngineButton, shiftUpButton,
           shiftDownButton);
}
REGISTER(MouseCarController, CarController) { FIELDS(clutchAxis, startEngineButton, shiftUpButton, shiftDownButton); }
REGISTER(TouchButton) { FIELDS(texture, alphaButtonDown, alphaButtonReleased); }
REGISTER(MobileCarController, CarController) {
    FIELDS(throttleButton, brakeButton, handbrakeButton, gearUpButton, gearDownButton);
}

}  // namespace game
