#pragma once

#include "game/foundation/settings/game_types.h"
#include "platform/engine.h"

namespace game {

/// What is to be played: a level, in a mode, at a difficulty, in a vehicle.
/// The events are raised once the value is stored, also when it has not changed.
class LevelSettings {
public:
    Event<GameplayType> GameplayTypeChanged;
    Event<GameMode> GameModeChanged;
    Event<VehicleType> VehicleTypeChanged;
    Event<GameDifficulty> GameDifficultyChanged;

    LevelSettings();

    const std::string& LevelName() const { return levelName_; }
    void SetLevelName(std::string name) { levelName_ = std::move(name); }

    /// The scenery that the level or the mode imposes, or else the one that was set.
    std::string SceneryName() const;
    void SetSceneryName(std::string name) { sceneryName_ = std::move(name); }

    GameplayType GetGameplayType() const { return gameplayType_; }
    void SetGameplayType(GameplayType type);

    GameMode GetGameMode() const { return gameMode_; }
    /// Also makes the mode's configuration the current one, for every `LevelSettings`.
    void SetGameMode(GameMode mode);
    bool IsModeSandbox() const { return gameMode_ == GameMode::Sandbox; }

    GameDifficulty GetGameDifficulty() const { return gameDifficulty_; }
    void SetGameDifficulty(GameDifficulty difficulty);

    /// The vehicle that the level or the mode imposes, or else the one that was set.
    VehicleType GetVehicleType() const;
    void SetVehicleType(VehicleType type);
    /// The tier of the vehicle that was set, even when another is imposed. `None` until one has been set.
    CarTier VehicleTier() const { return vehicleTier_; }

    /// How hard the race of this level and mode is; `Normal` when the level is no race.
    game::RaceDifficulty RaceDifficulty() const;

private:
    std::string levelName_ = "level01";
    std::string sceneryName_;
    GameplayType gameplayType_ = GameplayType::SinglePlayer;
    GameMode gameMode_ = GameMode::Template;
    GameDifficulty gameDifficulty_ = GameDifficulty::Normal;
    VehicleType vehicleType_ = VehicleType::Car0;
    CarTier vehicleTier_ = CarTier::None;
};

/// What the player has chosen to play and what was loaded last. Nothing here is saved.
class GameSettings {
public:
    static GameSettings& Instance();

    LevelSettings levelSettings;        ///< Menus edit it, and the next load reads it.
    LevelSettings loadedLevelSettings;  ///< Written by each load.
    int currentHint = 0;                ///< The loading-screen hint that was shown last.
    DateTime lastActive;                ///< When the game was last seen in the foreground.

    /// Takes the choice back to the level that was loaded last. Scenery and gameplay type stay as they are.
    void ResetLevelSettingsToLoaded();
};

}  // namespace game
