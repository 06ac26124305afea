#include "game/cameras/settings/vehicle_settings_manager.h"

namespace game {

VehicleSettingsManager& VehicleSettingsManager::Instance() {
    static RunLocal<VehicleSettingsManager> instance;
    return *instance;
}

std::shared_ptr<VehicleSettingsData> VehicleSettingsManager::LoadVehicleSettings(GameDifficulty gameDifficulty,
                                                                                 VehicleType vehicleType,
                                                                                 bool loadBackup) {
    auto loaded = LoadData<VehicleSettingsData>(CreateSettingsPath(gameDifficulty, vehicleType));
    if (!loaded && loadBackup) {
        Log::Info("LOADING NORMAL, SPECIFIC NOT FOUND");
        loaded = LoadData<VehicleSettingsData>(CreateSettingsPath(GameDifficulty::Normal, vehicleType));
    }
    currentVehicleSettings_ = loaded ? loaded : std::make_shared<VehicleSettingsData>();
    return loadBackup ? currentVehicleSettings_ : loaded;
}

std::string VehicleSettingsManager::CreateSettingsPath(GameDifficulty gameDifficulty, VehicleType vehicleType) {
    return fmt::format("VehicleSettings/{}_{}_VehicleSettings", EnumName(vehicleType), EnumName(gameDifficulty));
}

}  // namespace game
