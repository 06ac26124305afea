#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"

namespace game {

/// The player's choice of vehicle, which is kept between scenes and between runs.
class GarageConfig {
public:
    /// Raised with the new vehicle once its tier is in place.
    Event<VehicleType> CurrentGarageVehicleTypeChanged;

    /// Writing it directly raises nothing and leaves the tier alone.
    VehicleType currentVehicleType = VehicleType::Car0;
    CarTier currentVehicleTier;

    GarageConfig();

    VehicleType CurrentVehicleType() const { return currentVehicleType; }
    /// Does nothing for the vehicle that is current already.
    void SetCurrentVehicleType(VehicleType type);

    std::string ToString() const;
};

/// Owns the one live `GarageConfig`. Nothing is saved until somebody asks.
class GarageConfigDataManager : public DocsDataManager {
public:
    static GarageConfigDataManager& Instance();
    GarageConfigDataManager() { LoadGarageConfig(); }

    GarageConfig& Config() const { return *config_; }
    GarageConfig& LoadGarageConfig();
    void SaveGarageConfig();

private:
    std::shared_ptr<GarageConfig> config_;
};

}  // namespace game
