#pragma once

#include <bitset>

#include "sdk/ads/ad_sequence.h"
#include "sdk/ads/qx_ad_semafor.h"
#include "sdk/facade/i_platform_quorix.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "sdk/foundation/small_types.h"
#include "sdk/social/qx_game_notif.h"

namespace sdk {

class ConsentManager;
class ICrossPromo;
class IInteractiveIcons;
class QXAdTracker;
class QXBannersMechanism;
class QXFreePointsEarning;

/// What the platform managers share. It builds the SDK's parts, decides when the SDK is ready, turns each remote
/// configuration into behaviour, decides whether an ad may show and walks its sequence.
///
/// The class is spread over the files platform_quorix_*.cpp, one for each heading below. The operations that the game
/// calls are described in quorix_operations.def.
class PlatformQuorix : public Component, public IPlatformQuorix, public IMediationHost {
public:
    /// Absent until `Initialize`.
    static Ref<PlatformQuorix> Instance();
    /// Null when there is no instance.
    static const StringMap* GetLocalParameters();

    /// The entries shown last, for the trackers. Never null: without a manager, a mediator or an entry, an entry
    /// named "Empty" stands for none. Before its first interstitial the manager's own entry has an empty name.
    static AdPtr LastAd();
    static AdPtr LastBanner();
    static AdPtr LastVideo();
    /// Starts one provider of the table early, once an answer on advertising consent is stored.
    static void TryManualInitProvider(const std::string& providerTag);

    // The facade passes on neither of these.
    Event<> DeleteCloudSuccessEvent;
    Event<> DeleteCloudFailEvent;

    /// A platform manager sets `localParameters_` and then calls this.
    void Initialize() override;
    void IsInitialized() override;
    const StringMap* LocalParameters() override { return localParameters_ ? &*localParameters_ : nullptr; }
    const StringMap* GetRemoteParameters() override;

#define QUORIX_OPERATION(Result, Name, parameters, arguments) Result Name parameters override;
#define PLATFORM_OPERATION(Result, Name, parameters, arguments) Result Name parameters override = 0;
#include "sdk/facade/quorix_operations.def"

    void ShowAdWithVariant(const std::string& adVariant, bool alwaysShow) override;
    void ShowVideoForCoin(const std::string& variant, bool ignoreBlockAllAds,
                          const std::optional<std::string>& placement) override;
    bool displayGameCenterIcon() override;
    bool DoIHaveNewestVersion() override;
    QXGameState GetGameState() override { return gameState_; }
    void CopyToClipboard(const std::string& text) override;
    std::string PasteFromClipboard() override;
    virtual bool IsSocialGamingSignedIn() = 0;

    // ---- The mediation

    /// Makes the adapter of a provider-table row, starts it and registers it under its tags. Absent when the row is
    /// blocked, unknown, taken already, disabled or left to an outside mediator.
    Ref<IProvider> InitProvider(const std::string& providerTag, const QXProvider& providerData) override;
    bool IsShowingBannerPossible() override;
    /// Whether an ad of a kind may show now. `isVariant` has no effect.
    bool IsShowingAdsPossible(QXFunctionality functionality, bool isMoreGames, bool isVariant = false,
                              bool alwaysShow = false, bool ignoreBlockAllAds = false);
    /// The sequence of an interstitial variant; the standard one serves those that have none.
    AdSequencePtr GetVariant(const std::string& adVariant);

    // What the adapters report back.
    void EndOfAd();
    void AdFail();
    void EndOfMoreGames();
    /// The banner may show again before the game hears of the reward.
    void OnVideoWatchedSuccess(int points);
    void OnVideoWatchingCancelled();
    void OnFailWhileWathchingVideo();

    /// Keys whose name ends in "___" and a country count only for that country, and win over the plain key.
    static bool TryParseSequenceName(const std::string& unparsedSequenceName, std::string& parsedSequenceName,
                                     std::set<std::string, std::less<>>& localizedSequenceNames,
                                     std::string_view country);

    /// Tell the game to ignore touches while a tester's screen is open, and to take them again. They do not nest.
    static void DisableTouchesforTesterGUI();
    static void EnableTouchesforTesterGUI();

#define QUORIX_RELAY(Handler, event, parameters, arguments) \
    void Handler parameters { event.Raise arguments; }
#include "sdk/facade/platform_quorix_relays.def"

    /// Also queues the push for `QXPushes`. `type` is like "YAMP_START".
    void OnReceivePushWithParams(const std::string& text, const std::string& additionalData, const std::string& type);
    void OnPopupClickSA(AndroidDialogResult result);
    void OnMessageClickSA();
    /// For platforms that learn of a launch from a notification only when they ask; this one is told.
    void CheckLaunchAfterLocalNotification() {}
    void CheckLaunchAfterRemoteNotification() {}
    /// Once subscribed to the news that the list of the maker's installed apps has been updated, it tries the first
    /// house ad once.
    void ShowFirstCrossPromoWhenApplicationInfoIsReady();

protected:
    // ---- What each platform supplies

