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
    virtual void Init(const std::string& appId, const std::vector<std::string>& placements) = 0;
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    virtual void LoadAd(const std::string& placement) = 0;
    virtual bool IsAdvertAvailable(const std::string& placement) = 0;
    virtual void PlayAd(const std::string& placement) = 0;
    /// Each handler added hears every line of the plug-in's log while logging is on.
    virtual void AddLogHandler(void (*handler)(const std::string& line)) = 0;
    virtual void SetLogEnable(bool enable) = 0;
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
