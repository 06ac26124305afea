/*
 * Covers the race display's speed units and checkpoint messages. Speeds are held unconverted and
 * turned into the player's unit for display, and that unit is both stored and kept for the whole
 * run. Tests that need a fresh reading of the stored unit therefore relaunch.
 */
#include "game/races/hud/check_point_counter.h"
#include "game/races/hud/race_panels.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using RaceHudTest = GuiTest;

TEST_F(RaceHudTest, ASpeedLabelShowsWholeUnitsOfThePlayersChoiceAndIgnoresWhatIsNoNumber) {
    VehicleUtils::SetUnits(VehicleUtils::kKilometres);
    const auto label = SpawnKit("Text", R"("components": {"Label": null, "SpeedLabel": {}})").Get<SpeedLabel>();
    label->SetText("13.9");
    // 13.9 times 3.6 is 50.04, shown as 50. In miles the factor is about 2.232, which gives 31.02
    // and so 31.
    EXPECT_EQ(label->Text(), "50");
    // Text that merely begins with a number, such as "12 km", is refused as a whole and the last
    // good speed stays.
    for (const char* noNumber : {"", "fast", "12 km"}) {
        label->SetText(noNumber);
        EXPECT_EQ(label->Text(), "50") << noNumber;
    }
    VehicleUtils::SetUnits(VehicleUtils::kMiles);
    // No text is set again here: the change of unit alone has to refresh the label, from the
    // unrounded value it keeps.
    EXPECT_EQ(label->Text(), "31");
    EXPECT_FLOAT_EQ(label->value, 13.9f);
    VehicleUtils::SetUnits(VehicleUtils::kKilometres);
}

TEST_F(RaceHudTest, TheNextRunStartsInTheStoredUnitAndAStoredValueThatIsNoUnitStartsInKilometres) {
    VehicleUtils::SetUnits(VehicleUtils::kMiles);
    Relaunch();
    int changes = 0;
    // Subscribed before the unit is first asked for, so that taking up the stored unit is counted.
    VehicleUtils::UnitsChanged->Subscribe(&Object::Create("Listener"), [&] { ++changes; });
    EXPECT_EQ(VehicleUtils::UnitsKey(), "MPH");
    EXPECT_EQ(changes, 1) << "taking up the stored unit is a change of unit";
    EXPECT_NEAR(10 * VehicleUtils::UnitsMultiplier(), 22.32f, 1e-4f);

    // Left as it was stored, every speed would read 0 with no unit beside it for the whole run.
    VehicleUtils::SetUnits(5);
    EXPECT_EQ(VehicleUtils::UnitsKey(), "MPH");
    EXPECT_EQ(StoredSettings::GetInt("Units"), 5);
    Relaunch();
    EXPECT_EQ(VehicleUtils::UnitsKey(), "KM/H");
    EXPECT_FLOAT_EQ(VehicleUtils::UnitsMultiplier(), 3.6f);
    // Reading the invalid 5 also repairs the storage, which now holds the number for kilometres.
    EXPECT_EQ(StoredSettings::GetInt("Units"), 0);
}

TEST_F(RaceHudTest, ACheckpointCounterWithoutAFontNamedShowsItsOwnAndAnEarlierTimerStillHidesIt) {
    Object& object = Spawn(R"({"components": {"SpriteFont": {}, "CheckPointCounter": {}}})");
    RunFrames();
    CheckPointCounter& counter = *object.Get<CheckPointCounter>();
    EXPECT_FALSE(counter.GetFontActive());
    counter.SetMessage(Color::White(), Color::White(), "3", 1.5f);
    EXPECT_TRUE(counter.GetFontActive());
    RunSeconds(1);
    counter.SetMessage(Color::White(), Color::White(), "2", 1.5f);
    EXPECT_EQ(counter.GetText(), "2");
    // The first message's 1.5 seconds end here, 1.6 seconds after it was set. The second message,
    // only 0.6 seconds old, is hidden with it although its own time would run to 2.5.
    RunSeconds(0.6);
    EXPECT_FALSE(counter.GetFontActive());
}

}  // namespace
}  // namespace game
