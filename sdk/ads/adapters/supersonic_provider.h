/*
 * Declares the ironSource adapter as one component behind the SDK's contracts for interstitials,
 * rewarded videos, banners and consent. The SDK calls the public methods, the private Handle
 * methods receive the network's news, and the Wait methods delay the events that follow from it.
 * The flags at the end are the state that both sides share, and the inline getters answer from
 * them without asking the network.
 */
#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// ironSource: interstitials plain and by placement, rewarded videos that the network keeps loaded by itself, and one
/// standard banner at the bottom of the screen.
class SupersonicProvider : public Component,
                           public IProvider,
                           public IBannerProvider,
                           public IVideoAds,
                           public ReportedVideoTracking,
                           public IVideoLocation,
                           public ITouchesDisablingPossible,
                           public IAdsProvider,
                           public ILocationAdsProvider,
                           public ICachedInterstitial,
                           public ReportedInterstitialTracking,
                           public IConsent {
public:
    static constexpr const char* kTag = "SS";

    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool ShowAd(const std::string& variant) override;
    bool ShowAdWithLocation(const std::string& locationName) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    bool ShowMoreGamesWithLocation(const std::string&) override { return false; }
    // Stays true from the request to show until a reward, a close or a show failure is reported.
    bool IsAdShowed() const override { return isAdShow_; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override;
    bool IsVideoAvailable(const std::string& placement) override;
    void CacheVideo(const std::string&) override {}
    void CacheVideo(const std::string&, const std::string&) override {}
    void ShowVideoForCoin(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant, const std::string& placement) override;

    bool ShowBanner(BannerPosition bannerPosition) override;
    bool HideBanner() override;
    // A hidden banner stays cached, so isBannerCached_ alone would not tell whether it is on
    // screen.
    bool IsBannerShowed() const override { return isBannerVisible_ && isBannerCached_; }

    // Only stores the answer, so it has to come before Initialize, which sends it.
    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    void ChangeConsent(bool changeConsent) override;

private:
    void OnApplicationPause(bool paused) override;

    /// Shows what is ready, or starts a load; true exactly when the network was asked to show.
    bool ShowInterstitial(const std::string& placement, const std::string& variant, bool capped);
    // Both ShowVideoForCoin overloads end here once they have found a video available.
    void StartVideo(const std::string& variant, const std::string& placement);
    void HandleInterstitial(platform::AdNews news, const std::string& detail);
    void HandleVideo(platform::AdNews news, const std::string& detail);
    void HandleBanner(platform::AdNews news, const std::string& detail);
    void Hide();

    Routine WaitBeforeVideoEnd();
    Routine WaitBeforeHideBanner();
    void WaitBeforeFailVideo();

    // Belongs to the latest video: cleared by StartVideo, set by the reward, read after the grace
    // period.
    bool wasRewarded_ = false;
    bool isBannerVisible_ = false;
    bool isBannerCached_ = false;
    // A hide asked for during a load; the next loaded or failed news uses it up.
    bool shouldHideBanner_ = false;
    bool isBannerCaching_ = false;
    // Starts as false, so Initialize sends a refusal unless an answer was stored before.
    bool consent_ = false;
    bool isAdShow_ = false;
    // Keeps a second interstitial load from starting until the first has loaded or failed.
    bool whileCachingInterstitial_ = false;
};

}  // namespace sdk
