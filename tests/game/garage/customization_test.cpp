/*
 * Checks what the garage charges, gives and remembers: tuning prices and levels, paints and
 * palettes, fuel, the daily bonus, star coins, actions on an interval and the check before a race.
 * Plain rules are run from tables of inputs and expected results; other tests spawn components
 * from JSON text or clone prefabs and then read their state. The managers are reached through
 * shared instances and start from saved preferences, so stored values are written before the
 * component is spawned. Where saving matters, the game is relaunched and the component spawned
 * again.
 */
#include "game/audio_performance/engine_sound/awesome_sound_controller.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/cards/car_panel.h"
#include "game/garage/customization/colors_module.h"
#include "game/garage/customization/customization_manager.h"
#include "game/garage/customization/tuning_module.h"
#include "game/garage/economy/end_screen_offers.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/garage/economy/interval_action.h"
#include "game/garage/economy/timed_offers.h"
#include "game/garage/screens/upgrade_screen.h"
#include "game/garage/store/store_manager.h"
#include "game/garage/upgrades/vehicle_upgrades.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "game/vehicles/effects/vehicle_effects.h"
#include "game/vehicles/vehicle.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

class CustomizationTest : public PhoneTest {};

// T1 costs 200 + 40 x (level - 1) squared and T4 costs 10000 + 2000 x (level - 1) squared, so
// level 4 is 200 + 40 x 9 = 560 and 10000 + 2000 x 9 = 28000. Level 5 of T1 would be 840 in exact
// arithmetic; the expected 839 comes from a float that falls just short and is cut to a whole
// number. Computing it in whole numbers or rounding it would change that price.
TEST_F(CustomizationTest, TuningPricesGrowWithTheSquareOfTheLevelInSinglePrecision) {
    const int t1[] = {200, 240, 360, 560, 839};
    const int t4[] = {10000, 12000, 18000, 28000, 42000};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(VehicleTuningValue::GetTuningLevelCost(CarTier::T1, level), t1[level - 1]);
        EXPECT_EQ(VehicleTuningValue::GetTuningLevelCost(CarTier::T4, level), t4[level - 1]);
    }
    // A car without a tier is priced like T1, here at its first level.
    EXPECT_EQ(VehicleTuningValue::GetTuningLevelCost(CarTier::None, 1), 200);
}

// The multiplier reaches the turbocharger as a plain on or off: 0.5 leaves it off and 0.6 has it
// on. As tuning levels are fifths, that puts the switch between level 2 (0.4) and level 3 (0.6).
// The multipliers alternate between on and off, so each step needs a real change and a value left
// over from the step before cannot pass.
TEST_F(CustomizationTest, EngineTuningSwitchesTheTurbochargerOfEveryEngineSoundKind) {
    // Car0 has the granular engine sound, Car5 the banded one, Car3 the layered one with a stand-alone turbocharger.
    for (const char* car : {"Car0", "Car5", "Car3"}) {
        // Tuning writes to the car's components, so it is done on a clone and the template stays
        // as it was.
        Object& copy = Templates::Require(fmt::format("Prefabs/PerLevel/Vehicles/{}/Normal/Car", car)).Clone();
        Vehicle& vehicle = *copy.GetInChildren<Vehicle>(Include::Inactive);
        const auto turbos = copy.GetAllInChildren<AwesomeSoundController>(Include::Inactive);
        const auto standAlone = copy.GetAllInChildren<CarTurbocharger>(Include::Inactive);
        // Without this check a car with no turbocharger of either kind would pass, as both loops
        // below would have nothing to go through.
        ASSERT_FALSE(turbos.empty() && standAlone.empty()) << car;
        for (const auto& [multiplier, on] :
             {std::pair(0.6f, true), std::pair(0.5f, false), std::pair(1.0f, true), std::pair(0.0f, false)}) {
            Engine{}.ApplyVehicleProperties(vehicle, multiplier);
            for (const auto& turbo : turbos) EXPECT_EQ(turbo->availableTurbocharger, on) << car << " " << multiplier;
            for (const auto& turbo : standAlone) EXPECT_EQ(turbo->IsEnabled(), on) << car << " " << multiplier;
        }
        copy.Destroy();
    }
}

