#include "game/vehicles/car_proximity_sensor.h"

namespace game {

REGISTER_FLAGS(RelativeCameraPosition, Back, Front, Right, Left, Center, Free, Bonnet);
REGISTER(CarProximitySensor, Component) { FIELDS(relativePosition); }

}  // namespace game
