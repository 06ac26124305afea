/*
 * Keeps one game configuration for the run, and the mode configuration last picked from it.
 */
#include "game/session/config/game_config_data_manager.h"

namespace game {

GameConfigDataManager& GameConfigDataManager::Instance() {
    static RunLocal<GameConfigDataManager> instance;
    return *instance;
}

// The reference holds only while config keeps this object; another load replaces it.
GameConfig& GameConfigDataManager::LoadGameConfig() {
    config = LoadData<GameConfig>("GameConfig/GameConfig");
    if (!config) config = std::make_shared<GameConfig>();
    return *config;
}

std::shared_ptr<GameModeConfig> GameConfigDataManager::LoadGameModeConfig(GameMode mode) {
    if (!config) LoadGameConfig();
    return modeConfig = config->modeConfigs.GetOr(mode, modeConfig);
}

}  // namespace game