// The bonus is due as soon as one of year, month or day of month is smaller in the claim than now;
// the time of day does not count. In the first case month 12 and day 31 are larger, but 2025 <
// 2026 is enough. Two minutes across midnight make it due, while almost 23 hours within one day do
// not. With a claim of 20 May and a clock at 10 April no part is smaller, so it is not due.
TEST(DailyBonusTest, IsDueWhenTheYearMonthOrDayOfTheClaimIsSmaller) {
    const auto at = [](int year, int month, int day, int hour = 12, int minute = 0) {
        return DateTime::FromParts(year, month, day, hour, minute);
    };
    const struct {
        DateTime claimed, now;
        bool due;
    } cases[] = {
        {at(2025, 12, 31), at(2026, 1, 1), true},
        {at(2026, 3, 15, 23, 59), at(2026, 3, 16, 0, 1), true},
        {at(2026, 3, 16, 0, 2), at(2026, 3, 16, 23, 0), false},
        {at(2026, 5, 20), at(2026, 4, 25), true},  // A clock set back: the day of month 20 is less than 25.
        {at(2026, 5, 20), at(2026, 4, 10), false},
        {DateTime::Min(), at(2026, 1, 1), true},
    };
    for (const auto& [claimed, now, due] : cases) EXPECT_EQ(DailyBonusPopup::IsDue(claimed, now), due);
}

TEST_F(CustomizationTest, TuningLevelsAreFifthsOfTheWayToTheTargets) {
    // Levels are kept as multipliers, level / 5, so 3 is stored as 0.6. A level above five is held
    // at five, while zero is kept as zero and is not taken for a level never set. The order of the
    // checks matters: reading a part that was never set stores 0.2 for it, so the check for an
    // empty table has to come before the first read.
    TuningModule tuning;
    tuning.Initailize();
    const std::string engine = TuningKeys::KeyOf("Engine");
    EXPECT_TRUE(tuning.vehicleTunings->at(3).tuningLevels.empty());                  // Never set: nothing to apply,
    EXPECT_EQ(tuning.GetUpgradeLevel(VehicleType::Car3, engine), 1);                 // but it reads as the first level,
    EXPECT_FLOAT_EQ(tuning.vehicleTunings->at(3).tuningLevels.GetOr(engine), 0.2f);  // which the reading stores.
    const std::string aero = TuningKeys::KeyOf("Aerodynamics");
    // Never read before, this part counts as level 1, so its next step is 2 / 5 = 0.4, and asking
    // for that stores the 0.2 just as a plain reading does.
    EXPECT_FLOAT_EQ(tuning.GetNextUpgradeMultiplier(VehicleType::Car3, aero), 0.4f);
    EXPECT_FLOAT_EQ(tuning.vehicleTunings->at(3).tuningLevels.GetOr(aero), 0.2f);
    tuning.SetUpgradeLevel(VehicleType::Car3, engine, 3);
    EXPECT_FLOAT_EQ(tuning.GetUpgradeMultiplier(VehicleType::Car3, engine), 0.6f);
    tuning.SetUpgradeLevel(VehicleType::Car3, engine, 7);
    EXPECT_EQ(tuning.GetUpgradeLevel(VehicleType::Car3, engine), 5);
    tuning.SetUpgradeLevel(VehicleType::Car3, engine, 0);
    EXPECT_EQ(tuning.GetUpgradeLevel(VehicleType::Car3, engine), 0);
    // From level 0 the next one is level 1, which is 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(tuning.GetNextUpgradeMultiplier(VehicleType::Car3, engine), 0.2f);
}

// A bar shows the level reached, the next level and the most as shares of the car's rating, and follows later changes
// of its own car only. Showing a car reads nothing of the level-based upgrades.
TEST_F(CustomizationTest, AnUpgradeBarShowsTheLevelTheNextAndTheMostOfTheCarsRating) {
    Scenes::Load("common");
    RunFrames(2);
    TuningModule& tuning = CustomizationManagerBehaviour::Instance()->Tuning();
    const std::string engine = TuningKeys::KeyOf("Engine");
    // Set before the panel is spawned, so that the first heights come from the bar's start and the
    // later ones from its reaction to changes.
    tuning.SetUpgradeLevel(VehicleType::Car3, engine, 2);
    Object& panel =
        Spawn(R"({"components": {"UpgradePanel": {"vehicleType": "Car3", "isCurrentCar": false, "bars": ["Engine"]}},
        "children": [{"name": "Engine", "components": {"UpgradeBar": {"canUpgrade": true, "bar": "Engine/Value",
            "nextBar": "Engine/Next", "maxBar": "Engine/Most"}},
            "children": [{"name": "Value"}, {"name": "Next"}, {"name": "Most"}]}]})");
    RunFrames(2);
    // A bar shows its share as the vertical scale of the part.
    const auto height = [&](std::string_view part) { return panel.FindDescendant(part)->LocalScale().y; };
    const float rating = VehicleUtils::GetTuningRating(VehicleType::Car3, engine);
    // With a rating of zero each height would be zero too, and the comparisons below would prove
    // nothing.
    ASSERT_GT(rating, 0);
    EXPECT_FLOAT_EQ(height("Value"), rating * 2 / 5);
    EXPECT_FLOAT_EQ(height("Next"), rating * 3 / 5);
    EXPECT_FLOAT_EQ(height("Most"), rating);
    EXPECT_EQ(VehicleUpgradeManager::Instance().CurrentUpgrades, nullptr);

    // No frame is run after these changes, so the bars have to follow within the call itself. Car4
    // going to level 4 moves nothing. Car3 going to level 5 fills the value to the whole rating,
    // and as no sixth level exists the next bar drops to 0.
    tuning.SetUpgradeLevel(VehicleType::Car4, engine, 4);
    EXPECT_FLOAT_EQ(height("Value"), rating * 2 / 5);
    tuning.SetUpgradeLevel(VehicleType::Car3, engine, 5);
    EXPECT_FLOAT_EQ(height("Value"), rating);
    EXPECT_FLOAT_EQ(height("Next"), 0);
    EXPECT_TRUE(panel.FindDescendant("Engine")->Get<UpgradeBar>()->IsMaxed());
}

