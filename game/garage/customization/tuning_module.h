#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/garage/customization/customization_manager.h"

namespace game {

class Vehicle;

/// One of the four tuning parts. A part blends the vehicle's values from what its setup gave toward the targets, by a
/// multiplier from 0 (as built) to 1 (fully tuned).
class TuningType {
public:
    virtual ~TuningType() = default;
    virtual void ApplyVehicleProperties(Vehicle& vehicle, float multiplier) const = 0;
};

struct Aerodynamics : TuningType {
    float drag = 0, mass = 0;
    void ApplyVehicleProperties(Vehicle& vehicle, float multiplier) const override;
};

struct Engine : TuningType {
    float maxPower = 0, maxTorque = 0, finalDriveRatio = 0;
    float backfireMaxDeltaRpm = 0.4f;
    void ApplyVehicleProperties(Vehicle& vehicle, float multiplier) const override;
};

struct Suspension : TuningType {
    float suspensionTravel = 0, suspensionRate = 0, bumpRate = 0, reboundRate = 0, camber = 0;
    void ApplyVehicleProperties(Vehicle& vehicle, float multiplier) const override;
};

struct Handling : TuningType {
    float brakeFrictionTorque = 5000;
    float frontForwardGripFactor = 1, frontSidewaysGripFactor = 1;
    float rearForwardGripFactor = 1, rearSidewaysGripFactor = 1;
    float shiftTime = 0.1f;
    void ApplyVehicleProperties(Vehicle& vehicle, float multiplier) const override;
};

/// What each part of one vehicle reaches when it is fully tuned.
struct VehicleTuningSettings {
    VehicleType vehicleType = VehicleType::Car0;
    Aerodynamics aerodynamics;
    Engine engine;
    Suspension suspension;
    Handling handling;
};

struct TuningSettings : SettingsAsset {
    int maxTuningLevel = 5;
    std::vector<VehicleTuningSettings> vehicleTuningSettings;
};

/// The multipliers of one vehicle, by the stored key of each part.
struct VehicleTuning {
    VehicleType vehicleType = VehicleType::Car0;
    OrderedMap<std::string, float> tuningLevels;
};

/// The stored keys of the parts. They are in players' saved documents, so they never change.
namespace TuningKeys {
inline constexpr const char* kAerodynamics = "Vorsa.Customization.Mechanical.Types.Aerodynamics";
inline constexpr const char* kEngine = "Vorsa.Customization.Mechanical.Types.Engine";
inline constexpr const char* kSuspension = "Vorsa.Customization.Mechanical.Types.Suspension";
inline constexpr const char* kHandling = "Vorsa.Customization.Mechanical.Types.Handling";
/// The key of a part by its short name, such as "Engine".
std::string KeyOf(std::string_view shortName);
}  // namespace TuningKeys

/// Keeps each vehicle's tuning levels and applies them to the vehicle that a level loads.
class TuningModule : public ICustomizationModule {
public:
    static constexpr std::string_view kDocumentName = "TuningModule";

    /// With the vehicle, the part's key and the new level.
    static inline StaticEvent<VehicleType, const std::string&, int> UpgradeLevelChanged;

    std::optional<std::vector<VehicleTuning>> vehicleTunings;

    void Initailize() override;
    void ApplyTuning(Vehicle& vehicle);

    void SetUpgradeLevel(VehicleType type, const std::string& key, int level);
    void SetUpgradeLevel(VehicleType type, const std::string& key, float multiplier);
    void SetCurrentSelectedVehicleUpgradeLevel(const std::string& key, int level);
    void SetCurrentSelectedVehicleUpgradeLevel(const std::string& key, float multiplier);

    /// A part never set reads as the first level.
    float GetUpgradeMultiplier(VehicleType type, const std::string& key);
    int GetUpgradeLevel(VehicleType type, const std::string& key);
    float GetNextUpgradeMultiplier(VehicleType type, const std::string& key);
    int GetMaxUpgradeLevel() const { return settings_->maxTuningLevel; }
    int GetCurrentSelectedVehicleUpgradeLevel(const std::string& key);
    float GetCurrentSelectedVehicleUpgradeMultiplier(const std::string& key);

private:
    OrderedMap<std::string, float>& LevelsOf(VehicleType type);
    float MultiplierOf(VehicleType type, const std::string& key);

    std::shared_ptr<TuningSettings> settings_;
};

/// The coin price of tuning levels, which grows with the square of the level and with the tier.
class VehicleTuningValue {
public:
    static int GetTuningLevelCost(VehicleType type, int level);
    static int GetTuningLevelCost(CarTier tier, int level);
};

}  // namespace game
