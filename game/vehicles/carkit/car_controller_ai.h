#pragma once

#include "game/vehicles/carkit/car_controller.h"

namespace game {

class PathAI;

/// Drives a car by what its computer driver decides each frame.
class CarControllerAI : public CarController {
public:
    Ref<PathAI> ai;
    int targetAutomaticValue = 3;  ///< Above `targetForwardValue`: the gearbox picks the gear itself.
    int targetForwardValue = 2;
    int targetReverseValue = 0;
    int inputTargetGear = 0;  ///< The gear asked for, or the automatic marker. The drivetrain's gear at the start.

    /// Gives the car a driver that follows the level's route, whatever kind is asked for, and keeps it as `ai`.
    Ref<PathAI> AddAIMovement(int mode = 0);

private:
    void OnFirstFrame() override;
    DriverInput GetInput() override;
    int TargetGear();
};

}  // namespace game
