#include "game/vehicles/aircraft/flight_manager.h"

namespace game {

void FlightManager::SetInvertInputMode(bool invert) {
    isInputModeInvert = invert;
    InvertInput.Raise(invert);
}

REGISTER(FlightManager, Component) { FIELDS(flightSimulatorType); }

}  // namespace game
