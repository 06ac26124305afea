#pragma once

#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// AppLovin on Android: interstitials, banners at six places and rewarded videos that pay points. The network tells
/// what happened through one message with an event word. A video pays when its playback stops, whatever stopped it.
class AndroidAppLovinProvider : public Component,
                                public IProvider,
                                public IAdsProvider,
                                public IBannerProvider,
                                public IKillShowedAd,
                                public IVideoAds,
                                public ICachedInterstitial,
                                public ReportedVideoTracking,
                                public IInterstitialTracking,
                                public IConsent {
public:
    static constexpr const char* kTag = "AL";
    /// The object that the network's messages go to.
    static constexpr const char* kObjectName = "AppLovinProvider";

    /// `ids`: the SDK key. The network hears the player's consent before its key and its start.
    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }

    bool IsAdShowed() const override { return isAdShow; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string& variant) override { return ShowAd(variant); }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override { return hasCachedInterstitial; }

    bool IsBannerShowed() const override { return isBannerShow; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

    /// Ends the interstitial for the mediation; the network's own stays.
    void KillShowedAd() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override;
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    /// The network's message.
    void onAppLovinEventReceived(const std::string& word);

    int PointsForVideo() const { return pointsForVideo; }

    /// Kept until the start, which tells the network first.
    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    /// Told to the network at once once it has started.
    void ChangeConsent(bool changeConsent) override;

private:
    void AdWasHidden(const std::string& word);
    void AdWasClicked(const std::string& word);
    void AdDidFail(const std::string& word);
    void InterstitialLoadFailed(const std::string& word);
    void VideoAdDidFail(const std::string& word);
    void BannerDidLoad(const std::string& word);
    void InterestitalDidLoad(const std::string& word);
    void InterstitialDisplayed(const std::string& word);
    void VideoAdDidLoad(const std::string& word);
    void VideoAdLoadFailed(const std::string& word);
    void VideoPlaybackBegin(const std::string& word);
    void VideoPlaybackEnd(const std::string& word);
    static int CalculatePointsForVideo();

    bool started_ = false;
    bool consent_ = false;  ///< The player's advertising consent; without an answer, none.
    bool isAdShow = false;
    bool isBannerShow = false;
    int pointsForVideo = -1;  ///< Worked out at the first reward.
    bool hasCachedInterstitial = false;
    bool whileCachingInterstitial = false;
    bool videoForCoinShowed = false;
    bool whileCaching = false;
    bool isVideoAdCached = false;
};

/// The native messages of the iOS plug-in, as events.
class ApplovinManager : public Component {
public:
    Event<> interstitialLoadedEvent;
    Event<> interstitialLoadFailedEvent;
    Event<> interstitialDisplayedEvent;
    Event<> interstitialClickedEvent;
    Event<> videoLoadedEvent;
    Event<> videoLoadFailedEvent;
    Event<> videoDisplayedEvent;
    Event<> videoClickedEvent;
    Event<const std::string&> updatePluginVersionName;

    // Their texts mean nothing.
    void InterstitialLoaded(const std::string&) { interstitialLoadedEvent.Raise(); }
    void InterstitialLoadFailed(const std::string&) { interstitialLoadFailedEvent.Raise(); }
    void InterstitialDisplayed(const std::string&) { interstitialDisplayedEvent.Raise(); }
    void InterstitialClicked(const std::string&) { interstitialClickedEvent.Raise(); }
    void VideoLoaded(const std::string&) { videoLoadedEvent.Raise(); }
    void VideoLoadFailed(const std::string&) { videoLoadFailedEvent.Raise(); }
    void VideoDisplayed(const std::string&) { videoDisplayedEvent.Raise(); }
    void VideoClicked(const std::string&) { videoClickedEvent.Raise(); }
    void sdkVersion(const std::string& version) { updatePluginVersionName.Raise(version); }
};

/// The native calls of the iOS plug-in. They reach the network only on iOS; elsewhere they do nothing.
class ApplovinBinding {
public:
    static void Initialize(const std::string& key) { _ALInitialize(key); }
    static void LoadInterstitial() { _ALLoadInterstitial(); }
    static void ShowInterstitial() { _ALShowInterstitial(); }
    static void LoadVideo() { _ALLoadVideo(); }
    static void ShowVideo() { _ALShowVideo(); }
    static void SetUserConsent(bool consent) { _ALSetUserConsent(consent); }
    static void showSdkVersion() { _showSdkVersionApplovin(); }

private:
    static void _ALInitialize(const std::string& key);
    static void _ALLoadInterstitial();
    static void _ALShowInterstitial();
    static void _ALLoadVideo();
    static void _ALShowVideo();
    static void _ALSetUserConsent(bool consent);
    static void _showSdkVersionApplovin();
};

}  // namespace sdk
