/*
 * Checks how settings are found and read: assets by folder, name and class, mode and level
 * configuration through its manager, and a race's difficulty through the chosen level. The first
 * test writes its own resource files, the second edits the loaded configuration in memory, and the
 * third takes its expected values from the settings asset itself.
 */
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/economy/wheel_of_fortune.h"
#include "game/races/levels/level_utils.h"
#include "game/session/config/game_config_data_manager.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using SettingsTest = EngineTest;

TEST_F(SettingsTest, AnAssetIsFoundWhereFolderAndNameMeetAndIsNoneWhenWrittenForAnotherClass) {
    // The wheel's folder has no slash of its own, so its file lies straight in the settings folder.
    WriteResource("Configuration/WheelOfFortuneSettings.json", R"({"ChancePrizes": [{"chance": 0.5}]})");
    const auto wheel = WheelOfFortuneSettings::LoadSettings();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->ChancePrizes.size(), 1u);

    WriteResource(
        "Configuration/Scenes/Places.json",
        R"({"fileName": "Places", "fileSubdirectory": "Scenes/", "useAsyncLoading": false, "menuSceneName": "lobby"})");
    // The file exists but holds another class's settings, so the load gives null and logs the
    // mismatch once instead of returning a half-filled object.
    EXPECT_FALSE(SettingsAsset::LoadSettingsResource<LevelUtilsSettings>("Places", "Scenes/"));
    EXPECT_EQ(CountLogged("The settings Configuration/Scenes/Places are not LevelUtilsSettings"), 1);
    const auto places = SettingsAsset::LoadSettingsResource<KalderSceneManagerSettings>("Places", "Scenes/");
    ASSERT_TRUE(places);
    EXPECT_EQ(places->menuSceneName, "lobby");
    EXPECT_EQ(places->fileSubdirectory, "Scenes/");
    // Folder and name are joined as they stand: without the slash the path ends in "ScenesPlaces",
    // where no file was written.
    EXPECT_FALSE(SettingsAsset::LoadSettingsResource<KalderSceneManagerSettings>("Places", "Scenes"));
    EXPECT_EQ(SettingsAsset::DirectoryPath(), "Assets/Resources/Configuration/");
}

TEST_F(SettingsTest, TheConfigurationAnswersForLevelsAndModesAndComesBackWhenTakenAway) {
    GameConfigDataManager& manager = GameConfigDataManager::Instance();
    const auto mode = std::make_shared<GameModeConfig>();
    // The map and the local pointer share one object, so the parameters set below are also seen
    // through the manager.
    const auto level = mode->levelsConfig["level03"] = std::make_shared<ModeLevelConfig>();
    // The same key holds different values in the two maps, which shows which of them an answer
    // came from.
    level->customParameters["reward"] = "text";
    level->customViewParameters["reward"] = Any(250);
    manager.config->modeConfigs[GameMode::Sandbox] = mode;

    // Asked directly a level answers from its text parameters; through its mode, from its typed ones.
    EXPECT_EQ(level->TryGetCustomParameter("reward"), "text");
    EXPECT_EQ(manager.config->TryGetCustomParameter(GameMode::Sandbox, "level03", "reward"), Any(250));

    EXPECT_EQ(manager.LoadGameModeConfig(GameMode::Sandbox), mode);
    // Taken away, the shipped configuration is read again.
    manager.config = nullptr;
    const auto reread = manager.LoadGameModeConfig(GameMode::Sandbox);
    ASSERT_TRUE(manager.config);
    EXPECT_NE(reread, mode);
    // The fallback is the old mode, which the line above has shown to differ, so a missing Sandbox
    // entry would fail here too.
    EXPECT_EQ(reread, manager.config->modeConfigs.GetOr(GameMode::Sandbox, mode));
}

TEST_F(SettingsTest, TheChosenLevelKnowsHowHardItsRaceIs) {
    const auto& races = SettingsAsset::RequireSettingsResource<LevelUtilsSettings>("LevelUtilsSettings", "Races/");
    // Calling back() on an empty list would be undefined, so the test stops here if there are no
    // races.
    ASSERT_FALSE(races->racesSettings.empty());
    const LevelUtilsSettings::RaceSettings& race = races->racesSettings.back();

    LevelSettings chosen;
    chosen.SetGameMode(race.mode);
    chosen.SetLevelName(race.name);
    EXPECT_EQ(chosen.RaceDifficulty(), race.difficulty);
    // A name that matches no race is no error and counts as Normal.
    chosen.SetLevelName("no race here");
    EXPECT_EQ(chosen.RaceDifficulty(), RaceDifficulty::Normal);
}

}  // namespace
}  // namespace game
