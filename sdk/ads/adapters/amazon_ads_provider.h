#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// The Amazon plug-in's listener: its news as events, on the object "AmazonAdsManager".
class AmazonAdsManager : public Component {
public:
    Event<> bannerLoaded, bannerDismissed, bannerCollapsed;
    Event<const std::string& /*error*/> bannerFailedToLoad;
    Event<> interstitialLoaded, interstitialDismissed, interstitialCollapsed;
    Event<const std::string& /*error*/> interstitialFailedToLoad;

    /// Where the plug-in's news goes from now on.
    void Listen();
};

/// Amazon Mobile Ads: interstitials and banners, without videos, tracking or consent.
class AmazonAdsProvider : public Component,
                          public IProvider,
                          public IAdsProvider,
                          public IBannerProvider,
                          public ICachedInterstitial {
public:
    /// `ids`: the application key.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return _isAdShown; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override { return isInitialized && isAdCached; }

    bool IsBannerShowed() const override { return _isBannerShowed; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

private:
    void HandleInterstitialLoaded();
    void HandleInterstitialDismissed();
    void HandleCollapse();
    void HandleBannerError(const std::string& error);
    void HandleInterstitialError(const std::string& error);
    /// Either load failed: takes the ads down and reports both an ad and a banner as failed.
    void HandleError(const std::string& error);

    bool isInitialized = false;
    bool _isAdShown = false;
    bool isAdCached = false;
    bool adWhileCaching = false;
    bool _isBannerShowed = false;
    std::string appKey;
};

}  // namespace sdk
