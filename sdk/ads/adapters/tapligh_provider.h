#pragma once

#include "sdk/ads/adapters/tapligh_binding.h"

namespace sdk {

/// Tapligh: one interstitial unit and one rewarded-video unit, reached through a binding. It keeps no consent and no
/// started state of its own: whatever it asks of the network is answered by the binding's callbacks.
class TaplighProvider : public Component,
                        public IProvider,
                        public IAdsProvider,
                        public IInterstitialTracking,
                        public IVideoAds,
                        public IVideoTracking {
public:
    static constexpr const char* PROVIDER_TAG = "TL";

    /// `ids`: the network token, the interstitial unit and the rewarded-video unit.
    void Initialize(Ref<Object> parent, const StringList& ids) override;

    bool IsAdShowed() const override { return interstitialShown; }
    bool ShowAd(const std::string& variant) override;
    bool ShowMoreGames(const std::string& variant) override;

    QXVideoAvailability Availability() const override { return QXVideoAvailability::after_cache; }
    bool IsVideoAvailable() override { return videoCached; }
    void CacheVideo(const std::string& variant) override;
    void ShowVideoForCoin(const std::string& variant) override;

    bool IsInitialized() const { return static_cast<bool>(binding); }

private:
    void OnInterstitialLoadSucceeded();
    void OnInterstitialLoadFailed();
    void OnInterstitialShown();
    void OnInterstitialClicked();
    void OnInterstitialClosed();
    void OnInterstitialFailed();
    void OnVideoLoadSucceeded();
    void OnVideoLoadFailed();
    void OnVideoShown();
    void OnVideoClicked();
    void OnVideoFinished();
    void OnVideoCancelled();
    void OnVideoFailed();
    Routine FailVideoAtEndOfFrame();

    Ref<ITaplighBinding> binding;
    bool interstitialCached = false;
    bool interstitialCaching = false;
    bool interstitialShown = false;
    bool videoCached = false;
};

}  // namespace sdk
