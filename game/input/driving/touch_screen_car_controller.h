#pragma once

#include "game/input/player_input.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/spaceship/spaceship.h"

namespace game {

/// Drives the player's car from `PlayerInput`, and turns its gear actions into a requested gear.
class TouchScreenCarController : public CarController {
public:
    /// The gear that is held, as an index of the drivetrain. Any value above first gear leaves it to the gearbox.
    int inputTargetGear = 0;
    int targetAutomaticValue = 3;
    int targetForwardValue = 2;
    int targetReverseValue = 0;

protected:
    void OnFirstFrame() override;
    DriverInput GetInput() override;

private:
    void HandleAction(InputActions action, const std::vector<Any>&);
    void ApplyAction(InputActions action);
};

/// Flies the spaceship from `PlayerInput`: throttle, brakes, and the steering as its turn. It never spins or climbs.
class TouchSpaceshipController : public SpaceshipController {
public:
    void GetInput(float& throttle, float& brakes, float& spinAngle, float& verticalTurn,
                  float& horizontalTurn) override;
};

}  // namespace game
