/*
 * Turns upgrade levels into changed driving values of a car and keeps those levels for each
 * vehicle type. VehicleUpgradeManager loads a set of upgrades from the settings, lays the player's
 * saved levels over it by name, and lets each upgrade change its part of the car by its level
 * times a configured step. The changes build on the values found in the car, so applying a set
 * twice to the same car counts it twice. GarageUpgrades works differently: there each level has a
 * complete settings file, which is handed to SettingsLoader. The registrations at the end decide
 * which fields are stored.
 */
#include "game/garage/upgrades/vehicle_upgrades.h"

#include "game/vehicles/car.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/settings_loader.h"

namespace game {

// No upper limit is applied here.
void VehicleUpgrade::Upgrade() {
    Level += 1;
    OnLevelChanged();
}

void VehicleUpgrade::Downgrade() {
    // Level never falls below 0 this way, but OnLevelChanged runs even when nothing was taken off.
    if (Level > 0) Level -= 1;
    OnLevelChanged();
}

void KalderCarGearUpgrade::ApplyUpgrade(Vehicle& vehicle) {
    const Car* car = dynamic_cast<Car*>(&vehicle);
    // A vehicle that is not a Car, or a car without a drivetrain, is left as it is. The shift time
    // stops at 0: from 0.5 with a step of 0.1, level 3 leaves 0.2, and level 6 gives 0 rather than
    // a negative time.
    if (const Ref<Drivetrain> drivetrain = car ? car->GetDrivetrain() : nullptr)
        drivetrain->shiftTime = std::max(0.0f, drivetrain->shiftTime - GearTimeDecrease * Level);
}

void KalderCarSpeedUpgrade::ApplyUpgrade(Vehicle& vehicle) {
    const Car* car = dynamic_cast<Car*>(&vehicle);
    if (const Ref<Drivetrain> drivetrain = car ? car->GetDrivetrain() : nullptr) {
        // Power and torque grow in a straight line with the level: a step of 10 at level 2 adds
        // 20, and level 0 adds nothing.
        drivetrain->maxPower += Level * MaxPowerIncrease;
        drivetrain->maxTorque += Level * MaxTorqueIncrease;
    }
}

void KalderCarSteerUpgrade::ApplyUpgrade(Vehicle& vehicle) {
    const Car* car = dynamic_cast<Car*>(&vehicle);
    if (const Ref<CarController> controller = car ? car->GetCarController() : nullptr) {
        // A higher level shortens both times, so the wheels turn in and return sooner.
        controller->steerTime -= Level * SteerTimeDecrease;
        controller->steerReleaseTime -= Level * SteerReleaseTimeDecrease;
    }
}

void KalderCarGripUpgrade::ApplyUpgrade(Vehicle& vehicle) {
    const Car* car = dynamic_cast<Car*>(&vehicle);
    // All axles get the same gain, whereas the brakes below have separate steps for front, rear
    // and other axles.
    if (const Ref<Axles> axles = car ? car->GetAxles() : nullptr)
        for (Axle* axle : axles->All()) {
            axle->forwardGripFactor += Level * GripForwardIncrease;
            axle->sidewaysGripFactor += Level * GripSidewaysIncrease;
        }
}

void KalderCarBrakesUpgrade::ApplyUpgrade(Vehicle& vehicle) {
    const Car* car = dynamic_cast<Car*>(&vehicle);
    const Ref<Axles> axles = car ? car->GetAxles() : nullptr;
    if (!axles) return;
    axles->frontAxle.brakeFrictionTorque += Level * BrakeIncreaseFront;
    axles->rearAxle.brakeFrictionTorque += Level * BrakeIncreaseRear;
    // Taken by reference, so that the axles themselves change and not copies. A car without
    // further axles skips this loop.
    for (Axle& axle : axles->otherAxles) axle.brakeFrictionTorque += Level * BrakeIncreaseOther;
}

void VehicleUpgrades::ApplyUpgrades(Vehicle& vehicle) {
    // Entries may be null, since InitUpgrades copies the named fields whether they are set or not.
    for (const std::shared_ptr<VehicleUpgrade>& upgrade : Upgrades)
        if (upgrade) upgrade->ApplyUpgrade(vehicle);
}

void KalderCarUpgrades::ApplyUpgrades(Vehicle& vehicle) {
    // Fills the list in case the set did not come through LoadUpgrades; with an empty list the
    // base method would change nothing.
    InitUpgrades();
    if (dynamic_cast<Car*>(&vehicle)) VehicleUpgrades::ApplyUpgrades(vehicle);
}

void KalderCarUpgrades::InitUpgrades() {
    // The list is built once and shares its objects with the named fields, so a level set through
    // the list also shows in the field. Putting a new object into a field afterwards does not
    // reach the list.
    if (!Upgrades.empty()) return;
    Upgrades = {GearUpgrade, SpeedUpgrade, SteerUpgrade, GripUpgrade, BrakesUpgrade};
}

VehicleUpgradeManager& VehicleUpgradeManager::Instance() {
    static VehicleUpgradeManager instance;
    return instance;
}

std::string VehicleUpgradeManager::CreateSettingsPath(VehicleType type) {
    return fmt::format("{}{}_{}", resourcesPath, EnumName(type), fileAppendix);
}

// The enum's name is part of the path, so renaming a vehicle type would cut players off from the
// levels saved under the old name.
std::string VehicleUpgradeManager::CreateStateFilePath(VehicleType type) {
    return fmt::format("{}{}", statePath, EnumName(type));
}

// Returns null when the vehicle has no settings, and CurrentUpgrades then becomes null too.
// InitUpgrades has to come before the saved levels are laid over, because they are matched against
// the list it fills.
std::shared_ptr<VehicleUpgrades> VehicleUpgradeManager::LoadUpgrades(VehicleType type) {
    const std::string settingsPath = CreateSettingsPath(type);
    std::shared_ptr<VehicleUpgrades> upgrades = upgradeManager.LoadData<VehicleUpgrades>(settingsPath);
    if (upgrades)
        upgrades->InitUpgrades();
    else
        Log::Info("Settings not found at {}", settingsPath);
    CurrentUpgrades = upgrades;

    // Without a saved state the levels stay as loaded. Saved names that match no upgrade are
    // skipped.
    const std::shared_ptr<UpgradesState> saved = upgradeStateManager.LoadData<UpgradesState>(CreateStateFilePath(type));
    if (saved && upgrades)
        for (const UpgradeState& state : saved->states)
            for (const std::shared_ptr<VehicleUpgrade>& upgrade : upgrades->Upgrades)
                if (upgrade && upgrade->Name == state.Name) {
                    // Written directly, so OnLevelChanged does not run for a loaded level.
                    upgrade->Level = state.Level;
                    break;
                }
    return upgrades;
}

// Only names and levels are saved. The step sizes stay in the settings, so changed steps also take
// effect for players with older saves.
void VehicleUpgradeManager::SaveUpgradesState(VehicleType type, const VehicleUpgrades& upgrades) {
    UpgradesState state;
    for (const std::shared_ptr<VehicleUpgrade>& upgrade : upgrades.Upgrades)
        if (upgrade) state.states.push_back({upgrade->Name, upgrade->Level});
    upgradeStateManager.SaveData(CreateStateFilePath(type), state);
}

// Loads the set anew on every call, which also replaces CurrentUpgrades.
void VehicleUpgradeManager::ApplyUpgrade(Vehicle& vehicle, VehicleType type) {
    ApplyUpgrade(vehicle, LoadUpgrades(type));
}

void VehicleUpgradeManager::ApplyUpgrade(Vehicle& vehicle, const std::shared_ptr<VehicleUpgrades>& upgrades) {
    if (upgrades) upgrades->ApplyUpgrades(vehicle);
}

std::string GarageUpgrades::GetResourcesDirectoryPath(VehicleType type) {
    return fmt::format("{}{}", resourcesBasePath, EnumName(type));
}

std::optional<std::string> GarageUpgrades::GetResourcesFilePath(VehicleType type, int level) {
    // File numbers start at 1, so level 0 has no file. The number is padded to two digits: level 3
    // ends in "03", level 12 in "12".
    if (level < 1) return std::nullopt;
    return fmt::format("{}/{}{:02}", GetResourcesDirectoryPath(type), filename, level);
}

void GarageUpgrades::LoadUpgradedKalderCarSettings(VehicleType type, int level) {
    const std::optional<std::string> path = GetResourcesFilePath(type, level);
    if (!path) return;
    const std::optional<std::string> carData = Resources::LoadText(*path);
    // The trailer's file is optional: when it is missing, the empty value is passed on, and only
    // missing car data stops the loading.
    const std::optional<std::string> trailerData = Resources::LoadText(SettingsLoader::GetTrailerFileName(*path));
    if (!carData) {
        Log::Warning("GarageUpgrade: trying to load settings at path \"{}\" - file is missing", *path);
        return;
    }
    SettingsLoader::LoadCar(carData, trailerData);
}

// Counts files and does not read their numbers, so the result is the highest level only if the
// files run from 1 without a gap: 01, 02 and 04 give 3. Trailer files are left out, as a level
// with a trailer would otherwise count twice.
int GarageUpgrades::GetMaxUpgradeLevelForVehicle(VehicleType type) {
    int levels = 0;
    for (const std::string& name : Resources::List(GetResourcesDirectoryPath(type)))
        if (name.starts_with(filename) && !name.ends_with(SettingsLoader::trailerAppendix)) ++levels;
    return levels;
}

// The name, level and availability are the player's, or the class's own, and never read from a configuration.
REGISTER(VehicleUpgrade) {}
// The quoted names here and below are the keys in the stored data. Changing one means that
// existing settings no longer fill that field.
REGISTER(KalderCarGearUpgrade, VehicleUpgrade) {
    type.Storable().Stored("GearTimeDecrease", &KalderCarGearUpgrade::GearTimeDecrease);
}
REGISTER(KalderCarSpeedUpgrade, VehicleUpgrade) {
    type.Storable()
        .Stored("MaxTorqueIncrease", &KalderCarSpeedUpgrade::MaxTorqueIncrease)
        .Stored("MaxPowerIncrease", &KalderCarSpeedUpgrade::MaxPowerIncrease);
}
REGISTER(KalderCarSteerUpgrade, VehicleUpgrade) {
    type.Storable()
        .Stored("SteerTimeDecrease", &KalderCarSteerUpgrade::SteerTimeDecrease)
        .Stored("SteerReleaseTimeDecrease", &KalderCarSteerUpgrade::SteerReleaseTimeDecrease);
}
REGISTER(KalderCarGripUpgrade, VehicleUpgrade) {
    type.Storable()
        .Stored("GripForwardIncrease", &KalderCarGripUpgrade::GripForwardIncrease)
        .Stored("GripSidewaysIncrease", &KalderCarGripUpgrade::GripSidewaysIncrease);
}
REGISTER(KalderCarBrakesUpgrade, VehicleUpgrade) {
    type.Storable()
        .Stored("BrakeIncreaseFront", &KalderCarBrakesUpgrade::BrakeIncreaseFront)
        .Stored("BrakeIncreaseRear", &KalderCarBrakesUpgrade::BrakeIncreaseRear)
        .Stored("BrakeIncreaseOther", &KalderCarBrakesUpgrade::BrakeIncreaseOther);
}
REGISTER(VehicleUpgrades) {}
// The five fields are stored one by one; the Upgrades list is not, and InitUpgrades rebuilds it
// after loading.
REGISTER(KalderCarUpgrades, VehicleUpgrades) {
    type.Storable()
        .Stored("GearUpgrade", &KalderCarUpgrades::GearUpgrade)
        .Stored("SpeedUpgrade", &KalderCarUpgrades::SpeedUpgrade)
        .Stored("SteerUpgrade", &KalderCarUpgrades::SteerUpgrade)
        .Stored("GripUpgrade", &KalderCarUpgrades::GripUpgrade)
        .Stored("BrakesUpgrade", &KalderCarUpgrades::BrakesUpgrade);
}
// These two describe the player's save file, so their keys must keep matching the files already
// written.
REGISTER(UpgradeState) { type.Storable().Stored("Name", &UpgradeState::Name).Stored("Level", &UpgradeState::Level); }
REGISTER(UpgradesState) { type.Storable().Stored("states", &UpgradesState::states); }

}  // namespace game
