#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The engine plug-ins of the outside ad networks, as far as our adapters call them. On the desktop one simulated
// network stands behind all of them.

namespace platform {

/// What a network tells of one of its ads. Always in a later frame than the call that caused it.
enum class AdNews {
    loaded,
    failed,      ///< To load; the detail is the network's error text.
    showFailed,  ///< A show could not start; the detail is the error text.
    impression,  ///< The ad is on screen.
    clicked,
    closing,    ///< A full-screen ad is about to close.
    closed,     ///< It has closed.
    completed,  ///< A rewarded video has been watched to its end; `closed` follows.
    expired,    ///< A loaded ad has grown too old to show, and must be loaded again.
};

using AdListener = std::function<void(AdNews news, const std::string& detail)>;

/// The Audience Network's engine plug-in: interstitials and banner views, each known by a handle.
class IAudienceNetwork {
public:
    enum class BannerSize { height50, height90 };

    virtual ~IAudienceNetwork() = default;

    /// Makes the network serve test ads to a device.
    virtual void AddTestDevice(const std::string& deviceId) = 0;
    virtual std::string SdkBuildVersion() = 0;
    /// What the plug-in does before its rewarded-video classes are used.
    virtual void Prepare() = 0;

    /// A new interstitial for a placement; its news goes to `listener` until it is disposed.
    virtual int CreateInterstitial(const std::string& placement, AdListener listener) = 0;
    virtual int CreateBanner(const std::string& placement, BannerSize size, AdListener listener) = 0;
    virtual std::string PlacementId(int ad) = 0;
    /// Loaded or failed follows.
    virtual void Load(int ad) = 0;
    /// Shows a loaded interstitial.
    virtual void Show(int ad) = 0;
    /// Places a loaded banner across the screen with its top edge at the top.
    virtual void ShowBannerAtTop(int ad) = 0;
    /// The same with its top edge at an offset from the top, in layout units.
    virtual void ShowBannerAt(int ad, float offset) = 0;
    /// In layout units.
    virtual float BannerHeight(BannerSize size) = 0;
    virtual float PixelsToLayoutUnits(float pixels) = 0;
    /// Releases the ad and removes its view.
    virtual void Dispose(int ad) = 0;
};

/// ironSource's engine plug-in. It keeps one interstitial, one banner and a rewarded video that it loads by itself
/// and reports as available or not.
class IIronSource {
public:
    virtual ~IIronSource() = default;

    virtual void Init(const std::string& appKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetConsent(bool consent) = 0;
    /// `received` is told the name of the segment that the network puts the user in.
    virtual void SetSegment(const std::map<std::string, std::string>& custom,
                            std::function<void(const std::string&)> received) = 0;
    virtual void SetClientSideCallbacks(bool on) = 0;
    virtual void SetAdaptersDebug(bool on) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    /// Where the news of each format goes. A rewarded video's `loaded` and `failed` tell that it has become available
    /// or not; its `completed` carries the reward's name.
    virtual void SetListeners(AdListener interstitial, AdListener rewarded, AdListener banner) = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) = 0;
    virtual void LoadInterstitial() = 0;
    /// An empty placement is the default one.
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    /// A banner of the standard size at the bottom of the screen.
    virtual void LoadBanner() = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

/// MoPub's engine plug-in for Android: one ad of each format per ad unit id.
class IMoPub {
public:
    enum class BannerPosition { TopCenter, BottomCenter };

    virtual ~IMoPub() = default;

    /// `initialized` follows once the SDK is ready for requests.
    virtual void InitializeSdk(const std::string& adUnitId, std::function<void()> initialized) = 0;
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
    virtual void LoadPlugins(const std::string& bannerId, const std::string& interstitialId,
                             const std::string& rewardedId) = 0;
    /// Where the news of each format goes, whichever ad unit it concerns. A rewarded video's `completed` is the
    /// reward, `showFailed` a failure to play.
    virtual void SetListeners(AdListener banner, AdListener interstitial, AdListener rewarded) = 0;

    virtual void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;

    /// 99999 stands for an unknown latitude or longitude.
    virtual void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords,
                                      const std::string& userDataKeywords, double latitude, double longitude,
                                      const std::string& customerId) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData) = 0;

    /// Loads a banner; the app shows it once it has loaded.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
};

