#pragma once

// The numbers of these enumerations are stored: do not change them.

namespace game {

/// Which set of on-screen layouts a vehicle is driven with.
enum class SteeringSetupName { Car, Boat, Jet, Boat2, Helicopter, Car_Handbrake, Airplane };

enum class SteeringHand { Right, Left };

enum class FlightSimulatorTypes { casual1, casual2, pro };

}  // namespace game
