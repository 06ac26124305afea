#include "game/menus/map/free_roam_button.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"
#include "sdk/facade/quorix.h"

namespace game {

namespace {

/// What crashes did before free roaming turned them off, until a level of another kind is loaded.
RunLocal<std::optional<bool>> crashesEndedGame;

void RestoreAfterFreeRoam() {
    const LevelSettings& loaded = GameSettings::Instance().loadedLevelSettings;
    if (!crashesEndedGame->has_value() ||
        (loaded.LevelName() == FreeRoamButton::kLevelName && loaded.GetGameMode() == GameMode::Sandbox)) {
        return;
    }
    GameConfigDataManager::Instance().config->endGameAtCrash = **crashesEndedGame;
    crashesEndedGame->reset();
}

void WatchLevelLoads() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelPreload.Unsubscribe(&RestoreAfterFreeRoam);
        session->LevelPreload.Subscribe(&RestoreAfterFreeRoam);
    }
}

}  // namespace

void FreeRoamButton::HandlePressed(Button&) {
    sdk::Quorix::LogEvent("FREEROAM_LAUNCHED");
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetLevelName(std::string(kLevelName));
    level.SetGameMode(GameMode::Sandbox);
    level.SetGameDifficulty(GameDifficulty::Normal);
    level.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    GameConfig& config = *GameConfigDataManager::Instance().config;
    // Only for this drive: the next level of another kind gets the rule back.
    if (!crashesEndedGame->has_value()) *crashesEndedGame = config.endGameAtCrash;
    GameManager::InstanceInit->Unsubscribe(&WatchLevelLoads);
    GameManager::InstanceInit->Subscribe(&WatchLevelLoads);
    WatchLevelLoads();
    config.endGameAtCrash = false;
    config.scoringMode = ScoringMode::DefaultTime;
    config.timeSettings->timeFlow = TimeFlow::Increase;
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(FreeRoamButton, ButtonCommand) {}

}  // namespace game
