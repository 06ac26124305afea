#include "game/foundation/settings/settings_commands.h"

#include "game/sdk_agents/custom_plugin_agent.h"
#include "game/ui/widgets/label.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

TEST(SetLevelName, ShowsTheNumberAndModeOrElseTheName) {
    for (const auto& [level, shown] : {std::pair("level12", "12 | Template"),
                                       {"level07", "7 | Template"},
                                       {"downtown", "downtown"},
                                       {"level", "level"},
                                       {"levellevel3", "3 | Template"}}) {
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
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Sandbox);
    EXPECT_EQ(label.Text(), "FREE ROAM");
    GameSettings::Instance().levelSettings.SetGameMode(GameMode::Tutorial);
    EXPECT_EQ(label.Text(), "Tutorial");
}

TEST_F(SettingsLabelsTest, AModeButtonOnTheFirstStartAlsoLaunches) {
    Object& button =
        SpawnKit("Button", R"("components": {"SetGameModeAndTryStartGameCommand": {"gameMode": "Sandbox"}})");
    ASSERT_FALSE(CustomPluginAgent::WasDirectLaunchExecuted());
    Tap(button);
    EXPECT_EQ(GameSettings::Instance().levelSettings.GetGameMode(), GameMode::Sandbox);
    EXPECT_TRUE(CustomPluginAgent::WasDirectLaunchExecuted());
}

}  // namespace
}  // namespace game
