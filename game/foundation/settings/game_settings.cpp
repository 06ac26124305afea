/*
 * Holds the choice of what to play and answers for the scenery and vehicle that the level really
 * gets. Those two are looked up by level name in the mode configuration, which all `LevelSettings`
 * share, and fall back to the stored values.
 */
#include "game/foundation/settings/game_settings.h"

#include "game/races/levels/level_utils.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {

LevelSettings::LevelSettings() { GameConfigDataManager::Instance().LoadGameModeConfig(gameMode_); }

std::string LevelSettings::SceneryName() const {
    const auto& mode = GameConfigDataManager::Instance().modeConfig;
    return mode ? mode->TryGetSceneryName(levelName_).value_or(sceneryName_) : sceneryName_;
}

VehicleType LevelSettings::GetVehicleType() const {
    // The configuration is that of the mode set last on any `LevelSettings`, which need not be
    // this one's mode.
    const auto& mode = GameConfigDataManager::Instance().modeConfig;
    return mode ? mode->TryGetVehicleType(levelName_).value_or(vehicleType_) : vehicleType_;
}

void LevelSettings::SetGameplayType(GameplayType type) {
    gameplayType_ = type;
    GameplayTypeChanged.Raise(type);
}

void LevelSettings::SetGameMode(GameMode mode) {
    gameMode_ = mode;
    // Loaded before the event, so listeners that ask for scenery or vehicle get the new mode's
    // answer.
    GameConfigDataManager::Instance().LoadGameModeConfig(mode);
    GameModeChanged.Raise(mode);
}

void LevelSettings::SetGameDifficulty(GameDifficulty difficulty) {
    gameDifficulty_ = difficulty;
    GameDifficultyChanged.Raise(difficulty);
}

void LevelSettings::SetVehicleType(VehicleType type) {
    vehicleType_ = type;
    vehicleTier_ = VehicleUtils::GetVehicleTier(type);
    VehicleTypeChanged.Raise(type);
}

RaceDifficulty LevelSettings::RaceDifficulty() const { return LevelUtils::GetRaceDifficulty(levelName_, gameMode_); }

GameSettings& GameSettings::Instance() {
    static RunLocal<GameSettings> instance;
    return *instance;
}

void GameSettings::ResetLevelSettingsToLoaded() {
    // The mode goes first: it makes the loaded mode's configuration current, and `GetVehicleType`
    // below looks the vehicle up in it. An imposed vehicle is thereby stored as the chosen one.
    levelSettings.SetGameMode(loadedLevelSettings.GetGameMode());
    levelSettings.SetGameDifficulty(loadedLevelSettings.GetGameDifficulty());
    levelSettings.SetLevelName(loadedLevelSettings.LevelName());
    levelSettings.SetVehicleType(loadedLevelSettings.GetVehicleType());
}

}  // namespace game
