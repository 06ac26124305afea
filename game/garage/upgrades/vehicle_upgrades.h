#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"

namespace game {

class Vehicle;

/// One level-based improvement of a car. Its increments come from the vehicle's configuration; its level is the
/// player's, kept apart in the vehicle's state document.
class VehicleUpgrade {
public:
    std::string Name;
    float Level = 0;
    bool UpgradeAvailable = false;  ///< Whether the next level may be bought. Setting it raises nothing.
    Event<> LevelChanged;
    Event<bool> UpgradeAvailableChanged;

    virtual ~VehicleUpgrade() = default;

    /// One level up; there is no top level.
    virtual void Upgrade();
    /// One level down, never below 0. The event is raised either way.
    virtual void Downgrade();
    /// Adds the increments times the level to the car's values.
    virtual void ApplyUpgrade(Vehicle& vehicle) = 0;

    void OnLevelChanged() { LevelChanged.Raise(); }
    void OnUpgradeAvailableChanged(bool available) { UpgradeAvailableChanged.Raise(available); }

protected:
    explicit VehicleUpgrade(std::string name) : Name(std::move(name)) {}
};

class KalderCarGearUpgrade : public VehicleUpgrade {
public:
    float GearTimeDecrease = 0.15f;
    KalderCarGearUpgrade() : VehicleUpgrade("Gears") {}
    void ApplyUpgrade(Vehicle& vehicle) override;
};

class KalderCarSpeedUpgrade : public VehicleUpgrade {
public:
    float MaxTorqueIncrease = 50, MaxPowerIncrease = 50;
    KalderCarSpeedUpgrade() : VehicleUpgrade("Speed") {}
    void ApplyUpgrade(Vehicle& vehicle) override;
};

class KalderCarSteerUpgrade : public VehicleUpgrade {
public:
    float SteerTimeDecrease = 0.15f, SteerReleaseTimeDecrease = 0.15f;
    KalderCarSteerUpgrade() : VehicleUpgrade("Steer") {}
    void ApplyUpgrade(Vehicle& vehicle) override;
};

class KalderCarGripUpgrade : public VehicleUpgrade {
public:
    float GripForwardIncrease = 0.1f, GripSidewaysIncrease = 0.1f;
    KalderCarGripUpgrade() : VehicleUpgrade("Grip") {}
    void ApplyUpgrade(Vehicle& vehicle) override;
};

class KalderCarBrakesUpgrade : public VehicleUpgrade {
public:
    float BrakeIncreaseFront = 300, BrakeIncreaseRear = 300, BrakeIncreaseOther = 300;
    KalderCarBrakesUpgrade() : VehicleUpgrade("Brakes") {}
    void ApplyUpgrade(Vehicle& vehicle) override;
};

/// The upgrades of one vehicle.
class VehicleUpgrades {
public:
    std::vector<std::shared_ptr<VehicleUpgrade>> Upgrades;

    virtual ~VehicleUpgrades() = default;
    /// Each upgrade in list order.
    virtual void ApplyUpgrades(Vehicle& vehicle);
    virtual void InitUpgrades() = 0;
};

/// The five upgrades of a car of the car kit.
class KalderCarUpgrades : public VehicleUpgrades {
public:
    std::shared_ptr<KalderCarGearUpgrade> GearUpgrade = std::make_shared<KalderCarGearUpgrade>();
    std::shared_ptr<KalderCarSpeedUpgrade> SpeedUpgrade = std::make_shared<KalderCarSpeedUpgrade>();
    std::shared_ptr<KalderCarSteerUpgrade> SteerUpgrade = std::make_shared<KalderCarSteerUpgrade>();
    std::shared_ptr<KalderCarGripUpgrade> GripUpgrade = std::make_shared<KalderCarGripUpgrade>();
    std::shared_ptr<KalderCarBrakesUpgrade> BrakesUpgrade = std::make_shared<KalderCarBrakesUpgrade>();

    /// Applies nothing to a vehicle that is not a car.
    void ApplyUpgrades(Vehicle& vehicle) override;
    /// Gears, speed, steer, grip and brakes, when the list is still empty.
    void InitUpgrades() override;
};

struct UpgradeState {
    std::string Name;
    float Level = 0;
};

struct UpgradesState {
    std::vector<UpgradeState> states;
};

/// Reads each vehicle's upgrade configuration from the resources and keeps its levels in the player's documents.
class VehicleUpgradeManager {
public:
    static constexpr std::string_view resourcesPath = "VehicleUpgrades/";
    static constexpr std::string_view fileAppendix = "UpgradesConfig";
    static constexpr std::string_view statePath = "VehicleUpgradeState/";

    static VehicleUpgradeManager& Instance();

    DocsDataManager upgradeStateManager;
    XMLResourcesDataManager upgradeManager;
    std::shared_ptr<VehicleUpgrades> CurrentUpgrades;

    /// The configuration with the saved levels; none when the vehicle has no configuration.
    std::shared_ptr<VehicleUpgrades> LoadUpgrades(VehicleType type);
    void SaveUpgradesState(VehicleType type, const VehicleUpgrades& upgrades);
    void ApplyUpgrade(Vehicle& vehicle, VehicleType type);
    void ApplyUpgrade(Vehicle& vehicle, const std::shared_ptr<VehicleUpgrades>& upgrades);

    static std::string CreateSettingsPath(VehicleType type);
    static std::string CreateStateFilePath(VehicleType type);
};

/// Complete car setups, one for each upgrade level of a vehicle, shipped in the resources.
class GarageUpgrades {
public:
    static constexpr std::string_view resourcesBasePath = "KalderCarSettingsUpgrades/";
    static constexpr std::string_view filename = "upgradeLevel";

    static std::string GetResourcesDirectoryPath(VehicleType type);
    /// None below level 1.
    static std::optional<std::string> GetResourcesFilePath(VehicleType type, int level);
    /// Hands the level's setup, and its trailer's when there is one, to the car's setup loader.
    static void LoadUpgradedKalderCarSettings(VehicleType type, int level);
    static int GetMaxUpgradeLevelForVehicle(VehicleType type);
};

}  // namespace game
