#pragma once

#include "game/vehicles/carkit/car_controller.h"

namespace game {

class PathAI;

/// Drives a car by what its computer driver decides each frame.
class CarControllerAI : public CarController {
public:
    Ref<PathAI> ai;

    /// Gives the car a driver that follows the level's route, whatever kind is asked for, and keeps it as `ai`.
    Ref<PathAI> AddAIMovement(int mode = 0);

private:
    DriverInput GetInput() override;
};

}  // namespace game
