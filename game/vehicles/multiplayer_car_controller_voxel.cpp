#include "game/vehicles/multiplayer_car_controller_voxel.h"

namespace game {

REGISTER(MultiplayerCarControllerVoxel, Component) {
    FIELDS(colliderBounds, totalLaps, currentLap, playerControlEnabled, totalWaypoints, currentWaypoint);
}

}  // namespace game
