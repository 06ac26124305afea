/*
 * Checks the components that show or change settings: the level's name, the chosen mode, the
 * garage vehicle and the steering hand. The fixture tests spawn a component from JSON, run frames
 * where a label must first be filled, then change shared settings or raise a manager's event and
 * read the control straight away. Level settings live in a singleton, so the fixture puts them
 * back to their defaults before a test spawns anything.
 */
#include "game/foundation/settings/settings_commands.h"

#include "game/garage/config/garage_config.h"
#include "game/garage/customization/customization_manager.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/sdk_agents/custom_plugin_agent.h"
#include "game/ui/controls/switch_button.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

TEST(SetLevelName, ShowsTheNumberAndModeOrElseTheName) {
    // The first element is spelled std::pair because it alone fixes the list's type; the braced
    // ones after it only convert to that type.
    for (const auto& [level, shown] : {std::pair("level12", "12 | Template"),
                                       {"level07", "7 | Template"},
                                       {"downtown", "downtown"},
                                       {"level", "level"},
                                       {"levellevel3", "3 | Template"}}) {
        // What remains without the word "level" is read as a number, so "level07" gives 7 without
        // its zero and "levellevel3" gives 3. A bare "level" leaves no number and is shown as it
        // is, without the mode.
        EXPECT_EQ(SetLevelName::DisplayName(level, GameMode::Template), shown) << level;
    }
}

class SettingsLabelsTest : public GuiTest {
public:
    SettingsLabelsTest() { GameSettings::Instance().levelSettings = LevelSettings(); }
};

TEST_F(SettingsLabelsTest, AModeNameFollowsTheChoiceAndFallsBackOnTheModesOwnName) {
    Object& text = SpawnKit("Text", R"("components": {"SetGameModeName": {"displayNames": [
        {"gameMode": "Sandbox", "displayName": "FREE ROAM"}]}})");
    RunFrames();
    Label& label = *text.Get<Label>();
    EXPECT_EQ(label.Text(), "Template");
    // No frame runs between a choice and its check, so the label has to change within the
    // SetGameMode call itself.
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Sandbox);
    EXPECT_EQ(label.Text(), "FREE ROAM");
    // Tutorial has no entry in displayNames, so the mode's own name is shown.
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Tutorial);
    EXPECT_EQ(label.Text(), "Tutorial");
}

TEST_F(SettingsLabelsTest, AGarageVehicleShowsItsNameAndTierAndItsRatingOnlyBesideTheTuning) {
    GarageConfig& garage = GarageConfigDataManager::Instance().Config();
    garage.SetCurrentVehicleType(VehicleType::Car6);
    // Destroyed at once, before the card is spawned, so the card starts with no tuning beside it;
    // its name and tier must fill in regardless.
    CustomizationManagerBehaviour::Instance()->Owner().DestroyNow();
    Object& card =
        SpawnKit("Text", R"("components": {"SetGarageVehicleName": {"tier": "Tier", "ratingLabel": "Rating"}},
        "children": [{"name": "Tier", "include": "Prefabs/Gui/Text"}, {"name": "Rating", "include": "Prefabs/Gui/Text"}])");
    RunFrames();
    Label& tier = *card.FindChild("Tier")->Get<Label>();
    const SpriteFont& rating = *card.FindChild("Rating")->Get<SpriteFont>();
    EXPECT_EQ(card.Get<Label>()->Text(), VehicleUtils::GetVehicleAlias(VehicleType::Car6));
    EXPECT_EQ(tier.Text(), "T2");
    EXPECT_EQ(rating.text, "") << "no rating while the customization's tuning is not there";

    Spawn(R"({"components": {"CustomizationManagerBehaviour": {}}})");
    // The vehicle changes only after the manager is back, and this change alone must refresh name,
    // tier and rating without another frame.
    garage.SetCurrentVehicleType(VehicleType::Car12);
    EXPECT_EQ(card.Get<Label>()->Text(), VehicleUtils::GetVehicleAlias(VehicleType::Car12));
    EXPECT_EQ(tier.Text(), "T3");
    EXPECT_EQ(rating.text, std::to_string(VehicleUtils::GetVehicleRating(VehicleType::Car12)));
}

TEST_F(SettingsLabelsTest, AModeButtonOnTheFirstStartAlsoLaunches) {
    Object& button =
        SpawnKit("Button", R"("components": {"SetGameModeAndTryStartGameCommand": {"gameMode": "Sandbox"}})");
    // If the flag were already set, the last check would pass without the tap having launched
    // anything.
    ASSERT_FALSE(CustomPluginAgent::WasDirectLaunchExecuted());
    Tap(button);
    EXPECT_EQ(GameSettings::Instance().levelSettings.GetGameMode(), GameMode::Sandbox);
    EXPECT_TRUE(CustomPluginAgent::WasDirectLaunchExecuted());
}

TEST_F(SettingsLabelsTest, AHandSwitchStartsFromTheFirstAnnouncedHandAndThenFollowsTheChoicesQuietly) {
    Spawn(R"({"components": {"SteeringOptionsManager": {}}})");
    SteeringButtonsControll& controll =
        *Spawn(R"({"components": {"SteeringButtonsControll": {}}})").Get<SteeringButtonsControll>();
    Object& left = SpawnKit("Choice", R"("components": {"SetSteeringLayoutHandCommand": {"handValue": "Left"}})");
    SwitchButton& button = *left.Get<SwitchButton>();
    // Both counters start after the spawn, so they see just what the raised events cause.
    int inits = 0, reports = 0;
    button.Init.Subscribe(this, [&](SwitchButton&) { ++inits; });
    button.StateChange.Subscribe(this, [&](bool, SwitchButton&) { ++reports; });

    controll.SteeringHandSet.Raise(SteeringHand::Left);
    EXPECT_TRUE(button.State() && button.defaultState);
    EXPECT_EQ(inits, 1) << "the switch starts afresh from the announced hand";
    controll.SteeringHandSet.Raise(SteeringHand::Right);
    EXPECT_TRUE(button.State()) << "only the first announcement counts";

    controll.SteeringHandChanged.Raise(SteeringHand::Right);
    EXPECT_FALSE(button.State());
    controll.SteeringHandChanged.Raise(SteeringHand::Left);
    EXPECT_TRUE(button.State());
    // The state has changed three times by now, once by the announcement and twice by the choices,
    // and none of it was reported through StateChange.
    EXPECT_EQ(reports, 0);

    button.SetState(false);
    EXPECT_FALSE(button.State()) << "turning a switch off chooses nothing";
}

}  // namespace
}  // namespace game
