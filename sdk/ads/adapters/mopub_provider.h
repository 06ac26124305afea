#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// MoPub: one interstitial, one rewarded video and one banner, each from its ad unit. Its first requests go out once
/// the network says that it is ready.
class MoPubProvider : public Component,
                      public IProvider,
                      public IVideoAds,
                      public IVideoTracking,
                      public IAdsProvider,
                      public ICachedInterstitial,
                      public IInterstitialTracking,
                      public IBannerProvider,
                      public IConsent {
public:
    static constexpr const char* kTag = "MP";

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    bool IsAdShowed() const override { return isAdShowed_; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override;
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    bool ShowBanner(BannerPosition bannerPosition) override;
    bool HideBanner() override;
    bool IsBannerShowed() const override { return false; }

    /// Kept until the start, which tells the network first.
    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    /// A grant while the network starts reaches it once it is ready; after that only a withdrawal reaches it.
    void ChangeConsent(bool changeConsent) override;

private:
    void HandleInitialized();
    void RequestVideo();
    void HandleInterstitial(platform::AdNews news, const std::string& detail);
    void HandleVideo(platform::AdNews news, const std::string& detail);
    void HandleBanner(platform::AdNews news, const std::string& detail);

    void WaitBeforeAdFail();
    void WaitBeforeWatchingSuccess();
    void WaitBeforeCancelWatching();
    void WaitBeforeFailWatching();

    bool hasReward_ = false;
    std::string bannerId_;
    std::string fullscreenId_;
    std::string videoId_;
    bool consent_ = false;
    /// Whether the network was told that the player agreed, so that a withdrawal must reach it.
    bool consentGranted_ = false;
    bool isAdShowed_ = false;
    bool isVideoShowed_ = false;
    bool videoLoading_ = false;
    bool isInitialized_ = false;
    bool hasIds_ = false;
};

}  // namespace sdk
