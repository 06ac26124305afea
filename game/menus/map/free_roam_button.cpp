#include "game/menus/map/free_roam_button.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_loader.h"

namespace game {

void FreeRoamButton::HandlePressed(Button&) {
    LevelSettings& level = GameSettings::Instance().levelSettings;
    level.SetLevelName(std::string(kLevelName));
    level.SetGameMode(GameMode::Sandbox);
    level.SetGameDifficulty(GameDifficulty::Normal);
    level.SetVehicleType(GarageConfigDataManager::Instance().Config().CurrentVehicleType());
    GameConfig& config = *GameConfigDataManager::Instance().config;
    config.endGameAtCrash = false;
    config.scoringMode = ScoringMode::DefaultTime;
    config.timeSettings->timeFlow = TimeFlow::Increase;
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(KalderSceneManager::GameSceneName());
}

REGISTER(FreeRoamButton, ButtonCommand) {}

}  // namespace game
