#include "game/races/hud/race_panels.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using RaceHudTest = GuiTest;

TEST_F(RaceHudTest, ASpeedLabelShowsWholeUnitsOfThePlayersChoiceAndIgnoresWhatIsNoNumber) {
    VehicleUtils::SetUnits(VehicleUtils::kKilometres);
    const auto label = SpawnKit("Text", R"("components": {"Label": null, "SpeedLabel": {}})").Get<SpeedLabel>();
    label->SetText("13.9");
    EXPECT_EQ(label->Text(), "50");
    for (const char* noNumber : {"", "fast", "12 km"}) {
        label->SetText(noNumber);
        EXPECT_EQ(label->Text(), "50") << noNumber;
    }
    VehicleUtils::SetUnits(VehicleUtils::kMiles);
    EXPECT_EQ(label->Text(), "31");
    EXPECT_FLOAT_EQ(label->value, 13.9f);
    VehicleUtils::SetUnits(VehicleUtils::kKilometres);
}

}  // namespace
}  // namespace game
