/*
 * Registers the camera enumerations with the engine by name, the positions as flags because their
 * sides combine as bits.
 */
#include "game/cameras/camera_types.h"

#include "platform/engine.h"

namespace game {

REGISTER_FLAGS(RelativeCameraPosition, Back, Front, Right, Left, Center, Free, Bonnet);
REGISTER_ENUM(CameraType, Outside, Cabin);
REGISTER_ENUM(CameraTarget, Cabin, Trailer, SensorCenter, SensorFront, SensorBack, SensorLeft, SensorRight, BusStop,
              SensorBonnet);

}  // namespace game
