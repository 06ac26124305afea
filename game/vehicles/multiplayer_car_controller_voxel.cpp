#include "game/vehicles/multiplayer_car_controller_voxel.h"

namespace game {

REGISTER(MultiplayerCarControllerVoxel, Component) { FIELDS(colliderBounds, playerControlEnabled); }

}  // namespace game
