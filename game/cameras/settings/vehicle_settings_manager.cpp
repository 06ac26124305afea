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
    // Readers always find settings: without the fallback a missing document answers none, but defaults are kept.
    currentVehicleSettings_ = loaded ? loaded : std::make_shared<VehicleSettingsData>();
    return loadBackup ? currentVehicleSettings_ : loaded;
}

void VehicleSettingsManager::UseCamerasOf(std::string_view templateName, GameDifficulty gameDifficulty) {
    if (templateName.empty()) return;
    if (const auto own = LoadData<VehicleSettingsData>(CreateSettingsPath(gameDifficulty, templateName))) {
        // A copy, so that what was loaded for the player's car stays as it was for the next level.
        auto settings = std::make_shared<VehicleSettingsData>(*currentVehicleSettings_);
        settings->cameraSettings = own->cameraSettings;
        currentVehicleSettings_ = std::move(settings);
    }
}

std::string VehicleSettingsManager::CreateSettingsPath(GameDifficulty gameDifficulty, VehicleType vehicleType) {
    return CreateSettingsPath(gameDifficulty, EnumName(vehicleType));
}

std::string VehicleSettingsManager::CreateSettingsPath(GameDifficulty gameDifficulty, std::string_view templateName) {
    return fmt::format("VehicleSettings/{}_{}_VehicleSettings", templateName, EnumName(gameDifficulty));
}

}  // namespace game
