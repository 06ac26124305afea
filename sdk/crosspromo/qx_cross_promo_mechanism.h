#pragma once

// The run's one engine of house ads: it reads the cross-promotion configuration into campaigns, chooses and downloads
// creatives, hands them to the display and reports every outcome through its events.

#include <map>

#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/crosspromo/qx_cross_promo_campaign.h"

namespace sdk {

class QXCrossPromoObject;

/// The kinds of the house-video player.
enum class CPVideoType { interstitial, video };

class QXCrossPromoMechanism : public Component, public ICrossPromo {
public:
    // Keyword sequences of the last reading that carried them; null until then.
    static inline RunLocal<AdSequencePtr> InterstitialKeywordsSequence;
    static inline RunLocal<AdSequencePtr> VideoKeywordsSequence;
    static inline RunLocal<AdSequencePtr> BannerKeywordsSequence;

    /// Makes the run's mechanism under `parent` when there is none yet.
    static void StartCrossPromoMechanism(Ref<Object> parent);
    static Ref<QXCrossPromoMechanism> Instance();
    static bool ExistsInstance() { return static_cast<bool>(Instance()); }

    /// The start-up ad is on screen, or on its way.
    static bool FirstInterstitialOnNow() { return Flags().firstInterstitialOn; }
    /// Ends the start-up ad once its video has been watched.
    static void FirstVideoWatched() { Flags().firstInterstitialOn = false; }
    /// The app of the start-up video, for a click that comes without a prepared video.
    static const std::string& FirstVideoAppId() { return Flags().firstVideoAppId; }

    Event<> CrossPromoInitSuccessEvent;
    Event<> TouchesDisableEvent;
    // Each carries the location.
    Event<const std::string&> InterstitialFinnishedEvent, InterstitialFailEvent;
    Event<const std::string&> InterstitialCacheFinnishedEvent, InterstitialCacheFailEvent;
    Event<const std::string&> BannerFailEvent, BannerClickedEvent, BannerHideEvent;
    Event<const std::string&> BannerCacheFinnishedEvent, BannerCacheFailEvent;
    Event<const std::string&> ScreenAdFailEvent, ScreenAdHideEvent;
    /// Carry the promoted app's id on success and the request's variant on failure.
    Event<const std::string&> VideoCacheSucces, VideoCacheFailEvent;
    Event<const std::string&> interstitialVideoCacheSucces, interstitialVideoCacheFailEvent;

    // ---- ICrossPromo
    bool IsAfterInitialization() const override { return afterInitialization; }
    bool FirstInterstitialOn() const override { return Flags().firstInterstitialOn; }
    bool CancelFail() override { return std::exchange(Flags().cancelFail, false); }
    void RefreshConfig(const std::string& url) override;
    void InitFirstAd(bool blockAllAds) override;
    void ShowScreenAd(const std::string& location) override;
    void HideScreenAd() override;

    void ShowVideoOnStart(const std::string& location);

    // ---- Requests: each ends in one of the events above.
    bool IsCachedInterstitial(const std::string& location) const;
    void CacheInterstitial(const std::string& location, const std::string& variant);
    void ShowInterstitial(const std::string& location, bool isFirstAd);
    bool IsCachedBanner(const std::string& location) const;
    void CacheBanner(const std::string& location, const std::string& variant);
    void ShowBanner(const std::string& location);
    /// Takes the banner down now, or once its download has ended.
    void HideBanner();
    void CacheVideo(const std::string& location, const std::string& variant);
    void ShowVideoForCoin(const std::string& variant);
    void CacheInterstitialVideo(const std::string& location, const std::string& variant);
    void ShowInterstitialVideo(const std::string& variant);

    /// Reads a configuration document; a reading that fails keeps the campaigns it had.
    void ParseCrossPromoConfig(const std::string& text, bool initialConfig);
    const CampaignPtr* FindCampaign(const std::string& location) const;
    /// The address of the configuration, with the device's country asked for.
    static std::string RequestAddress(const std::string& url);
    Ref<QXCrossPromoObject> Display() const { return crossPromoObj; }

private:
    struct StaticFlags {
        bool firstInterstitialOn = false;
        bool cancelFail = false;
        std::string firstVideoAppId;
    };
    static StaticFlags& Flags();

    using CachedCreative = std::pair<CreativePtr, TexturePtr>;

    void Initialize(Ref<Object> parent);
    void OnDestroy() override;
    Routine BecomeReadyAtEndOfFrame();
    Routine GetConfig(std::string url, bool initialConfig);
    Routine DownloadRedCross(std::string url);
    void RefreshConfigWhenReady();
    void EndConfigDownload();
    void OnCrossPromoInitSuccess(bool initialConfig);
    void InitFirstAdAfterRegistry();

    const CachedCreative* FindCached(const std::string& key, const std::string& location) const;
    void FailInterstitial(const std::string& location);
    void ShowInterstitialWhenReady(const CreativePtr& creative, const std::string& location, const TexturePtr& texture);
    void ShowBannerWhenReady(const CreativePtr& creative, const std::string& location, const TexturePtr& texture,
                             bool isReload);
    void ReloadBanner(const std::string& location, const QXCrossPromoApplication& clicked);
    void OnFirstImageLoaded(const std::string& tag, const TexturePtr& texture);
    void OnFirstImageFailed(const std::string& tag);
    Routine DownloadCreative(CreativePtr creative, std::string location, bool cacheOnly, QXCrossPromoCreativeType kind,
                             bool isReload);
    void OnInterstitialDownloaded(const CreativePtr& creative, const std::string& location, bool cacheOnly,
                                  const TexturePtr& texture);
    void OnBannerDownloaded(const CreativePtr& creative, const std::string& location, bool cacheOnly, bool isReload,
                            const TexturePtr& texture);
    void OnBannerDownloadFailed(const std::string& location, bool cacheOnly, bool isReload);
    void PrepareVideo(bool interstitial, const std::string& location, const std::string& variant);
    /// The one player keeps only its last video: loads the prepared one again when the other kind came since.
    void ReloadVideoIfReplaced(CPVideoType type);

    // Answers to the display.
    void OnDisplayInterstitialClick(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayInterstitialClose(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayInterstitialFail(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayBannerClick(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayBannerFail(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayBannerHide(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayScreenAdClick(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayScreenAdFail(const std::string& location, QXCrossPromoApplication* app);
    void OnDisplayScreenAdHide(const std::string& location, QXCrossPromoApplication* app);

    std::map<std::string, CampaignPtr, std::less<>> campaigns;
    std::map<std::string, CachedCreative, std::less<>> cachedTexture;
    bool isFirstInit = true;
    Ref<QXCrossPromoObject> crossPromoObj;
    std::string firstLocation;
    CreativePtr firstCreative;
    std::string firstTag;
    bool afterInitialization = false;
    bool showingBanner = false, hideBanner = false;
    ApplicationPtr currentVideoApp;
    QXCrossPromoVideoData videoAdData;
    ApplicationPtr currentInterstitialVideoApp;
    QXCrossPromoVideoData interstitialVideoAdData;
    std::optional<CPVideoType> lastLoadedVideo;
};

}  // namespace sdk