/// Vungle's engine plug-in: rewarded videos for the placements given at its start.
class IVungle {
public:
    /// How a played ad ended.
    struct FinishRecord {
        bool isCompletedView = false;
        double timeWatched = 0;  ///< Seconds.
        bool wasCallToActionClicked = false;
    };
    struct Callbacks {
        std::function<void()> initialized;
        std::function<void(const std::string& placement)> adStarted;
        std::function<void(const std::string& placement, const FinishRecord& record)> adFinished;
        std::function<void(const std::string& placement, bool playable)> adPlayable;
    };

    virtual ~IVungle() = default;

    /// Makes the object that receives the plug-in's callbacks.
    virtual void EnsureReceiver() = 0;
    /// Whether the player allows ads chosen for them. Told before `Init`, and again whenever it changes.
    virtual void UpdateConsentStatus(bool consent) = 0;
    virtual void Init(const std::string& appId, const std::vector<std::string>& placements) = 0;
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    virtual void LoadAd(const std::string& placement) = 0;
    virtual bool IsAdvertAvailable(const std::string& placement) = 0;
    virtual void PlayAd(const std::string& placement) = 0;
    /// Each handler added hears every line of the plug-in's log while logging is on.
    virtual void AddLogHandler(void (*handler)(const std::string& line)) = 0;
    virtual void SetLogEnable(bool enable) = 0;
};

/// The AdMob plug-in: one interstitial, one banner and one rewarded video at a time, each for an ad unit id.
class IAdMob {
public:
    enum class BannerPlacement { BottomLeft, BottomCenter, BottomRight, TopLeft, TopCenter, TopRight };

    virtual ~IAdMob() = default;

    /// Devices that are served test ads.
    virtual void SetTestDevices(const std::vector<std::string>& deviceIds) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetGdprConsent(bool consent) = 0;
    /// A banner's news is `loaded` once it is on screen, or `failed`. An interstitial's `closing` is its dismissal. A
    /// rewarded video's `completed` is the reward, with its type as the detail, and `closed` ends every show.
    virtual void SetListeners(AdListener banner, AdListener interstitial, AdListener rewarded) = 0;

    /// Requests a banner of the smart size; it shows as soon as it arrives.
    virtual void CreateSmartBanner(const std::string& unitId, BannerPlacement placement) = 0;
    virtual void DestroyBanner() = 0;
    virtual void RequestInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void RequestRewardedVideo(const std::string& unitId) = 0;
    virtual void ShowRewardedVideo() = 0;
};

/// AppLovin's Android plug-in: one interstitial, one banner and one rewarded video. Whatever happens to them comes as
/// the message `onAppLovinEventReceived` with one event word, to the object named as the listener.
class IAppLovin {
public:
    // The banner positions of `ShowAd`.
    static constexpr int kCenter = -10000, kLeft = -20000, kRight = -30000, kTop = -40000, kBottom = -50000;

    virtual ~IAppLovin() = default;

    /// Whether the player allows ads chosen for them. Told before `InitializeSdk`, and again whenever it changes.
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetVerboseLoggingOn(const std::string& on) = 0;
    virtual void SetUnityAdListener(const std::string& objectName) = 0;
    virtual std::string GetSdkVersion() = 0;
    virtual void PreloadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    /// Shows a banner at one of the position constants.
    virtual void ShowAd(int x, int y) = 0;
    virtual void HideAd() = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual void ShowRewardedInterstitial() = 0;
};

/// The Amazon Mobile Ads plug-in: one interstitial and one banner. A banner's `closed` is its dismissal by the player
/// and `closing` its collapse; an interstitial's `closed` is its dismissal.
class IAmazonAds {
public:
    virtual ~IAmazonAds() = default;

    virtual void Initialize(const std::string& appKey, bool logging, bool testing, bool geoLocation) = 0;
    virtual void SetListeners(AdListener banner, AdListener interstitial) = 0;
    virtual void LoadInterstitial(int timeoutMilliseconds) = 0;
    virtual void ShowInterstitial() = 0;
    /// A banner of the automatic size, centred at the top or the bottom.
    virtual void ShowBanner(bool atTop, int timeoutMilliseconds) = 0;
    /// Takes the banner off the screen.
    virtual void RemoveAds() = 0;
};

/// Leadbolt's AppTracker plug-in: ads by placement ("inapp", "video"), loaded to its cache and then shown.
class IAppTracker {
public:
    /// What it tells of a placement: `loaded` is on screen, `clicked` a click, `failed` a failure to load (`cached`)
    /// or to show, `closed` the end. `mediaFinished` ends a video's playback, watched to its end or not.
    enum class News { loaded, cached, failed, closed, mediaFinished };
    using Listener = std::function<void(const std::string& placement, News news, bool flag, const std::string& error)>;

