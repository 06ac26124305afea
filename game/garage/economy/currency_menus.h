#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

/// The windows in which a vehicle is bought.
class CurrencyMenus : public Component {
public:
    /// The vehicle of the present, or the last, visit to them.
    static VehicleType GetVehicleType() { return *vehicleType_; }
    static void SetVehicleType(VehicleType type) { *vehicleType_ = type; }

private:
    static inline RunLocal<VehicleType> vehicleType_;
};

}  // namespace game
