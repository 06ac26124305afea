/*
 * Registers the race state's fields by name; its two events are not among them.
 */
#include "game/vehicles/multiplayer_car_controller_voxel.h"

#include "game/vehicles/carkit/car_controller.h"

namespace game {

REGISTER(MultiplayerCarControllerVoxel, Component) {
    FIELDS(vehicleType, colliderBounds, totalLaps, currentLap, playerControlEnabled, totalWaypoints, currentWaypoint,
           cars, IsAlive, IsFinished);
}

}  // namespace game
