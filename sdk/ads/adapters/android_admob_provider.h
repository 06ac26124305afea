#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// AdMob on Android: interstitials (also for more games), banners and rewarded videos. It owns the app's one AdMob
/// plug-in and shares its three ads with `DFPProvider`, which shows its own ad units through the unit-id operations.
/// An interstitial's end is reported one frame after it is shown, not when the player closes it.
class AndroidAdMobProvider : public Component,
                             public IProvider,
                             public IAdsProvider,
                             public IBannerProvider,
                             public IKillShowedAd,
                             public ICachedInterstitial,
                             public IInterstitialTracking,
                             public IVideoAds,
                             public ReportedVideoTracking,
                             public IConsent {
public:
    /// The name in its own tracking reports.
    static constexpr const char* kTag = "AdMob";

    /// The adapter that finished starting last; absent until then.
    static Ref<AndroidAdMobProvider> Instance();
    /// Raised when an adapter has finished starting.
    static inline StaticEvent<> AndroidAdMobReadyEvent;

    /// Raised by no one: the mediators subscribe to every adapter alike.
    Event<> ShowAdEvent;
    Event<> ShowMoreGamesEvent;

    /// `ids`: banner, interstitial and rewarded-video unit, house banner unit (kept), one unused, and the app id.
    /// Without consent it never starts.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShowed; }
    bool ShowAd(const std::string& variant) override { return ShowDFPAd(variant, interstitalId); }
    bool ShowMoreGames(const std::string& variant) override { return ShowDFPAd(variant, interstitalId); }
    /// Shows the cached interstitial, whichever unit it came from; with none, starts a load and fails a frame later.
    bool ShowDFPAd(const std::string& variant, const std::string& unitId);

    bool IsBannerShowed() const override { return isBannerShow; }
    bool ShowBanner(BannerPosition position) override;
    bool ShowBanner(BannerPosition position, const std::string& unitId);
    bool HideBanner() override;

    void KillShowedAd() override { EndOfAdEvent.Raise(); }

    void CacheInterstitial(const std::string& variant) override;
    void CacheInterstitialDFP(const std::string& variant, const std::string& unitId);
    bool IsInterstitialCached() override { return hasCachedInterestitial; }
    bool IsInterstitialDFPCached() const { return hasCachedInterestitial; }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return isInitialized && isVideoCached; }
    void CacheVideo(const std::string& variant) override;
    void CacheVideoDFP(const std::string& variant, const std::string& unitId);
    void ShowVideoForCoin(const std::string& variant) override;

    void SetConsent(bool hasConsent) override { consent = hasConsent; }
    void ChangeConsent(bool changeConsent) override;

    bool IsCached() const { return true; }
    bool IsInitialized() const { return isInitialized; }

private:
    void BannerWasShow();
    void HandleBannerNews(platform::AdNews news, const std::string& detail);
    void HandleInterstitialNews(platform::AdNews news, const std::string& detail);
    void HandleRewardedNews(platform::AdNews news, const std::string& detail);
    void DestroyBannerView();

    Routine EndOfShownAd();
    Routine BannerHidden();

    bool consent = false;
    bool isInitialized = false;
    std::string rewardedId, interstitalId, bannerId, appId, houseBannerId;
    bool isBannerShow = false;
    bool isAdShowed = false;        ///< An interstitial has been shown in this run.
    bool shouldHideBanner = false;  ///< Hidden before AdMob delivered it: destroyed on arrival.
    bool isBannerViewShowed = false;
    bool hasCachedInterestitial = false;
    bool whileCachingInterstitial = false;
    bool hasReward = false;
    bool isVideoCached = false;
    bool whileVideoCache = false;
};

/// DFP's own ad units, served through the AdMob adapter, which owns the network. It is inert until that adapter has
/// started.
class DFPProvider : public Component,
                    public IProvider,
                    public IAdsProvider,
                    public IBannerProvider,
                    public ICachedInterstitial,
                    public IVideoAds {
public:
    /// `ids`: the banner, interstitial and rewarded-video units.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return admob && admob->IsAdShowed(); }
    bool ShowAd(const std::string& variant) override { return admob && admob->ShowDFPAd(variant, interstitialId); }
    bool ShowMoreGames(const std::string&) override { return false; }

    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override { return admob && admob->IsInterstitialDFPCached(); }

    bool IsBannerShowed() const override { return admob && admob->IsBannerShowed(); }
    bool ShowBanner(BannerPosition position) override { return admob && admob->ShowBanner(position, bannerId); }
    bool HideBanner() override { return admob && admob->HideBanner(); }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return admob && admob->IsVideoAvailable(); }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    bool IsConnected() const { return static_cast<bool>(admob); }

private:
    void HandleAdMobReady();

    std::string bannerId, interstitialId, rewardedId;
    Ref<AndroidAdMobProvider> admob;
};

}  // namespace sdk