// The paint is the body material's, shared by the showroom and the road; a saved one is painted at the next start.
TEST_F(CustomizationTest, APaintIsSavedAtOnceAndPaintedAtTheNextStart) {
    const auto body = Resources::Load<Material>("Materials/Vehicles/Car2");
    ASSERT_TRUE(body);
    {
        Object& owner = Spawn(R"({"components": {"CustomizationManagerBehaviour": {}}})");
        ColorsModule& colors = owner.Get<CustomizationManagerBehaviour>()->Colors();
        const ColorDefinition* blue = colors.GetColor("Base", "Blue");
        ASSERT_TRUE(blue);
        colors.SetColor(*blue, VehicleType::Car2);
        // The alpha of a palette colour is not transparency: it goes to _Gloss, and _Color is
        // written with an alpha of 1.
        EXPECT_EQ(body->GetVector("_Color"), Color(blue->color.r, blue->color.g, blue->color.b, 1).ToVector());
        EXPECT_FLOAT_EQ(body->GetFloat("_Gloss"), blue->color.a);
    }
    // The references to the owner and its module end with the block above, so neither is used
    // after the relaunch. No colour is set again below: the new owner paints from what was saved.
    Relaunch();
    Object& owner = Spawn(R"({"components": {"CustomizationManagerBehaviour": {}}})");
    ColorsModule& colors = owner.Get<CustomizationManagerBehaviour>()->Colors();
    const ColorDefinition* painted = colors.GetVehicleColor(VehicleType::Car2);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->colorName, "Blue");
    // Loaded again instead of read through body, so the colour checked is that of the material the
    // new run gets.
    EXPECT_EQ(Resources::Load<Material>("Materials/Vehicles/Car2")->GetVector("_Color"),
              Color(painted->color.r, painted->color.g, painted->color.b, 1).ToVector());
}

// A palette is sold for its full price only: at 9999 coins Light is refused, at 10000 it is bought
// and the purse is left at exactly 0. Base is owned without buying it, and a name that is no
// palette is refused.
TEST_F(CustomizationTest, PalettesAreBoughtOnlyForTheirPrice) {
    Object& owner = Spawn(R"({"components": {"CustomizationManagerBehaviour": {}}})");
    owner.Get<CustomizationManagerBehaviour>();
    StoreManager& store = StoreManager::Instance();
    EXPECT_TRUE(ColorsModule::IsBought("Base"));
    store.SetCurrencyCount(9999);
    EXPECT_FALSE(ColorsModule::BuyPalette("Light"));
    store.SetCurrencyCount(10000);
    EXPECT_TRUE(ColorsModule::BuyPalette("Light"));
    EXPECT_TRUE(ColorsModule::IsBought("Light"));
    EXPECT_EQ(store.CurrencyCount(), 0);
    store.SetCrystalsCount(500);
    EXPECT_TRUE(ColorsModule::BuyPalette("Deep"));  // For crystals, and still owned by the store's history.
    EXPECT_TRUE(ColorsModule::IsBought("Deep"));
    EXPECT_FALSE(ColorsModule::BuyPalette("Nonesuch"));
}

TEST_F(CustomizationTest, EveryPaintMayBeOfferedAndAScenesColourKeeperLoads) {
    EXPECT_TRUE(Spawn(R"({"components": {"ColorsManager": {}}})").Get<ColorsManager>());
    EXPECT_TRUE(ColorsUtility::IsColorAvalable());
    EXPECT_TRUE(ColorsUtility::IsColorsPackageAvalable());
}

