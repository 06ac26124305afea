#include "sdk/ads/adapters/tapligh_provider.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"

namespace sdk {
namespace {

void Note(std::string_view operation) { Log::Info("TaplighProvider::{}", operation); }

}  // namespace

void TaplighProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Note("Initialize");
    if (parent) Owner().SetParent(parent);
    // Without its three keys it asks the network for nothing and shows nothing.
    if (!HasIds("TaplighProvider", ids, 3)) return;
    binding = Device::IsEditor() ? TaplighEditorBinding::Create(Owner()) : TaplighAndroidBinding::Create(Owner());
    binding->InterstitialLoadSucceeded.Subscribe(this, &TaplighProvider::OnInterstitialLoadSucceeded);
    binding->InterstitialLoadFailed.Subscribe(this, &TaplighProvider::OnInterstitialLoadFailed);
    binding->InterstitialShown.Subscribe(this, &TaplighProvider::OnInterstitialShown);
    binding->InterstitialClicked.Subscribe(this, &TaplighProvider::OnInterstitialClicked);
    binding->InterstitialClosed.Subscribe(this, &TaplighProvider::OnInterstitialClosed);
    binding->InterstitialFailed.Subscribe(this, &TaplighProvider::OnInterstitialFailed);
    binding->VideoLoadSucceeded.Subscribe(this, &TaplighProvider::OnVideoLoadSucceeded);
    binding->VideoLoadFailed.Subscribe(this, &TaplighProvider::OnVideoLoadFailed);
    binding->VideoShown.Subscribe(this, &TaplighProvider::OnVideoShown);
    binding->VideoClicked.Subscribe(this, &TaplighProvider::OnVideoClicked);
    binding->VideoFinished.Subscribe(this, &TaplighProvider::OnVideoFinished);
    binding->VideoCancelled.Subscribe(this, &TaplighProvider::OnVideoCancelled);
    binding->VideoFailed.Subscribe(this, &TaplighProvider::OnVideoFailed);
    binding->Initialize(ids[0], ids[1], ids[2]);
    binding->SetTestMode(ToUpper(Quorix::GetParameter("TAPLIGH_TEST_MODE")) == "TRUE");
}

bool TaplighProvider::ShowAd(const std::string& variant) {
    Note("ShowAd");
    if (!binding) return false;
    if (interstitialShown) return true;
    if (interstitialCached) {
        // The shown ad is spent: the next show needs a new load.
        interstitialCached = false;
        binding->ShowInterstitial();
        interstitialShown = true;
        return true;
    }
    if (!interstitialCaching) {
        GetInterstitialRequestEvent.Raise(PROVIDER_TAG, variant);
        binding->LoadInterstitial();
        interstitialCaching = true;
    }
    interstitialShown = false;
    return false;
}

bool TaplighProvider::ShowMoreGames(const std::string&) {
    Note("ShowMoreGames");
    return false;
}

void TaplighProvider::CacheVideo(const std::string& variant) {
    Note("CacheVideo");
    if (!binding) return;
    GetVideoRequestEvent.Raise(PROVIDER_TAG, variant);
    binding->LoadRewardedVideo();
}

void TaplighProvider::ShowVideoForCoin(const std::string&) {
    Note("ShowVideoForCoin");
    if (!binding) {
        StartRoutine(FailVideoAtEndOfFrame());
        return;
    }
    binding->ShowRewardedVideo();
    videoCached = false;
}

Routine TaplighProvider::FailVideoAtEndOfFrame() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

void TaplighProvider::OnInterstitialLoadSucceeded() {
    Note("OnInterstitialLoadSucceeded");
    interstitialCached = true;
    interstitialCaching = false;
    InterstitialCachedSuccessfulEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialLoadFailed() {
    Note("OnInterstitialLoadFailed");
    interstitialCached = interstitialCaching = false;
    InterstitialCachedFailEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialShown() {
    Note("OnInterstitialShown");
    InterstitialDisplayEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialClicked() {
    Note("OnInterstitialClicked");
    interstitialShown = false;
    InterstitialClickedEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialClosed() {
    Note("OnInterstitialClosed");
    interstitialShown = false;
    EndOfAdEvent.Raise();
}

void TaplighProvider::OnInterstitialFailed() {
    Note("OnInterstitialFailed");
    interstitialShown = false;
    AdFailEvent.Raise();
}

void TaplighProvider::OnVideoLoadSucceeded() {
    Note("OnVideoLoadSucceeded");
    videoCached = true;
    VideoCachedSuccessfulEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoLoadFailed() {
    Note("OnVideoLoadFailed");
    videoCached = false;
    VideoCachedFailEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoShown() {
    Note("OnVideoShown");
    VideoDisplayEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoClicked() {
    Note("OnVideoClicked");
    VideoClickEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoFinished() {
    Note("OnVideoFinished");
    VideoWatchedWithSuccessEvent.Raise(1);
}

void TaplighProvider::OnVideoCancelled() {
    Note("OnVideoCancelled");
    VideoWatchingCaneceledEvent.Raise();
}

void TaplighProvider::OnVideoFailed() {
    Note("OnVideoFailed");
    FailWhileWathchingVideoEvent.Raise();
}

REGISTER(TaplighProvider, Component) {}

}  // namespace sdk