    /// Called once, during the start-up.
    virtual void InitUtilityProviders() = 0;
    /// Called when the SDK becomes ready and after every refresh: it adds only what is missing.
    virtual void InitAdProviders() = 0;

    /// A platform with local notifications overrides these two.
    virtual void ScheduleLocalNotif(const std::string& /*message*/, double /*seconds*/,
                                    const std::optional<AnyMap>& /*parameters*/) {}
    virtual void ClearLocalNotifs() {}

    /// An override does its own work first, and then calls this.
    virtual void OnAppPauseChanged(bool pause);

    // ---- What each platform shows. True when a provider has started to show the entry.

    virtual bool TryShowAd(const AdPtr& ad) = 0;
    virtual bool TryShowMoreGames(const AdPtr& ad) = 0;
    /// Asked last by the gate of interstitials, videos and more games.
    virtual bool IsShowingAdsPossibleByPlatform() { return true; }

    // ---- What the platforms use

    /// A component of a class that is known by its name, on a new object below the manager's. Absent when the build
    /// has no such class.
    Ref<Component> CreatePart(std::string objectName, std::string_view className);
    /// False, with a warning, for anything but an http or https address.
    static bool MayOpenPage(const std::string& url);
    /// Makes an adapter that the platform owns, registers it under `tags` and starts it without keys. Absent when
    /// the build has no such class.
    Ref<IProvider> CreateOwnProvider(std::string objectName, std::string_view className, const StringList& tags);
    /// For a return that the SDK did not cause itself.
    void OnBackFromBackground();
    void HideBannerIfShowed();
    /// An interstitial is on screen.
    bool IsInterstitialShown() const { return adShowed_.IsBlocked(); }
    bool AreAllAdsBlocked() const { return blockAllAds_; }
    /// Subscribes the three outcomes of the adapter's ads.
    void ListenToAds(IAdsProvider& provider);
    /// Subscribes the touch locks of an adapter that has them.
    void ListenToTouches(const Ref<IProvider>& provider);

    std::optional<StringMap> localParameters_;
    Ref<QXProvidersManager> providers_;
    Ref<QXBannersMechanism> bannersMechanism_;
    Ref<QXFreePointsEarning> freePoints_;
    Ref<ConsentManager> consentManager_;
    Ref<QXAdTracker> adTracker_;

private:
    /// A reminder that is repeated, from the game.
    struct DailyBonus {
        std::string message;
        DateTime firstDate;
        QXCalendarUnit repeat;
    };

    // ---- Start-up and readiness

    void CountThisStart();
    void StoreFirstStartDate();
    void InitNativeListeners();
    void InitRewardForCode();
    void InitInteractiveIcons();
    void StartRemoteConfig();
    void CreateConsoleIfMissing();
    void PrepareTesterGUI();
    void SetXmlWasRead();
    void StartReadySequence();
    void WaitBeforeCPInit();
    void OnQuorixIsReady();
    /// Calls `step` now, or once the cross-promotion has started. However often it is asked for meanwhile, it runs
    /// once.
    void AfterCrossPromoInit(void (PlatformQuorix::*step)());

    // ---- Configuration

    void GotNewRemoteConfig(const StringMap& /*config*/) {}
    void AllConfigXmlsInterpretation();
    void ConfigXmlReadFail();
    void UpdateConfiguration(const ValueMap& diff);
    void SetConfiguration();
    void SetMainParameters();
    void ReadCrossPromoParameters();
    void ReadDelays();
    void ReadLogSettings();
    void ReadFunctionalitySwitches();
    void LoadSequences(const StringMap& config);
    void OnConfigurationWasChanged() { ConfigurationWasChangedEvent->Raise(); }

    // ---- Providers

    void CreateMediation();
    void CreateFreePoints();
    void InitCrossPromoMechanism();
    bool CheckThatProviderIsDisabled(const Ref<IProvider>& provider, const QXProvider& providerData);
    StringList ProviderKeyValues(const QXProvider& providerData);
    bool ProviderConsent(const QXProvider& providerData) const;
    void ListenToTracking(const Ref<IProvider>& provider, const std::string& providerTag,
                          const QXProvider& providerData);
    void RegisterProvider(const Ref<IProvider>& provider, const QXProvider& providerData);
    void QuitAppWhenMissingPlistKey(const std::string& missingKey);
    void HandlePopupButtonClickEvent(const std::string& value);
    Routine WaitBeforeProviderIsInitialized(int activityId);
    Routine WaitBeforeActivityIsEnd(int activityId);
    void WaitForConsents();
    void ConsentsReady();
    void ExcludePlugins();
    void ExcludeProviderByDevice();
    void ExcludeProviders();
    void ExcludePlugins(std::string_view kind, std::string_view providerType);

    // ---- Interstitials

    void ShowInterstitial(const std::string& sequenceName, const std::string& analyticsVariant, bool alwaysShow);
    bool TryInvokeAd(const AdPtr& ad, bool cachedAd = false);
    bool IsAdCached(const AdPtr& ad);
    bool IsCacheAvaileable(const AdPtr& ad);
    void CacheAd(const AdPtr& ad);
    bool TryInvokeCachedAd(const AdPtr& ad);
    void TryShowCachedSaveAA();
    void TryShowFirstAd();
    bool IsSaveCrossPromoOn() const;
    void TrySaveSequence();
    void AlternateSaveNetworks();
    void CommonAdFailure();
    void LogShownInterstitial(const std::string& variant, const AdPtr& ad);

