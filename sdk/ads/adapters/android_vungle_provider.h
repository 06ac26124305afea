#pragma once

#include "platform/services/ad_networks.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Vungle: rewarded videos of one placement. The network's finished callback settles the reward, unless the ad's own
/// end message came first; each show has one outcome.
class AndroidVungleProvider : public Component,
                              public IProvider,
                              public IVideoAds,
                              public ReportedVideoTracking,
                              public IConsent {
public:
    static constexpr const char* kTag = "VU";

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::instant; }
    bool IsVideoAvailable() override;
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    void CacheVideoAd() { CacheVideo(""); }
    bool IsVideoAdCached() { return IsVideoAvailable(); }
    /// Plays the video that the messages have reported loaded, or asks for one; the answer is always true.
    bool ShowVideoAd();

    const std::string& PlacementId() const { return placementId_; }

    /// Kept until the start, which tells the network first.
    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    /// Told to the network at once once it has started.
    void ChangeConsent(bool changeConsent) override;

    // The plug-in's messages, each with one text.
    void AdWasDisplayed(const std::string& text);
    void AdWasHidden(const std::string& text);
    void AdDidFail(const std::string& text);
    void BannerDidLoad(const std::string& text);
    void InterestitalDidLoad(const std::string& text);
    void AdDidLoad(const std::string& text);
    void VideoAdDidFail(const std::string& text);
    void AdWasClicked(const std::string& text);
    void VideoAdDidLoad(const std::string& text);
    void VideoPlaybackBegin(const std::string& text);
    void VideoPlaybackEnd(const std::string& text);

private:
    void HandleFinished(const std::string& placement, const platform::IVungle::FinishRecord& record);
    void OnFailWhileWathchingVideo() { FailWhileWathchingVideoEvent.Raise(); }
    Routine WaitBeforeFailWatching();
    Routine WaitBeforeFail();
    int PointsForVideo();

    std::string placementId_ = "Default";
    bool started_ = false;  ///< `Init` has been called.
    bool consent_ = false;  ///< The player's advertising consent; without an answer, none.
    bool isInitialized_ = false;
    bool isCaching_ = false;
    bool isCached_ = false;
    bool alwaysReward_ = false;
    bool videoForCoinShowed_ = false;
    bool isVideoAdCached_ = false;
    int pointsForVideo_ = -1;
};

}  // namespace sdk
