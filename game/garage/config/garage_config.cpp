/*
 * Keeps the chosen garage vehicle together with its tier, and loads and saves the pair. Callers
 * reach the live config through GarageConfigDataManager, whose constructor loads it, and change it
 * through SetCurrentVehicleType, which tells the listeners. Loading and saving share the one path
 * built by FilePath.
 */
#include "game/garage/config/garage_config.h"

#include "game/foundation/utils/io_utils.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {
namespace {

constexpr const char* relativeFilePath = "Garage/";
constexpr const char* fileName = "GarageConfig";

std::string FilePath() { return std::string(relativeFilePath) + fileName; }

}  // namespace

// Relies on currentVehicleType being declared before currentVehicleTier, so that it already has
// its value here.
GarageConfig::GarageConfig() : currentVehicleTier(VehicleUtils::GetVehicleTier(currentVehicleType)) {}

void GarageConfig::SetCurrentVehicleType(VehicleType type) {
    if (type == currentVehicleType) return;
    currentVehicleTier = VehicleUtils::GetVehicleTier(type);
    currentVehicleType = type;
    CurrentGarageVehicleTypeChanged.Raise(type);
}

std::string GarageConfig::ToString() const {
    return "[GARAGE CONFIG]\nCurrentVehicleType: " + EnumName(currentVehicleType);
}

GarageConfigDataManager& GarageConfigDataManager::Instance() {
    static RunLocal<GarageConfigDataManager> instance;
    return *instance;
}

GarageConfig& GarageConfigDataManager::LoadGarageConfig() {
    // Replaces the config, so a reference or subscription taken from the earlier object may not
    // follow. A default config covers a load that finds nothing, which keeps Config() from
    // dereferencing null.
    config_ = LoadData<GarageConfig>(FilePath());
    if (!config_) config_ = std::make_shared<GarageConfig>();
    return *config_;
}

void GarageConfigDataManager::SaveGarageConfig() {
    IOUtils::CreateDirectoryInDataPath(relativeFilePath);
    SaveData(FilePath(), *config_);
}

// The plain field is stored first, so that reading the property after it changes nothing and raises nothing.
REGISTER(GarageConfig) {
    type.Storable()
        .Stored("currentVehicleType", &GarageConfig::currentVehicleType)
        .Stored("CurrentVehicleType", &GarageConfig::CurrentVehicleType, &GarageConfig::SetCurrentVehicleType)
        .Stored("CurrentVehicleTier", &GarageConfig::currentVehicleTier);
}

}  // namespace game
