/*
 * Drives KalderSceneManager through scene changes and checks which scenes are loaded, which is
 * active and what the start and finish events name. The fixture writes empty scenes, fills the
 * config and loads "loading" before Initialize; both events write into one list, so that their
 * order shows. The last test loads no further scene and checks how the level settings combine the
 * player's choice with the config of the mode and the level.
 */
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/startup/routine_host.h"
#include "game/session/config/game_config_data_manager.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;

class SceneChanges : public EngineTest {
protected:
    SceneChanges() {
        for (const char* name : {"loading", "empty", "common", "menu", "menu_garage", "game", "game_moon"}) {
            WriteResource(fmt::format("Scenes/{}.json", name), R"({"objects": []})");
        }
        GameConfigDataManager::Instance().config = std::make_shared<GameConfig>();
        // "moon" is what makes "game_moon" the companion of "game".
        GameSettings::Instance().levelSettings.SetSceneryName("moon");
        Scenes::Load("loading");
        KalderSceneManager::Initialize();
        KalderSceneManager::LoadSceneStarted->Subscribe(
            this, [this](const std::string& name) { reports.push_back(">" + name); });
        KalderSceneManager::LoadSceneFinished->Subscribe(this,
                                                         [this](const std::string& name) { reports.push_back(name); });
    }

    // A failed wait leaves only this helper; the test that called it goes on.
    void GoTo(const char* name) {
        KalderSceneManager::LoadSceneStatic(name);
        ASSERT_TRUE(RunUntil([] { return !KalderSceneManager::IsLoading(); }));
    }

    std::vector<std::string> reports;
};

TEST_F(SceneChanges, APlaceBringsItsCompanionSceneAndReportsThatOne) {
    GoTo("game");
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("empty", "common", "game_moon", "game"));
    EXPECT_EQ(Scenes::ActiveName(), "game_moon");
    GoTo("menu");
    EXPECT_THAT(Scenes::LoadedNames(), ElementsAre("empty", "common", "menu_garage", "menu"));
    // The previous place answers to the name that was asked for, though its companion was the
    // active scene.
    EXPECT_TRUE(KalderSceneManager::PreviousSceneEquals("game"));
    EXPECT_THAT(reports, ElementsAre(">game", "game_moon", ">menu", "menu_garage"));
}

TEST_F(SceneChanges, ARequestDuringAChangeIsDropped) {
    KalderSceneManager::LoadSceneStatic("menu");
    // The change to the menu is still running, so this request is dropped and GoTo waits for the
    // menu instead.
    GoTo("game");
    EXPECT_THAT(reports, ElementsAre(">menu", "menu_garage"));
    EXPECT_EQ(CountLogged("Loading already in progress"), 1);
}

TEST_F(SceneChanges, TheRoutineHostOutlivesScenesButIsNeverMadeTwice) {
    const Ref<RoutineHost> host = RoutineHost::Instance();
    GoTo("menu");
    ASSERT_TRUE(host);
    host->Owner().DestroyNow();
    EXPECT_FALSE(RoutineHost::Instance());
}

TEST_F(SceneChanges, ALevelImposesItsSceneryAndVehicleOverTheModesAndThePlayers) {
    const auto mode = std::make_shared<GameModeConfig>();
    mode->sceneryName = "city";
    // The config and the test share this object, so the scenery set on it at the end takes effect
    // without choosing the level again.
    const auto level = mode->levelsConfig["bus"] = std::make_shared<ModeLevelConfig>();
    level->vehicleType = VehicleType::Car9;
    GameConfigDataManager::Instance().config->modeConfigs[GameMode::Sandbox] = mode;

    LevelSettings& chosen = GameSettings::Instance().levelSettings;
    chosen.SetGameMode(GameMode::Sandbox);
    chosen.SetVehicleType(VehicleType::Car2);
    EXPECT_EQ(chosen.GetVehicleType(), VehicleType::Car2);
    // From here the level's Car9 hides the player's Car2. The level names no scenery yet, so the
    // mode's "city" wins over "moon".
    chosen.SetLevelName("bus");
    EXPECT_EQ(chosen.GetVehicleType(), VehicleType::Car9);
    EXPECT_EQ(chosen.VehicleTier(), CarTier::T1);
    EXPECT_EQ(chosen.SceneryName(), "city");
    level->sceneryName = "depot";
    EXPECT_EQ(KalderSceneManager::GetScenerySceneName(), "game_depot");
}

}  // namespace
}  // namespace game
