#include "game/vehicles/carkit/car_controller_ai.h"

#include "game/traffic/ai/path_ai.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {

Ref<PathAI> CarControllerAI::AddAIMovement(int /*mode*/) {
    ai = Owner().Add<FollowPathAI>();
    return ai;
}

DriverInput CarControllerAI::GetInput() {
    if (!ai || !canDrive) return {.handbrake = 1, .targetGear = drivetrain_ ? drivetrain_->gear : 0};
    // Into the first forward gear, and then the gearbox shifts by itself.
    const int gear =
        drivetrain_ ? (drivetrain_->gear == drivetrain_->neutral ? drivetrain_->first : drivetrain_->gear) : 0;
    return {.throttle = ai->throttleInput,
            .brake = ai->brakeInput,
            .steer = ai->steerInput,
            .handbrake = ai->handbrakeInput,
            .startEngine = true,
            .targetGear = gear};
}

REGISTER(CarControllerAI, CarController) { FIELDS(ai); }

}  // namespace game
