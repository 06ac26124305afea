#pragma once

#include "sdk/ads/adapters/android_applovin_provider.h"

namespace sdk {

/// AppLovin as reached on iOS, through the native binding and the receiver of its messages. An interstitial ends when
/// the network reports it displayed, and a video is watched when it is displayed.
class IOSApplovinProvider : public Component,
                            public IProvider,
                            public IAdsProvider,
                            public IInterstitialTracking,
                            public ICachedInterstitial,
                            public IVideoTracking,
                            public IVideoAds,
                            public IConsent {
public:
    static constexpr const char* kTag = "AL";

    /// `ids`: the SDK key.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return false; }
    /// False when nothing is loaded: no show would end.
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string&) override { return false; }
    void CacheInterstitial(const std::string& variant) override;
    bool IsInterstitialCached() override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return _isVideoLoaded; }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    void SetConsent(bool hasConsent) override { _consent = hasConsent; }
    void ChangeConsent(bool changeConsent) override;

private:
    /// Off until it has started.
    void OnCreate() override { isProviderEnable = false; }
    Routine FailVideoAtEndOfFrame();

    Ref<ApplovinManager> manager_;
    bool _consent = false;
    bool _isInterstitialLoaded = false;
    bool _isVideoLoaded = false;
};

}  // namespace sdk
