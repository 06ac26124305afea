#pragma once

#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// The engine maker's ad network: rewarded videos of one configured placement or of one that the caller names. While
/// its video is on screen the game gets no touches.
class KalderAdsProvider : public Component,
                          public IProvider,
                          public IVideoAds,
                          public ITouchesDisablingPossible,
                          public ReportedVideoTracking,
                          public IVideoLocation,
                          public IConsent {
public:
    static constexpr const char* kTag = "UA";

    void Initialize(Ref<Object> parent, const StringList& ids) override;
    void Initialize(const StringList& ids) { Initialize(nullptr, ids); }

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override;
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override { ShowVideoForCoin(variant, videoPlacement_); }
    bool IsVideoAvailable(const std::string& placement) override;
    void CacheVideo(const std::string&, const std::string&) override {}
    void ShowVideoForCoin(const std::string& variant, const std::string& placement) override;

    void SetConsent(bool hasConsent) override { consent_ = hasConsent; }
    void ChangeConsent(bool changeConsent) override;
    void SetGDPRConsent(bool consentValue);

    const std::string& VideoPlacement() const { return videoPlacement_; }
    /// The network's answer to a show; a value that it does not know counts as a failure.
    void HandleShowVideoResult(int result);

private:
    bool IsReady(const std::string& placement);
    void ReleaseTouches();
    void Fail();
    Routine WaitBeforeVideoFail();

    std::string videoPlacement_ = "videoUnit";
    bool isVideoCached_ = false;
    bool isVideoShowing_ = false;
    bool consent_ = false;
    int touchesSemafor_ = 0;
};

}  // namespace sdk
