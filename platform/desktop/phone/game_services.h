#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/game_services.h"

namespace platform::desktop {

/// The phone's game services. The phone holds one account, which signs in without asking; tests and play scripts can
/// take it away or make the service fail.
class SimulatedGameServices final : public IGameServices {
public:
    /// The simulation's own instance, for tests to script.
    static SimulatedGameServices& Instance();

    // ---- What a test may change

    /// The name of the phone's account; empty makes every sign-in fail.
    std::string accountName = "Driver";
    /// The service's id of that account.
    std::string accountId = "g07734512";
    /// Makes each saved-game request fail with this status.
    std::optional<SavedGameStatus> savedGameFailure;
    /// Makes a deletion that has been opened fail at the service.
    bool deleteFails = false;
    /// Signs out as the player would inside one of the service's screens.
    void SignOutInsideScreen() { signedIn_ = false; }

    // ---- What a test may read

    std::optional<int64_t> BestScore(const std::string& leaderboardId) const;
    /// Steps for increments, or 100 once unlocked.
    double Progress(const std::string& achievementId) const;
    std::optional<std::vector<uint8_t>> SavedData(const std::string& fileName) const;
    const std::vector<uint8_t>& Cover(const std::string& fileName) const;

    // ---- The service

    void Configure(bool savedGames, bool debugLog) override;
    void Authenticate(Done done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void SignOut() override;
    std::string DisplayName() const override { return signedIn_ ? accountName : ""; }
    std::string PlayerId() const override { return signedIn_ ? accountId : ""; }

    void ReportScore(int64_t score, const std::string& leaderboardId, Done done) override;
    void ShowLeaderboards() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void ShowAchievements() override;
    void ReportProgress(const std::string& achievementId, double percent, Done done) override;
    void Increment(const std::string& achievementId, int steps, Done done) override;

    void FetchAllSavedGames(std::function<void(SavedGameStatus, std::vector<SavedGame>)> done) override;
    void Open(const std::string& fileName, std::function<void(SavedGameStatus, SavedGame)> done) override;
    void Read(const SavedGame& game, std::function<void(SavedGameStatus, std::vector<uint8_t>)> done) override;
    void Commit(const SavedGame& game, const std::string& description, const std::vector<uint8_t>& cover,
                const std::vector<uint8_t>& data, std::function<void(SavedGameStatus, SavedGame)> done) override;
    void Delete(const SavedGame& game, std::function<void(SavedGameStatus)> done) override;
    void ShowSelectUI(const std::string& title, int maxShown,
                      std::function<void(std::optional<SavedGame>)> done) override;

private:
    struct StoredGame {
        SavedGame info;
        std::vector<uint8_t> data;
        std::vector<uint8_t> cover;
    };

    /// The status of a saved-game request, which needs a signed-in player and a client that has saved games.
    SavedGameStatus SavedGameAccess() const;
    void ShowScreen(std::string title, std::string text);

    bool savedGames_ = false;
    bool signedIn_ = false;
    std::map<std::string, int64_t> scores_;
    std::map<std::string, double> progress_;
    std::map<std::string, StoredGame> games_;
};

}  // namespace platform::desktop
