#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// The Audience Network: interstitials for the default placement and for a sequence location, a bottom or top
/// banner that rotates after 31 seconds, and rewarded videos by placement. Interstitials and banners go through
/// the network's plug-in; rewarded videos through `QXFANBinding`, whose messages reach the handlers below.
class FANProvider : public Component,
                    public IProvider,
                    public IAdsProvider,
                    public ILocationAdsProvider,
                    public IBannerProvider,
                    public ICachedInterstitial,
                    public ITouchesDisablingPossible,
                    public ReportedInterstitialTracking,
                    public IVideoAds,
                    public ReportedVideoTracking,
                    public IVideoLocation {
public:
    static constexpr const char* kTag = "FB";

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return interstitialAd_.showing || interstitialAdCustom_.showing; }
    bool ShowAd(const std::string& variant) override;
    bool ShowAdWithLocation(const std::string& location) override;
    bool ShowMoreGames(const std::string& variant) override;
    bool ShowMoreGamesWithLocation(const std::string& location) override;
    void CacheInterstitial(const std::string& variant) override;
    /// Loads the location interstitial again, for the placement of the last location shown.
    void CacheInterstitial();
    bool IsInterstitialCached() override { return interstitialAd_.loaded; }

    bool IsBannerShowed() const override { return isBannerVisible_; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return IsVideoAvailable(videoId_); }
    void CacheVideo(const std::string& variant) override { CacheVideo(variant, videoId_); }
    void ShowVideoForCoin(const std::string& variant) override { ShowVideoForCoin(variant, videoId_); }
    bool IsVideoAvailable(const std::string& placement) override;
    void CacheVideo(const std::string& variant, const std::string& placement) override;
    void ShowVideoForCoin(const std::string& variant, const std::string& placement) override;

    // The binding's messages, each with the placement.
    void VideoDidLoad(const std::string& placement);
    void VideoDidComplete(const std::string& placement);
    void VideoDidClose(const std::string& placement);
    void VideoWillClose(const std::string& placement);
    void VideoDidFail(const std::string& placement);
    void VideoDidClick(const std::string& placement);
    void VideoWillLogImpression(const std::string& placement);

    /// Seconds after an interstitial load failure during which shows are refused.
    float InterstitialDelay() const { return interstitialDelay_; }
    float BannerDelay() const { return bannerDelay_; }

private:
    /// One interstitial object with its own load state, so that the default and the location interstitial never
    /// stand in for each other.
    struct Interstitial {
        int ad = 0;  ///< The plug-in's handle; 0 when there is none.
        bool caching = false;
        bool loaded = false;
        bool showing = false;
    };

    void SetUpInterstitial(Interstitial& slot, const std::string& placement);
    void Load(Interstitial& slot, const std::string* variant);
    bool InNoFillDelay() const;
    bool Show(Interstitial& slot, const std::string& variant);
    void HandleInterstitial(Interstitial* slot, platform::AdNews news, const std::string& error);
    void Dispose(Interstitial& slot);

    void SetUpBanner();
    void HandleBanner(int ad, platform::AdNews news, const std::string& error);
    void PlaceBanner();
    void TakeDownBanner();
    /// Ends the banner view that it was started for, when that view is still up after 31 seconds.
    Routine RefreshBanner(int bannerAd);

    void WaitBeforeAdFail();
    void WaitBeforeEndOfAd();
    void WaitBeforeHideBanner();
    void WaitBeforeFailBanner();
    void WaitBeforeWatchingSuccess();
    void WaitBeforeCancelWatching();
    void WaitBeforeFailWatching();

    bool isInitialized_ = false;
    std::string interstitialPlacementID_;
    std::string bannerPlacementID_;
    std::string videoId_;

    Interstitial interstitialAd_;
    Interstitial interstitialAdCustom_;  ///< For the placement of the last location shown.
    float lastNoFillInterestitial_ = 0;  ///< Real time.
    float interstitialDelay_ = 30;

    int bannerAd_ = 0;
    BannerPosition bannerPosition_ = BannerPosition::bottom_left;
    platform::IAudienceNetwork::BannerSize bannerSize_ = platform::IAudienceNetwork::BannerSize::height50;
    bool tryShowBanner_ = false;
    bool bannerDidActualyShoved_ = false;
    bool isBannerVisible_ = false;
    bool bannerShouldBeDestroyed_ = false;
    float lastNoFillBanner_ = 0;
    float bannerDelay_ = 30;

    float lastVideoCache_ = 0;  ///< Real time of the last load request; 0 before the first.
    bool isVideoShowed_ = false;
    bool wasRewarded_ = false;
};

}  // namespace sdk
