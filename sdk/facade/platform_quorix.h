#pragma once

#include <bitset>

#include "sdk/facade/i_platform_quorix.h"
#include "sdk/foundation/small_types.h"
#include "sdk/social/qx_game_notif.h"

namespace sdk {

class ICrossPromo;
class IInteractiveIcons;

/// What the platform managers share. It builds the SDK's parts, decides when the SDK is ready, turns each remote
/// configuration into behaviour, decides whether an ad may show and walks its sequence.
///
/// The class is spread over the files platform_quorix_*.cpp, one for each heading below. The operations that the game
/// calls are described in quorix_operations.def.
class PlatformQuorix : public Component, public IPlatformQuorix {
public:
    /// Absent until `Initialize`.
    static Ref<PlatformQuorix> Instance();
    /// Null when there is no instance.
    static const StringMap* GetLocalParameters();

    /// Raised after every configuration, for the SDK's parts to read their parameters again.
    static inline StaticEvent<> ConfigurationWasChangedEvent;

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

    // ---- What the platforms use

    /// A component of a class that is known by its name, on a new object below the manager's. Absent when the build
    /// has no such class.
    Ref<Component> CreatePart(std::string objectName, std::string_view className);
    /// False, with a warning, for anything but an http or https address.
    static bool MayOpenPage(const std::string& url);
    /// For a return that the SDK did not cause itself.
    void OnBackFromBackground();

    std::optional<StringMap> localParameters_;

private:
    /// A reminder that is repeated, from the game.
    struct DailyBonus {
        std::string message;
        DateTime firstDate;
        QXCalendarUnit repeat;
    };

    // ---- Start-up and readiness

    void CountThisStart();
    void InitNativeListeners();
    void InitInteractiveIcons();
    void StartRemoteConfig();
    void CreateConsoleIfMissing();
    void PrepareTesterGUI();
    void SetXmlWasRead();
    void OnQuorixIsReady();
    /// Calls `step` now, or once the cross-promotion has started. However often it is asked for meanwhile, it runs
    /// once.
    void AfterCrossPromoInit(void (PlatformQuorix::*step)());

    // ---- Configuration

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

    // ---- Cross-promotion and icons

    void TryShowFirstCrossPromo();
    void AfterInitCrossPromo();
    void ApplyScreenAd();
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

    // ---- Local notifications

    void SetLocalNotifications();
    void ScheduleDailyBonus(const DailyBonus& bonus);
    void ClearLocalNotifications();
    void LoadNotificationsFromServer();
    void LoadNotificationTexts();
    Routine DownloadQueotes(std::string path);
    void LoadDefaultNotification();

    // The SDK's parts. The last two are absent from a build without them.
    Ref<ICrossPromo> crossPromo_;
    Ref<IInteractiveIcons> interactiveIcons_;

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
    bool wantsScreenAd_ = false;
    std::vector<void (PlatformQuorix::*)()> stepsAfterCrossPromoInit_;

    std::optional<DailyBonus> dailyBonus_;
    std::vector<QXGameNotif> gameNotifications_;
    /// The configured reminders, each with how long after leaving the app it shows.
    std::vector<QXPair<std::string, TimeSpan>> gameConfigNotifications_;
    std::vector<QXPush> pushesQueue_;
};

}  // namespace sdk
