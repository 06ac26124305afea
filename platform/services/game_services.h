#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// A saved game of the game services, as the service lists it.
struct SavedGame {
    std::string fileName;
    std::string description;
    int64_t lastModifiedMs = 0;  ///< Milliseconds since 1970-01-01.
    bool isOpen = false;         ///< Opened by name, so that it may be read, written or deleted.
};

/// How a saved-game request ended.
enum class SavedGameStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

/// The status's name, as the service writes it.
const char* StatusName(SavedGameStatus status);

/// The phone's game services: one signed-in player, leaderboards, achievements and saved games. Every answer comes
/// in a later frame.
class IGameServices {
public:
    using Done = std::function<void(bool success)>;

    virtual ~IGameServices() = default;

    /// Sets the client up. Saved games work only when asked for here.
    virtual void Configure(bool savedGames, bool debugLog) = 0;

    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;
    /// Empty while nobody is signed in.
    virtual std::string DisplayName() const = 0;
    /// The service's own id of the signed-in player; empty while nobody is signed in.
    virtual std::string PlayerId() const = 0;

    virtual void ReportScore(int64_t score, const std::string& leaderboardId, Done done) = 0;
    /// Each of these opens one of the service's own screens, which sends the app to the background.
    virtual void ShowLeaderboards() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    virtual void ShowAchievements() = 0;

    /// 100 unlocks the achievement.
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done) = 0;
    virtual void Increment(const std::string& achievementId, int steps, Done done) = 0;

    // ---- Saved games

    /// The list is empty unless the status is `Success`.
    virtual void FetchAllSavedGames(std::function<void(SavedGameStatus, std::vector<SavedGame>)> done) = 0;
    /// Opens, or creates, a saved game by name.
    virtual void Open(const std::string& fileName, std::function<void(SavedGameStatus, SavedGame)> done) = 0;
    virtual void Read(const SavedGame& game, std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) = 0;
    /// Writes an opened saved game, with its description and an optional PNG cover image.
    virtual void Commit(const SavedGame& game, const std::string& description, const std::vector<uint8_t>& cover,
                        const std::vector<uint8_t>& data, std::function<void(SavedGameStatus, SavedGame)> done) = 0;
    virtual void Delete(const SavedGame& game, std::function<void(SavedGameStatus)> done) = 0;
    /// The service's own picker; the answer is absent when the player chose nothing.
    virtual void ShowSelectUI(const std::string& title, int maxShown,
                              std::function<void(std::optional<SavedGame>)> done) = 0;
};

}  // namespace platform
