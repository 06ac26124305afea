#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button_command.h"
#include "platform/core/ordered_map.h"

namespace game {

/// The online leaderboards, one for each difficulty. An id is the member's name.
enum class LeaderboardName { leaderboard_Normal, leaderboard_Kids, leaderboard_Fun, leaderboard_Baby };

/// A closed range of whole numbers.
struct IntConstrains {
    int min = 0;
    int max = 0;

    bool IsConstrained(int value) const { return min <= value && value <= max; }
};

/// Sends the player's totals to the platform's leaderboards and opens their screens. Only the difficulty chooses the
/// leaderboard: the mode, vehicle and level are taken to keep the calls alike.
class LeaderboardManager {
public:
    OrderedMap<GameDifficulty, LeaderboardName> difficultyLeaderboards{
        {GameDifficulty::Normal, LeaderboardName::leaderboard_Normal},
        {GameDifficulty::Kids, LeaderboardName::leaderboard_Kids},
        {GameDifficulty::Fun, LeaderboardName::leaderboard_Fun},
        {GameDifficulty::Baby, LeaderboardName::leaderboard_Baby}};

    static LeaderboardManager& Instance();

    void RegisterScore(GameMode mode, GameDifficulty difficulty, VehicleType carType, std::string_view levelName,
                       int score);
    /// A difficulty without a leaderboard has the one of `Normal`.
    std::string CreateLeaderboardID(GameDifficulty difficulty, VehicleType vehicleType) const;
    std::string CreateLeaderboardID(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType,
                                    std::string_view levelName) const;
    /// That of the chosen difficulty.
    std::string GetCurrentLeaderboardID() const;

    /// The list of them all.
    void ShowLeaderboard();
    /// An empty id opens the list of them all.
    void ShowLeaderboard(const std::string& leaderboardID);
    void ShowLeaderboard(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType, std::string_view levelName);

    static std::string GetSectionName(std::string_view levelName, GameMode mode);
    static bool IsLeaderboardsAvailable();
};

/// Opens the list of all leaderboards.
class OpenLeaderbordsCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override { LeaderboardManager::Instance().ShowLeaderboard(); }
};

/// Opens the leaderboard of the chosen difficulty.
class OpenCurrentLeaderbordsCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

}  // namespace game
