/*
 * Checks car upgrades from the single level counter up to the saved state. One test applies a full
 * set of upgrades to a spawned car and compares its drivetrain, axles and steering with the values
 * read beforehand. The others work without a car: they count change notifications, send levels
 * through a save and a load by the manager, and pin the resource paths built for a vehicle type.
 */
#include "game/garage/upgrades/vehicle_upgrades.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

class VehicleUpgradesTest : public EngineTest {
protected:
    // Clones the car prefab at the origin and looks for the Car component through the clone's
    // hierarchy, so the tests need not know which object carries it.
    Ref<Car> SpawnCar() {
        const Ref<Object> root =
            Templates::Require("Prefabs/PerLevel/Vehicles/Car0/Normal/Car").Clone(Vector3::Zero(), Quaternion());
        return root->GetInChildren<Car>();
    }
};

TEST_F(VehicleUpgradesTest, AddsTheIncrementsTimesTheLevelAndKeepsTheShiftTimeAtZeroOrAbove) {
    const Ref<Car> car = SpawnCar();
    Drivetrain& drivetrain = *car->GetDrivetrain();
    Axles& axles = *car->GetAxles();
    // These must be read before ApplyUpgrades, which changes the car's own parts; the checks below
    // are differences from them.
    const float power = drivetrain.maxPower, torque = drivetrain.maxTorque;
    const float steer = car->GetCarController()->steerTime;
    const float frontBrake = axles.frontAxle.brakeFrictionTorque, rearGrip = axles.rearAxle.sidewaysGripFactor;

    KalderCarUpgrades upgrades;
    // Levels need not be whole: 2.5 levels add 125 to both power and torque, which is 50 a level.
    upgrades.SpeedUpgrade->Level = 2.5f;
    upgrades.GearUpgrade->Level = 10;
    upgrades.SteerUpgrade->Level = 1;
    upgrades.GripUpgrade->Level = 2;
    upgrades.BrakesUpgrade->Level = 1;
    upgrades.ApplyUpgrades(*car);

    EXPECT_FLOAT_EQ(drivetrain.maxPower, power + 125);
    EXPECT_FLOAT_EQ(drivetrain.maxTorque, torque + 125);
    // Ten levels of decrease use up the whole shift time, so the result is exactly zero and needs
    // no starting value.
    EXPECT_EQ(drivetrain.shiftTime, 0);
    EXPECT_FLOAT_EQ(car->GetCarController()->steerTime, steer - 0.15f);
    EXPECT_FLOAT_EQ(axles.frontAxle.brakeFrictionTorque, frontBrake + 300);
    EXPECT_FLOAT_EQ(axles.rearAxle.sidewaysGripFactor, rearGrip + 0.2f);
    ASSERT_EQ(upgrades.Upgrades.size(), 5u);
    EXPECT_EQ(upgrades.Upgrades[0]->Name, "Gears");
    EXPECT_EQ(upgrades.Upgrades[4]->Name, "Brakes");
}

TEST_F(VehicleUpgradesTest, DowngradeStopsAtZeroAndStillTellsOfTheChange) {
    KalderCarGearUpgrade gears;
    int changes = 0;
    gears.LevelChanged.Subscribe(this, [&] { ++changes; });
    gears.Upgrade();
    gears.Downgrade();
    gears.Downgrade();
    EXPECT_EQ(gears.Level, 0);
    // One notice for the rise to 1, one for the fall to 0, and one for the downgrade that leaves
    // the level at 0.
    EXPECT_EQ(changes, 3);
}

TEST_F(VehicleUpgradesTest, SavedLevelsComeBackByNameOverTheShippedConfiguration) {
    VehicleUpgradeManager& manager = VehicleUpgradeManager::Instance();
    const std::shared_ptr<VehicleUpgrades> upgrades = manager.LoadUpgrades(VehicleType::Car3);
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(manager.CurrentUpgrades, upgrades);
    // The list holds base pointers, so the cast both proves the concrete type and gives access to
    // its increment.
    const auto* gears = dynamic_cast<const KalderCarGearUpgrade*>(upgrades->Upgrades[0].get());
    ASSERT_TRUE(gears);
    EXPECT_FLOAT_EQ(gears->GearTimeDecrease, 0.015f);  // The shipped value, not the class's own.
    upgrades->Upgrades[1]->Upgrade();
    upgrades->Upgrades[1]->Upgrade();
    manager.SaveUpgradesState(VehicleType::Car3, *upgrades);

    const std::shared_ptr<VehicleUpgrades> again = manager.LoadUpgrades(VehicleType::Car3);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Upgrades[1]->Name, "Speed");
    EXPECT_EQ(again->Upgrades[1]->Level, 2);
    // Only the speed upgrade was raised before saving, so its level must not spill over to its
    // neighbour.
    EXPECT_EQ(again->Upgrades[0]->Level, 0);
}

TEST_F(VehicleUpgradesTest, LevelSetupsAreNumberedWithTwoDigitsAndTrailersAreNotCounted) {
    // Level 0 has no setup resource, hence no path.
    EXPECT_EQ(GarageUpgrades::GetResourcesFilePath(VehicleType::Car3, 0), std::nullopt);
    EXPECT_EQ(GarageUpgrades::GetResourcesFilePath(VehicleType::Car3, 7),
              "KalderCarSettingsUpgrades/Car3/upgradeLevel07");
    EXPECT_EQ(GarageUpgrades::GetResourcesFilePath(VehicleType::Car3, 12),
              "KalderCarSettingsUpgrades/Car3/upgradeLevel12");
    EXPECT_EQ(VehicleUpgradeManager::CreateSettingsPath(VehicleType::Car3), "VehicleUpgrades/Car3_UpgradesConfig");
    EXPECT_EQ(VehicleUpgradeManager::CreateStateFilePath(VehicleType::Car3), "VehicleUpgradeState/Car3");
}

}  // namespace
}  // namespace game
