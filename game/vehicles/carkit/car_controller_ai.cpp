#include "game/vehicles/carkit/car_controller_ai.h"

#include "game/traffic/ai/path_ai.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {

Ref<PathAI> CarControllerAI::AddAIMovement(int /*mode*/) {
    ai = Owner().Add<FollowPathAI>();
    return ai;
}

void CarControllerAI::OnFirstFrame() {
    CarController::OnFirstFrame();
    inputTargetGear = drivetrain_->gear;
}

// The gear held until the gearbox has reached first, and from then on the gearbox's own; a gearbox that reverses by
// itself is never asked for one.
int CarControllerAI::TargetGear() {
    const Drivetrain& drivetrain = *drivetrain_;
    if (targetForwardValue < inputTargetGear || drivetrain.autoReverse) return drivetrain.gear;
    const bool reachedFirst = drivetrain.gear == targetForwardValue && drivetrain.gear == inputTargetGear;
    const int asked = inputTargetGear;
    if (reachedFirst && !drivetrain.changingGear) inputTargetGear = targetAutomaticValue;
    return asked;
}

DriverInput CarControllerAI::GetInput() {
    const int gear = TargetGear();
    if (!ai || !canDrive) return {.handbrake = 1, .targetGear = gear};
    return {.throttle = ai->throttleInput,
            .brake = ai->brakeInput,
            .steer = ai->steerInput,
            .handbrake = ai->handbrakeInput,
            .startEngine = true,
            .targetGear = gear};
}

REGISTER(CarControllerAI, CarController) { FIELDS(ai, targetAutomaticValue, targetForwardValue, targetReverseValue); }

}  // namespace game
