/*
 * Registers the camera point's component along with its position setting.
 */
#include "game/vehicles/car_proximity_sensor.h"

namespace game {

REGISTER(CarProximitySensor, Component) { FIELDS(relativePosition); }

}  // namespace game
