#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/services/game_services.h"
#include "sdk/social/social_contracts.h"

namespace sdk {

/// Sign-in, leaderboards, achievements and saved games on the phone's game services. Leaderboards and achievements are
/// named by tags; the service's id of a tag is the local parameter of that name.
class AndroidGameCenterProvider : public Component, public IGameCenterProvider {
    using Text = const std::string&;

public:
    /// Saved games are switched on by the parameter "QX_USE_CLOUD_SAVE"; set by `Initialize`, never cleared.
    static inline RunLocal<bool> IsCloudSaveEnabled;

    void Initialize(Ref<Object> parent) override;
    void Initialize() { Initialize(nullptr); }

    void LogIn() override;
    /// Does nothing while nobody is signed in.
    void LogOut() override;
    bool IsSignedIn() override;
    std::string GetGameCenterID() override { return GetGameCenterPlayerName(); }
    std::string GetGameCenterPlayerName() override;

    /// The score of an unmapped tag goes to the empty id.
    void ReportScore(int score, Text leaderboardId) override;
    /// Signed out, these sign in first and show the screen once that has succeeded.
    void ShowLeaderboards(LeaderboardTimeScope timeScope) override;
    void ShowLeaderboard(Text leaderboardID, LeaderboardTimeScope timeScope) override;
    void ShowAchievements() override;
    /// The service gives no ranks or best scores here: these only log.
    void GetWorldRank(Text leaderboard) override;
    void GetLeaderboardBestScore(Text leaderboardId, LeaderboardTimeScope timeScope) override;
    bool IsAchievementReached(Text achievementId) override;
    void ResetAchievements() override;

    /// 100 unlocks; anything else adds the percent, truncated, as steps.
    void ReportAchievement(Text achevemenetId, float percent) override;
    void ReportAchievement(Text achievementID, int step) override;

    void CheckCloudSaves() override;
    void ShowSelectUI() override;
    void SaveGame(Text fileName, const Bytes& data) override;
    /// `texture` holds the PNG bytes of the cover image.
    void SaveGame(Text fileName, const Bytes& data, const Bytes& texture) override;
    void LoadGameData(Text fileName) override;
    /// The outcome comes by the service's answer to the deletion itself.
    void DeleteSaveGame(Text fileName) override;
    /// The bottom of the screen, as wide as it is, in a 1024 by 700 picture: a saved game's cover or a shared picture.
    static TexturePtr getScreenshot();

    // Rank answers, which the service here never gives.
    void OnGetWorldRankSucesfull(Text score, Text leaderboard);
    void OnGetBestRankSuccess(Text score, Text leaderboard);
    void OnGetWorldRankFail() { GetWorldRankFailEvent.Raise(); }
    void OnGetBestRankFail() { GetBestRankFailEvent.Raise(); }

private:
    /// The screens that wait for the next successful sign-in, one entry per request.
    enum class WaitingScreen { Leaderboards, Leaderboard, Achievements };

    void OnApplicationPause(bool paused) override;

    static platform::IGameServices& Services();
    static std::optional<std::string> TryGetLeaderboard(Text tag);
    static std::optional<std::string> TryGetAchievement(Text tag);
    /// Stores the outcome and raises its event on the main thread.
    void OnSignedIn(bool success);
    void OnSignedOut();
    /// Leaves the app for one of the service's screens.
    void OpenScreen();
    /// Signs in and shows `screen` after a success.
    void WaitForSignIn(WaitingScreen screen);
    void ShowWaitingScreens();
    void SaveGame(Text fileName, const Bytes& data, const std::optional<Bytes>& texture);
    /// Commits one save's own data and cover to the opened saved game.
    void SaveGame(const platform::SavedGame& savedGame, const Bytes& data, const Bytes& texture);
    Routine CheckSignedInAfterResume();

    bool shouldCheckIfUserIsLoggedIn = false;
    LeaderboardTimeScope _tempTimeScope = LeaderboardTimeScope::all;
    std::string _tempLeaderboardID;
    std::vector<WaitingScreen> waitingScreens_;
};

}  // namespace sdk