    virtual ~IAppTracker() = default;

    virtual void StartSession(const std::string& apiKey, Listener listener) = 0;
    virtual void LoadModuleToCache(const std::string& placement) = 0;
    virtual void LoadModule(const std::string& placement) = 0;
};

/// The MdotM plug-in: interstitials loaded on request, and banners. It tells of no closed interstitial.
class IMdotM {
public:
    enum class News { adWillLeaveApplication, interstitialReceived, interstitialError, bannerError, bannerClicked };

    virtual ~IMdotM() = default;

    virtual void Init(const std::string& appKey, int refreshSeconds, bool testMode, bool caching,
                      std::function<void(News)> listener) = 0;
    virtual void RequestInterstitialAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    /// `size` and `location` are the plug-in's numbers.
    virtual void CreateBanner(int size, int location) = 0;
    virtual void DestroyBanner() = 0;
};

/// The AdBuddiz plug-in: full-screen ads that it loads by itself. A failed load comes as the message `failToLoadAd`,
/// with its cause, to the object "AdBuddizListener".
class IAdBuddiz {
public:
    virtual ~IAdBuddiz() = default;

    virtual void CacheAds() = 0;
    virtual void ShowAd() = 0;
    /// A short note at the foot of the screen.
    virtual void ShowToast(const std::string& text) = 0;
};

/// The Tapjoy kit: placements by name whose content it loads and shows, events and purchases it tracks, and the
/// network's currency.
class ITapjoy {
public:
    /// What the kit tells. Placement news names the placement's handle.
    struct Listener {
        std::function<void(bool connected)> connect;
        std::function<void(int placement)> requestSuccess;
        std::function<void(int placement, const std::string& error)> requestFailure;
        std::function<void(int placement)> contentReady;
        std::function<void(int placement)> contentShow;
        std::function<void(int placement)> contentDismiss;
        std::function<void()> videoStart;
        std::function<void(const std::string& message)> videoError;
        std::function<void()> videoComplete;
        std::function<void(const std::string& currency, int balance)> balance;
        std::function<void(const std::string& currency, int amount)> earned;
        std::function<void(bool succeeded, const std::string& detail)> spend;
    };

    virtual ~ITapjoy() = default;

    virtual void SetListener(Listener listener) = 0;
    virtual void Connect(const std::string& sdkKey) = 0;
    virtual bool IsConnected() = 0;
    virtual void SetGdprApplies(bool applies) = 0;
    virtual void SetDebugEnabled(bool on) = 0;
    virtual std::string Version() = 0;

    virtual int CreatePlacement(const std::string& name) = 0;
    virtual void RequestContent(int placement) = 0;
    virtual void ShowContent(int placement) = 0;
    virtual bool IsContentAvailable(int placement) = 0;
    virtual bool IsContentReady(int placement) = 0;
    virtual std::string PlacementName(int placement) = 0;

    virtual void TrackEvent(const std::string& name, long long value) = 0;
    virtual void TrackEvent(const std::string& category, const std::string& name, const std::string& parameter1,
                            const std::string& parameter2, long long value) = 0;
    virtual void TrackPurchaseInGooglePlayStore(const std::string& skuDetails, const std::string& purchaseData,
                                                const std::string& dataSignature, const std::string& campaignId) = 0;
    virtual void TrackPurchaseInAppleAppStore(const std::string& productId, const std::string& currencyCode,
                                              double price, const std::string& transactionId,
                                              const std::string& campaignId) = 0;
    virtual void GetCurrencyBalance() = 0;
    virtual void SpendCurrency(int amount) = 0;
};

/// The engine maker's ad network: placements that become ready by themselves once it has started.
class IKalderAds {
public:
    /// The values that a show's result callback gets; the network may send others.
    enum ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    virtual ~IKalderAds() = default;

    virtual void SetDebugMode(bool on) = 0;
    virtual bool IsSupported() = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    /// `result` is called once, later, with a `ShowResult`.
    virtual void Show(const std::string& placement, std::function<void(int result)> result) = 0;
    /// Privacy metadata, such as the category "gdpr" with "consent" set to "true".
    virtual void SetMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
    virtual std::string Version() = 0;
};

}  // namespace platform
