#pragma once

#include <optional>

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button_command.h"
#include "platform/core/simple_values.h"

namespace game {

enum class GameResult;

/// What travels with a challenge: the level, the opponent's vehicle and drive, and the seed.
struct MultiplayerData {
    std::string levelName;
    GameMode gameMode = static_cast<GameMode>(-1);
    std::optional<Bytes> additionalData;  ///< The opponent's ghost table.
    VehicleType enemyVehicle = VehicleType::Car0;
    int randomSeed = 0;

    /// `enemyVehicle`, ":", `randomSeed`.
    std::string GeneratePrimaryData() const;
    static bool TryParsePrimaryData(std::string_view value, std::string_view category, MultiplayerData& data);
    /// The mode's member name, "_", the level's name.
    static bool TryParseCategory(std::string_view category, GameMode& gameMode, std::string& levelName);
};

/// A level that a random match never picks.
struct IgnoredLevel {
    GameMode gameMode = GameMode::Template;
    std::string levelName;
};

/// What a random match leaves out.
struct YarvoAsyncMultiplayerData {
    static inline const std::vector<GameMode> ignoredGameModes{};
    static inline const std::vector<IgnoredLevel> ignoredLevels{};
};

/// The game's side of an asynchronous multiplayer service: a challenge is played against the opponent's drive as a
/// ghost, and the result goes back with the player's own drive. No service is connected to it here.
class YarvoAsyncMultiplayerManager : public Referable {
public:
    static inline StaticEvent<> MultiplayerInitializedEvent;

    MultiplayerData lastMatchData;
    int touchCounter = 0;

    static YarvoAsyncMultiplayerManager& Instance();
    /// At the game's start-up: follows the scene loads. It registers with no service.
    static void Init();
    static bool IsInitialized() { return false; }
    static bool IsMultiplayerAvailable() { return false; }
    static void StartMultiplayerGame();

    /// From the service: plays `category`'s level against the drive in `additionalData`. Refuses a challenge whose
    /// level is not one of its mode's or whose vehicle is no vehicle.
    void PlayChallenge(bool isChallenged, std::string primaryData, std::optional<Bytes> additionalData,
                       std::optional<float> score, std::string opponentName, std::string category, std::string avatar);
    void BackFromBattleScreen();
    void HandleDisableTouchesInGame();
    void HandleEnableTouchesInGame();
    void HandleYAMPInitializedEvent() { MultiplayerInitializedEvent->Raise(); }
    void HandleLoadSceneFinished(const std::string& sceneName);
    void HandleLoadSceneStarted(const std::string&) {}
    void HandleGameFinished();
    void reportAsyncMultiplayerScore(GameResult result);
    /// A mode and one of its levels, picked evenly from those not left out.
    static MultiplayerData SelectRandomMatchData();
    void reportAsyncMultiplayerScore(int score, const std::string& scoreText, const std::string& category,
                                     const std::string& primaryData, const std::optional<Bytes>& secondaryData);

private:
    static Routine PlayChallengeLater(std::string log);
    static Routine BackLater();
    void HandleInstanceInit();
    void HandleVehicleLoaded();
    /// Whether the match's level and vehicle are real ones; logs why not.
    bool IsPlayable(std::string_view avatar) const;

    std::string pendingAvatar_;  ///< The challenge's vehicle name, until its level loads.
};

/// Shows its object only in one multiplayer availability.
class ShowElementWithYarvoAsyncMultiplayerAvailable : public Component {
public:
    bool stateWithMultiplayer = true;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Apply();
};

class StartYarvoAsyncMultiplayerGameCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override { YarvoAsyncMultiplayerManager::StartMultiplayerGame(); }
};

}  // namespace game
