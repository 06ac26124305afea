/*
 * Feeds the player's input to the car and the spaceship. For the car, gear actions set
 * `inputTargetGear`, and `GetInput` holds that request until first gear is reached, then leaves
 * the choice to the gearbox.
 */
#include "game/input/driving/touch_screen_car_controller.h"

#include "game/vehicles/carkit/drivetrain.h"

namespace game {

void TouchScreenCarController::OnFirstFrame() {
    CarController::OnFirstFrame();
    PlayerInput::Instance().ActionInputRegistered.Subscribe(this, &TouchScreenCarController::HandleAction);
    // Starts by requesting the gear the car is in.
    inputTargetGear = drivetrain_->gear;
}

DriverInput TouchScreenCarController::GetInput() {
    PlayerInput& player = PlayerInput::Instance();
    // Throttle shrinks with the time scale: full throttle at half speed gives 0.5. While the car
    // may not drive, the handbrake is fully on. The target gear starts as the current one, which
    // asks for no change.
    DriverInput input{
        .throttle = player.Throttle() * Time::Scale(),
        .brake = player.Brakes(),
        .steer = player.Steer(),
        .handbrake = canDrive ? player.HandBrake() : 1,
        .startEngine = player.Engine(),
        .targetGear = drivetrain_->gear,
    };
    // Above first gear, or with `autoReverse`, the request is ignored and the current gear stands.
    if (inputTargetGear > targetForwardValue || drivetrain_->autoReverse) return input;

    input.targetGear = inputTargetGear;
    const bool reachedFirst = inputTargetGear == targetForwardValue && drivetrain_->gear == targetForwardValue;
    // With the default values, a request for 2 is held until the car is in gear 2 and no longer
    // changing. It then becomes 3, and from the next call the gearbox decides. Reverse and neutral
    // do not match this test, so they stay held until another action.
    if (reachedFirst && !drivetrain_->changingGear) inputTargetGear = targetAutomaticValue;
    return input;
}

void TouchScreenCarController::HandleAction(InputActions action, const std::vector<Any>&) {
    Log::Error("handle change gear action");
    // Any gear action while the car may not drive, as in the count-down, puts it in neutral until the next one.
    if (!canDrive) {
        inputTargetGear = drivetrain_->neutral;
        return;
    }
    ApplyAction(action);
}

void TouchScreenCarController::ApplyAction(InputActions action) {
    if (action == InputActions::GearDown) inputTargetGear = targetReverseValue;
    // Actions other than the two gear ones leave the request untouched.
    if (action != InputActions::GearUp) return;
    Log::Error("try to change gear");
    inputTargetGear = targetForwardValue;
}

REGISTER(TouchScreenCarController, CarController) {
    FIELDS(targetAutomaticValue, targetForwardValue, targetReverseValue);
}

void TouchSpaceshipController::GetInput(float& throttle, float& brakes, float& spinAngle, float& verticalTurn,
                                        float& horizontalTurn) {
    PlayerInput& input = PlayerInput::Instance();
    throttle = input.Throttle();
    brakes = input.Brakes();
    horizontalTurn = input.Steer();
    verticalTurn = 0;
    spinAngle = 0;
}

REGISTER(TouchSpaceshipController, SpaceshipController) {}

}  // namespace game
