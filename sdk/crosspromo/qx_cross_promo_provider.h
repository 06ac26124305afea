/*
 * Declares the two providers through which the mediation reaches the house ads: one for
 * interstitials, banners and rewarded videos, one for interstitial videos. Requests enter through
 * the public overrides, and private handlers take the outcomes, reported by a location or an app
 * id. The queries with inline bodies answer from plain member fields, so they start no work and
 * tell what was last written there. Each provider keeps its own touch lock and its own reference
 * to the mechanism.
 */
#pragma once

// House ads in the mediation: interstitials, banners and rewarded videos of the maker's apps, and their interstitial
// videos, each forwarded to the mechanism at "DEFAULT".

#include "sdk/ads/provider_contracts.h"
#include "sdk/crosspromo/cross_promo_contracts.h"

namespace sdk {

// The mechanism is held by `Ref` here, so a declaration is enough; a source file that calls it
// needs the full type.
class QXCrossPromoMechanism;
class CrossPromoAdsManager;
class CrossPromoInterstitialVideoAdsManager;

/// A counted touch lock: every take disables touches, the release that frees the last enables them again.
class TouchLock {
public:
    // The lock keeps no owner of its own: callers pass themselves in, so a take and its matching
    // release should name the same provider.
    void Take(ITouchesDisablingPossible& owner);
    void Release(ITouchesDisablingPossible& owner);
    int Count() const { return touchesSemafor; }

private:
    // Take, Take, Release runs 1, 2, 1: touches stay off until a second release brings the count
    // to 0.
    int touchesSemafor = 0;
};

class QXCrossPromoProvider : public Component,
                             public IProvider,
                             public IAdsProvider,
                             public ITouchesDisablingPossible,
                             public ICachedInterstitial,
                             public IBannerProvider,
                             public IVideoAds,
                             public IVideoTracking,
                             public ICrossPromoProvider,
                             public ITracksOwnBanners {
public:
    static constexpr const char* kLocation = "DEFAULT";

    void InitializeOnStart(Ref<Object> parent) override;
    /// Starts nothing: the platform manager sets this provider up through `InitializeOnStart`.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return isAdShow; }
    /// Always taken: a house ad that cannot show ends in `AdFailEvent`.
    bool ShowAd(const std::string& variant) override;
    // Answers false for every variant, so a caller can go on to another provider.
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override;

    bool IsBannerShowed() const override { return isBannerShowed; }
    bool ShowBanner(BannerPosition position) override;
    bool HideBanner() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    // Reads a flag that starts false, so no video is on offer until a cached one has been
    // recorded; asking does not start a load.
    bool IsVideoAvailable() override { return isVideoAvailable; }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    int TouchLocks() const { return touches_.Count(); }

private:
    // Each call adds one to the count, so a disable reported twice needs two releases.
    void OnTouchesDisable() { touches_.Take(*this); }
    void OnInterstitialFail(const std::string& location);
    void OnInterstitialFinnished(const std::string& location);
    void OnVideoCacheSucces(const std::string& appId);
    void OnBannerIsNotShown(const std::string& location);
    void OnBannerHide(const std::string& location);
    void OnClickBanner(const std::string& location);
    void OnCrossPromoInitSuccess();
    void CacheNextInterstitial();
    void VideoFailedToPrepare();
    Routine EndAdAtEndOfFrame(bool failed);
    Routine RaiseAtEndOfFrame(bool hidden);

    void VideoClickHandler();
    void StreamingCanceled();
    void VideoClose();
    void VideoWatchedSuccesHandler();
    void StreamingFailed();

    bool isAdShow = false;
    std::string lastVideoVariant;
    Ref<QXCrossPromoMechanism> crossPromoMechanism;
    TouchLock touches_;
    bool isBannerShowed = false;
    bool isVideoAvailable = false;
    // Separate from `isVideoAvailable`: one tells that a video can be started, the other that one
    // is running.
    bool isVideoOnScreen = false;
    std::string videoAdAppId;
};

class QXCrossPromoIVProvider : public Component,
                               public IProvider,
                               public IAdsProvider,
                               public ICachedInterstitial,
                               public IInterstitialTracking,
                               public ITouchesDisablingPossible {
public:
    static constexpr const char* kTag = "AAV";

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    /// Taken only when an interstitial video was prepared.
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    bool IsAdShowed() const override { return true; }
    void CacheInterstitial(const std::string& variant) override;
    // Like the rewarded video's query this reads a flag and requests nothing; it is false until a
    // preparation has been recorded.
    bool IsInterstitialCached() override { return interstitialLoaded; }

    int TouchLocks() const { return touches_.Count(); }

private:
    void InterstitialVideoCacheSuccesHandler(const std::string& appId);
    void InterstitialVideoCacheFailHandler(const std::string&);
    void InterstitialVideoClickHandler();
    void InterstitialVideoClosedHandler();

    Ref<QXCrossPromoMechanism> crossPromoMechanism;
    std::string interstitialVideoAdAppId;
    std::string lastInterstitialVariant;
    bool interstitialLoaded = false;
    bool isShowing_ = false;
    TouchLock touches_;
};

}  // namespace sdk
