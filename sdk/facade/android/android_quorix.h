#pragma once

#include "sdk/facade/platform_quorix.h"

namespace sdk {

class AndroidSharingProvider;
class IFacebookProvider;
class IGameCenterProvider;

/// The platform manager on a device.
class AndroidQuorix : public PlatformQuorix {
    using Text = const std::string&;

public:
    /// The consent window of a first start is pending, so the game services must not sign in yet.
    static inline RunLocal<bool> IsWaitingForConsent;

    /// With an incomplete local configuration it asks the app to quit, and starts nothing.
    void Initialize() override;
    void BlockBackFromBackground() override { backgroundQXSemafor_.Block(); }

    /// The keys that the local configuration gives for "FB" or "GA". Any other tag is a fault.
    const StringList& GetProviderKeys(Text prov) const;
    /// The native side's message that a link has opened the app.
    void AfterDeepLink(Text link) { OnOpenUrl(link); }

    // ---- Game services and cloud saves

    void GameCenterLogIn() override;
    void GameCenterLogOut() override;
    bool GameCenterIsSignedIn() override;
    bool IsSocialGamingSignedIn() override;
    std::string GetGameCenterPlayerName() override;
    void ShowLeaderboard(Text leaderboardId, LeaderboardTimeScope timeScope) override;
    void ShowLeaderboards(LeaderboardTimeScope timeScope) override;
    void ReportScore(int score, Text leaderboardId) override;
    void GetWorldRank(Text leaderboard) override;
    void GetLeaderboardBestScore(Text leaderboardId, LeaderboardTimeScope timeScope) override;
    void ShowAchievements() override;
    bool IsAchievementReached(Text achievementId) override;
    void ReportAchievement(Text achievementId, float percent) override;
    void ReportAchievementStep(Text achievementId, int step) override;
    void ResetAchievements() override;
    void CheckCloudSaves() override;
    void ShowSelectUI() override;
    void SaveGame(Text fileName, const Bytes& data) override;
    void SaveGame(Text fileName, const Bytes& data, const Bytes& cover) override;
    void LoadGameData(Text fileName) override;
    void DeleteGame(Text fileName) override;

    // ---- Facebook

    bool IsFacebookInitialized() override;
    void FacebookLogin() override;
    void FacebookLogout() override;
    bool IsFacebookLoggedIn() override;
    std::string FacebookUserId() override;
    std::string FacebookAccessToken() override;
    void GetFacebookUserName() override;
    void FacebookInvite(Text subject, Text message, Text link) override;
    void FacebookInvite(Text subject, Text message, Text link, SharedStringList toUsers) override;
    void FacebookShare(Text subject, Text link, Text picture, Text message) override;
    void FacebookGraphRequest(Text path, FacebookCallback done) override;
    void FacebookGraphRequest(Text path, HTTPMethod method, FacebookCallback done) override;
    void FacebookGraphRequest(Text path, HTTPMethod method, const ValueMap& parameters, FacebookCallback done) override;
    void FacebookAppRequest(Text message, const StringList& to, Text data, Text title, const StringList& excludeIds,
                            int maxRecipents, FacebookCallback done) override;

    // ---- Analytics

    void LogEvent(Text eventName, const std::optional<StringMap>& parameters) override;
    void LogGAEvent(const StringList& parameters) override;
    void LogGAEventWithValue(const StringList& parameters, float value) override;
    void LogGAProgressionEvent(GAProgressionStatus status, Text progression1, Text progression2, Text progression3,
                               std::optional<int> score) override;
    void LogGAResourcessEvent(GAResourceFlowType flowType, Text currency, int amount, Text itemType,
                              Text itemId) override;
    void LogGABusinessEvent(Text currency, int amount, Text itemType, Text itemId, Text cartType,
                            Text receipt) override;
    void LogGABusinessEventAndroid(Text currency, int amount, Text itemType, Text itemId, Text cartType, Text receipt,
                                   Text signature) override;
    void SetGADimension1(GADimensionDef1 value) override;
    void SetGADimension2(GADimensionDef2 value) override;
    void SetGADimension3(GADimensionDef3 value) override;

    // ---- The device, the store and sharing

    bool IsOpenGL2Enabled() override;
    QXDeviceType GetDeviceType() override;
    std::string GetDeviceTypeString() override;
    bool AppIsInstalled(Text appId) override;
    void CheckThatAppsAreInstalled(const StringList& appIds) override;
    void SetPushNotificationAlert(bool enable) override;

    using PlatformQuorix::DisplayAppInStore;
    void DisplayAppInStore(Text appId) override;
    void DisplayAppInStore(Text appId, Text campaignId, Text affiliateId) override;
    /// The store has no page with a banner, so nothing opens; the next resume is still taken as the store's return.
    void DisplayAppInStore(Text appId, Text banner) override;
    /// The review page is the store page.
    void DisplayAppReviewPage(Text appId) override;
    std::string GetAppLink() override;
    void OpenWebView(Text url) override;

    using PlatformQuorix::OpenSharePanel;
    void OpenSharePanel(const StringList& items) override;
    void OpenSharePanel(const StringList& items, Text mailTitle) override;
    void OpenSharePanel(const StringList& items, Vector2 position) override;
    void OpenSharePanel(const StringList& items, Text mailTitle, Vector2 position) override;
    void OpenSharePanel(Text message, TexturePtr texture, Text mailTitle) override;
    bool IsWhatsAppAvailable() override;
    void SendWhatsAppMessage(Text message) override;

private:
    void InitUtilityProviders() override;
    void InitAdProviders() override;
    bool TryShowAd(const AdPtr& ad) override;
    bool TryShowMoreGames(const AdPtr& ad) override;
    void ScheduleLocalNotif(Text message, double seconds, const std::optional<AnyMap>& parameters) override;
    void ClearLocalNotifs() override;
    void OnAppPauseChanged(bool pause) override;

    /// The house ads and the placeholder that stands for "no ad this time".
    void InitOwnAdProviders();
    /// With n registered alternatives, the entry and each of them are equally likely. True when an alternative won.
    bool CheckAlternativeAdVersion(const AdPtr& ad, AdPtr& alternative);
    /// The registered adapter of a tag, if it is switched on and shows interstitials.
    Ref<IAdsProvider> EnabledAdsProvider(const std::string& tag);

    bool InitPlist();
    bool ParsePlist(const std::optional<StringMap>& table);
    void InitFacebook();
    void InitGameCenter();
    void OnXmlIsReady();
    void LoginGCAfterConsent();
    void FacebookDeepLinkCallback(const std::optional<std::string>& url);
    /// Game services never open over an ad.
    bool IsShowingLeaderboardPossible() const;
    /// Hides the banner when the answer is true.
    bool MakeWayForGameCenter();
    Routine SendInstalledApps(StringList appIds);

    OrderedMap<std::string, StringList> providerKey_;
    Ref<IFacebookProvider> facebook_;
    Ref<IGameCenterProvider> gameCenter_;
    Ref<AndroidSharingProvider> sharing_;
    /// Counts the returns to come that the SDK itself has caused.
    QXSemafor backgroundQXSemafor_;
    std::optional<int> lastNotificationId_;
};

}  // namespace sdk
