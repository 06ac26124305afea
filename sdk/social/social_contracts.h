#pragma once

#include "sdk/facade/quorix_types.h"

// What the Android platform manager needs of the social providers. It makes each by the name of its class, and does
// without one that the build does not have.

namespace sdk {

/// Sign-in, leaderboards, achievements and cloud saves. The class is `AndroidGameCenterProvider`.
class IGameCenterProvider {
public:
    virtual ~IGameCenterProvider() = default;

    /// Raised just before one of the service's screens sends the app to the background.
    Event<> FalseBackFromBackgroundEvent;

    Event<> LoginInGCSuccessfullEvent, LoginInGCFailEvent, SignOutEvent;

    Event<const std::string& /*score*/> GetWorldRankSucesfullEvent, GetBestRankSuccessEvent;
    Event<const std::string& /*score*/, const std::string& /*leaderboard*/> GetWorldRankWithLeaderboardKeyEvent,
        GetBestRankWithLeaderboardEvent;
    Event<> GetWorldRankFailEvent, GetBestRankFailEvent;

    Event<int /*saveCount*/> CheckCloudSuccessEvent;
    Event<const Bytes&> LoadCloudSuccessEvent;
    Event<const std::string& /*fileName*/> SelectCloudSuccessEvent;
    Event<> SaveCloudSuccessEvent, DeleteCloudSuccessEvent;
    Event<> CheckCloudFailEvent, LoadCloudFailEvent, SelectCloudFailEvent, SaveCloudFailEvent, DeleteCloudFailEvent;

    virtual void Initialize(Ref<Object> parent) = 0;

    virtual void LogIn() = 0;
    virtual void LogOut() = 0;
    virtual bool IsSignedIn() = 0;
    /// These two are empty while nobody is signed in.
    virtual std::string GetGameCenterID() = 0;
    virtual std::string GetGameCenterPlayerName() = 0;

    virtual void ShowLeaderboard(const std::string& leaderboardId, LeaderboardTimeScope timeScope) = 0;
    virtual void ShowLeaderboards(LeaderboardTimeScope timeScope) = 0;
    virtual void ReportScore(int score, const std::string& leaderboardId) = 0;
    virtual void GetWorldRank(const std::string& leaderboard) = 0;
    virtual void GetLeaderboardBestScore(const std::string& leaderboardId, LeaderboardTimeScope timeScope) = 0;

    virtual void ShowAchievements() = 0;
    virtual bool IsAchievementReached(const std::string& achievementId) = 0;
    virtual void ReportAchievement(const std::string& achievementId, float percent) = 0;
    virtual void ReportAchievement(const std::string& achievementId, int step) = 0;
    virtual void ResetAchievements() = 0;

    virtual void CheckCloudSaves() = 0;
    virtual void ShowSelectUI() = 0;
    virtual void SaveGame(const std::string& fileName, const Bytes& data) = 0;
    virtual void SaveGame(const std::string& fileName, const Bytes& data, const Bytes& cover) = 0;
    virtual void LoadGameData(const std::string& fileName) = 0;
    virtual void DeleteSaveGame(const std::string& fileName) = 0;
};

/// Login, sharing, requests and app events. The class is `FacebookProvider`, which is an `IProvider` too.
class IFacebookProvider {
public:
    virtual ~IFacebookProvider() = default;

    Event<> FacebookIsInitializedEvent;
    Event<const QXFacebookInfo&> FacebookLoginCompletedEvent;
    Event<const FacebookLoginResult&> FacebookLoginCompletedWithResultEvent;
    Event<> FacebookLoginFailEvent, FacebookLogoutEvent;
    Event<const std::string& /*userName*/> FacebookUserNameDownloadedEvent;
    Event<> FacebookInviteCompletedEvent, FacebookInviteFailEvent;
    Event<> FacebookShareCompletedEvent, FacebookShareFailEvent;
    Event<> FacebookAppRequestCompletedEvent, FacebookAppRequestFailEvent;

    virtual bool IsFacebookInitialized() = 0;
    /// Asks for the link that opened the app; the answer is absent when none did.
    virtual void GetAppLink(std::function<void(const std::optional<std::string>& url)> done) = 0;
    virtual void FacebookLogEvent(const std::string& eventName, const std::optional<StringMap>& parameters) = 0;

    virtual void FacebookLogin() = 0;
    virtual void FacebookLogout() = 0;
    virtual bool IsFacebookLoggedIn() = 0;
    virtual std::string FacebookUserId() = 0;
    virtual std::string FacebookAccessToken() = 0;
    virtual void GetFBUserName() = 0;

    virtual void FacebookInvite(const std::string& subject, const std::string& message, const std::string& link) = 0;
    /// Sends the invite to the ids in `toUsers` in batches, taking each batch out of the caller's list: after a
    /// cancel or a failure the list holds the ids not yet sent.
    virtual void FacebookInvite(const std::string& subject, const std::string& message, const std::string& link,
                                SharedStringList toUsers) = 0;
    virtual void FacebookShare(const std::string& subject, const std::string& link, const std::string& picture,
                               const std::string& message) = 0;
    virtual void FacebookGraphRequest(const std::string& path, HTTPMethod method, FacebookCallback done,
                                      const ValueMap& parameters) = 0;
    virtual void FacebookAppRequest(const std::string& message, const StringList& to, const std::string& data,
                                    const std::string& title, const StringList& excludeIds, int maxRecipents,
                                    FacebookCallback done) = 0;
};

}  // namespace sdk
