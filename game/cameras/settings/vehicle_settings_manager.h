#pragma once

#include "game/cameras/settings/vehicle_settings_data.h"
#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"

namespace game {

/// Loads the settings of the vehicle that is about to be driven, and keeps them until the next load.
class VehicleSettingsManager : public XMLResourcesDataManager {
public:
    static VehicleSettingsManager& Instance();

    /// What was loaded last; the defaults before that, and after a load that found nothing. Readers may write to it.
    VehicleSettingsData& CurrentVehicleSettings() { return *currentVehicleSettings_; }

    /// With `loadBackup` a missing document gives that of `Normal`, or else the defaults; without, null.
    std::shared_ptr<VehicleSettingsData> LoadVehicleSettings(GameDifficulty gameDifficulty, VehicleType vehicleType,
                                                             bool loadBackup = true);

    /// A vehicle that a level hands the player keeps the steering of the player's car but frames its own body: its
    /// cameras replace the current ones when the template has settings of its own.
    void UseCamerasOf(std::string_view templateName, GameDifficulty gameDifficulty);

    static std::string CreateSettingsPath(GameDifficulty gameDifficulty, VehicleType vehicleType);
    static std::string CreateSettingsPath(GameDifficulty gameDifficulty, std::string_view templateName);

private:
    std::shared_ptr<VehicleSettingsData> currentVehicleSettings_ = std::make_shared<VehicleSettingsData>();
};

}  // namespace game