    // ---- Videos and more games

    bool TryInvokeMoreGames(const AdPtr& ad);
    void WaitForVideoConsent();
    void WaitForVideoConsentClose();
    void StopWaitingForVideoConsent();
    Routine WaitForVideoFail();
    Routine TryCacheUntilSuccess(std::string variant);
    void ShowVideoFromMediator(const std::string& variant, const std::optional<std::string>& placement);

    // ---- Cross-promotion and icons

    /// Heard when the configuration names the cross-promotion's stored one.
    void TryShowFirstCP();
    void TryShowFirstCrossPromo();
    void AfterInitCrossPromo();
    void LoadIconsList();
    bool IsIconsFunctionalityEnabled();
    bool CanUseIcons();
    bool CanRegisterIcon();

    // ---- The background

    void OnApplicationPause(bool paused) final { OnAppPauseChanged(paused); }
    void OnApplicationQuit() final { SetLocalNotifications(); }
    /// Seconds in the app, over all runs.
    float PlayTime() const { return sessionTime_ + Time::RealNow() - sessionStartTime_; }
    void AccumulateSessionTime();
    void RefreshConfigIfPossible();
    void RefreshCrossPromoAndIconsIfPossible();
    bool IsBackgroundAdDue() const;
    void HandleBackFromBackground();
    void AfterInitCPAndBeforeBackground();

    // ---- Local notifications

    void SetLocalNotifications();
    void ScheduleDailyBonus(const DailyBonus& bonus);
    void ClearLocalNotifications();
    void LoadNotificationsFromServer();
    void LoadNotificationTexts();
    Routine DownloadQueotes(std::string path);
    void LoadDefaultNotification();

    // The SDK's parts. The last two are absent from a build without them.
    std::optional<QXAdSemafor> interstitialSemafor_;
    Ref<ICrossPromo> crossPromo_;
    Ref<IInteractiveIcons> interactiveIcons_;

    // The sequences of the last configuration. Variants that a later one leaves out keep their last sequence.
    AdSequencePtr adSequence_, saveAdsSequence_, saveBannersSequence_, moreGamesSequence_;
    OrderedMap<std::string, AdSequencePtr> adSequences_;
    bool hasAdSequences_ = false;  ///< A configuration has made the table of variants, even an empty one.

    // The interstitial on screen, and the request that showed it.
    QXSemafor adShowed_{"adShowed"};
    AdPtr lastAd_;                       ///< Made with an empty name by `Initialize`.
    float lastTimeOfShowingAd_ = -1000;  ///< Real time.
    int failCounter_ = 0;                ///< Fallbacks tried since the request.
    bool isCachedAd_ = false;
    bool tryToShowFirstAd_ = true;

    // A rewarded video held while the consent window is open.
    std::string variantBeforeConsent_;
    std::optional<std::string> placementBeforeConsent_;
    bool consentReady_ = false;
    bool isWaitingForVideoConsent_ = false;

    // From the remote configuration.
    std::bitset<static_cast<size_t>(QXFunctionality::facebook) + 1> functionalityMatrix_;
    StringList blockedProviders_;
    float configRefreshDelay_ = 10;   ///< Minutes before a return from the background refreshes the configuration.
    float cpRefreshTime_ = 10;        ///< The same for the cross-promotion.
    float qxBackgroundDelayAd_ = 30;  ///< Seconds away before a return shows an ad.
    float autoCacheDelay_ = 1.5f;     ///< Seconds between two tries to cache a video.
    float timeOfLaunch_ = 30;         ///< Seconds without interactive icons in the very first run.

    // The run. Times are seconds of real time.
    bool isInitialized_ = false;
    bool isQXReady_ = false;
    bool firstFirstLaunch_ = false;  ///< The first run after installation.
    bool firstSession_ = true;       ///< The same, but it ends at a pause after some play.
    float sessionTime_ = 0;          ///< Play time up to the last pause, over all runs.
    float sessionStartTime_ = 0;     ///< When the app last came to the front.
    DateTime backgroundBeginTime_ = DateTime::UnixEpoch();
    std::string androidLang_;  ///< The device's country.
    QXGameState gameState_ = QXGameState::main_menu;
    bool inGameplay_ = false;
    bool backdoorSemafor_ = false;  ///< A tester's screen holds the touches.
    bool blockAllAds_ = false;
    /// What waits for the cross-promotion's start, in the order of asking.
    std::vector<void (PlatformQuorix::*)()> stepsAfterCrossPromoInit_;

    std::optional<DailyBonus> dailyBonus_;
    std::vector<QXGameNotif> gameNotifications_;
    /// The configured reminders, each with how long after leaving the app it shows.
    std::vector<QXPair<std::string, TimeSpan>> gameConfigNotifications_;
    std::vector<QXPush> pushesQueue_;
};

}  // namespace sdk
