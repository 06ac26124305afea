/*
 * Registers the steering enumerations with the names of their values, in the order of declaration.
 */
#include "game/input/steering/steering_types.h"

#include "platform/engine.h"

namespace game {

REGISTER_ENUM(SteeringSetupName, Car, Boat, Jet, Boat2, Helicopter, Car_Handbrake, Airplane);
REGISTER_ENUM(SteeringHand, Right, Left);
REGISTER_ENUM(FlightSimulatorTypes, casual1, casual2, pro);

}  // namespace game