// Tank 10, three minutes a unit: seven minutes away give two units, and the minute left over is dropped.
TEST_F(CustomizationTest, FuelRefillsWhileTheGameIsClosed) {
    // Both values have to be stored before the manager is spawned, since it works out the refill
    // when it starts.
    RemotePrefsAgent::SetInt("tmpFuel", 4);
    RemotePrefsAgent::SetString("TimeWhenStopCounting", Calendar::Now().AddMinutes(-7).Format("yyyy-MM-dd HH:mm:ss"));
    Spawn(R"({"components": {"TimeManager": {}, "FuelManager": {}}})");
    RunFrames(2);
    const FuelManager& fuel = *FuelManager::Instance();
    // 4 stored + 2 refilled = 6. The next unit has its full 3 minutes ahead because the seventh
    // minute was dropped, and the 4 units still lacking take 4 x 3 = 12 minutes.
    EXPECT_EQ(fuel.GetTmpFuel(), 6);
    EXPECT_EQ(fuel.GetOneUnitRefillTimeLeft(), 3);
    EXPECT_EQ(fuel.GetTimeToFullTank(), 12);
    // The stop time moved with the count, so a run killed now credits those minutes no second time.
    Relaunch();
    Spawn(R"({"components": {"TimeManager": {}, "FuelManager": {}}})");
    RunFrames(2);
    EXPECT_EQ(FuelManager::Instance()->GetTmpFuel(), 6);
}

// Going from 2 to 3 stars pays 25 + 25 = 50, and from 0 to 3 it is 75 + 25 = 100. A part of a coin
// is cut, so a quarter of 10 pays 2. A replay at 3 stars or an unfinished level pays 0, and a
// worse result than before does not take coins back.
TEST(StarCoinsTest, AQuarterOfTheRewardForEachNewStarAndOneMoreForAllThree) {
    const struct {
        int reward, from, to;
        bool finished;
        int paid;
    } cases[] = {
        {100, 0, 3, true, 100}, {100, 1, 2, true, 25}, {100, 2, 3, true, 50}, {100, 0, 1, true, 25},
        {100, 3, 3, true, 0},   {10, 0, 1, true, 2},   {100, 0, 3, false, 0}, {100, 2, 1, true, 0},
    };
    for (const auto& [reward, from, to, finished, paid] : cases)
        EXPECT_EQ(AddCurrencyRewardAtEndOfGame::RewardValue(reward, from, to, finished), paid) << from << " to " << to;
}

// Each call counts one occasion, and the action comes when the count reaches the interval, after
// which counting begins afresh. The actions named third and never are given the same remote
// parameter name but answer by 3 and by 0, so here the number passed in decides.
TEST_F(CustomizationTest, AnIntervalActionComesOnEveryNthOccasion) {
    const IntervalAction every(PrefNamesInt::CrashCountSincePopup, RemoteParamName::GAME_PROTECTION_POPUP_INTERVAL, 1);
    EXPECT_TRUE(every.CanDoAction());
    EXPECT_TRUE(every.CanDoAction());
    const IntervalAction third(PrefNamesInt::OutOfTimeCountSinceAd, RemoteParamName::MODE_POPUP_INTERVAL, 3);
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i) answers.push_back(third.CanDoAction());
    EXPECT_THAT(answers, testing::ElementsAre(false, false, true, false, false, true));
    // The count stands at 0 after the sixth call, so taking one off makes it -1: the next calls
    // bring it to 0, 1 and 2, and only the fourth reaches 3.
    third.DecrementActionCount();
    EXPECT_FALSE(third.CanDoAction());
    EXPECT_FALSE(third.CanDoAction());
    EXPECT_FALSE(third.CanDoAction());
    EXPECT_TRUE(third.CanDoAction());
    const IntervalAction never(PrefNamesInt::CrashCountSinceAdPopup, RemoteParamName::MODE_POPUP_INTERVAL, 0);
    EXPECT_FALSE(never.CanDoAction());
}

TEST_F(CustomizationTest, OnlyADriftRaceAsksForADriftCar) {
    // Cars are picked by their speciality and not by name, so a change to the catalogue does not
    // upset the test. A match overwrites the one before it, which leaves the last car of each
    // kind.
    std::optional<VehicleType> drifter, other;
    for (const VehicleType type : EnumValues<VehicleType>())
        (VehicleUtils::GetVehicleSpeciality(type) == VehicleSpeciality::Drift ? drifter : other) = type;
    ASSERT_TRUE(drifter && other);
    const struct {
        const char* level;
        VehicleType car;
        bool starts;
    } cases[] = {{"race11", *other, false}, {"race11", *drifter, true}, {"sprint01", *other, true}};
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetGameMode(GameMode::Template);
    // CanStart takes no arguments and judges the level and car held in the shared settings, so
    // both are set before it is asked.
    for (const auto& [name, car, starts] : cases) {
        level.SetLevelName(name);
        level.SetVehicleType(car);
        EXPECT_EQ(CheckVehicleAndStartGame::CanStart(), starts) << name << " in " << EnumName(car);
    }
}

}  // namespace
}  // namespace game
