/*
 * Serves interstitials and rewarded videos by asking a binding and translating its events into the
 * provider's own. Initialize chooses the binding, subscribes to it and starts it; with too few ids
 * the binding stays null, and the show and cache calls test for that. An interstitial is loaded by
 * the first ShowAd that finds none ready, while a video is loaded by CacheVideo. The cached,
 * caching and shown flags link the requests to the callbacks that arrive later.
 */
#include "sdk/ads/adapters/tapligh_provider.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"

namespace sdk {
namespace {

// The line goes in as an argument and not as the format, so braces in it would be printed as they
// are.
void Note(std::string_view line) { Log::Info("{}", line); }

}  // namespace

void TaplighProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Note("TaplighProvider::Initialize");
    if (parent) Owner().SetParent(parent);
    // Without its three keys it asks the network for nothing and shows nothing.
    if (!HasIds("TaplighProvider", ids, 3)) return;
    // Both kinds sit behind the same interface, so nothing after this line depends on the
    // platform.
    binding = Device::IsEditor() ? TaplighEditorBinding::Create(Owner()) : TaplighAndroidBinding::Create(Owner());
    // The subscriptions come before the binding starts, so that an answer given during its start
    // is not lost.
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
    // Upper-casing lets "true" and "True" both switch test mode on; other text, or none, sends
    // false. It follows Initialize because the Android binding has no Java instance to call before
    // that.
    binding->SetTestMode(ToUpper(Quorix::GetParameter("TAPLIGH_TEST_MODE")) == "TRUE");
}

// True means an interstitial was asked to show or is already up; false means none was ready. For
// example, a first call raises the request event, starts a load and returns false. A second call
// before the answer returns false without another request. Once the load succeeds, the next call
// shows the ad and returns true.
bool TaplighProvider::ShowAd(const std::string& variant) {
    Note("TaplighProvider::ShowAd");
    if (!binding) return false;
    // A repeated call while one is up must not start a second show.
    if (interstitialShown) return true;
    if (interstitialCached) {
        // The loaded flag outlives the show: the next one asks the network again, which answers a spent ad with a
        // failed show.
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
    Note("TaplighProvider::ShowMoreGames");
    return false;
}

void TaplighProvider::CacheVideo(const std::string& variant) {
    Note("TaplighProvider::CacheVideo");
    if (!binding) return;
    GetVideoRequestEvent.Raise(PROVIDER_TAG, variant);
    binding->LoadRewardedVideo();
}

// It does not look at videoCached: a video that is not ready is left for the binding to answer
// with a callback.
void TaplighProvider::ShowVideoForCoin(const std::string&) {
    Note("TaplighProvider::ShowVideoForCoin");
    if (!binding) {
        // The failure waits for the end of the frame, so the caller has returned from this call
        // before the event reaches it.
        StartRoutine(FailVideoAtEndOfFrame());
        return;
    }
    binding->ShowRewardedVideo();
    // The video counts as used once its show is asked for, so IsVideoAvailable answers false until
    // another load succeeds.
    videoCached = false;
}

Routine TaplighProvider::FailVideoAtEndOfFrame() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

void TaplighProvider::OnInterstitialLoadSucceeded() {
    Note("TaplighProvider::OnInterstitialLoadSucceeded");
    interstitialCached = true;
    interstitialCaching = false;
    InterstitialCachedSuccessfulEvent.Raise(PROVIDER_TAG);
}

// Clearing the caching flag as well lets the next ShowAd send a new request; left set, it would
// block every later load.
void TaplighProvider::OnInterstitialLoadFailed() {
    Note("TaplighProvider::OnInterstitialLoadFailed");
    interstitialCached = interstitialCaching = false;
    InterstitialCachedFailEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialShown() {
    Note("TaplighProvider::OnInterstitialShown");
    InterstitialDisplayEvent.Raise(PROVIDER_TAG);
}

// A click ends the shown state just as a close does, but EndOfAdEvent is left to the close.
void TaplighProvider::OnInterstitialClicked() {
    Note("TaplighProvider::OnInterstitialClicked");
    interstitialShown = false;
    InterstitialClickedEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnInterstitialClosed() {
    Note("TaplighProvider::OnInterstitialClosed");
    interstitialShown = false;
    EndOfAdEvent.Raise();
}

// ShowAd has already answered true by the time a show fails, so the caller learns of it through
// this event.
void TaplighProvider::OnInterstitialFailed() {
    Note("TaplighProvider::OnInterstitialFailed");
    interstitialShown = false;
    AdFailEvent.Raise();
}

void TaplighProvider::OnVideoLoadSucceeded() {
    Note("TaplighProvider::OnVideoLoadSucceeded");
    videoCached = true;
    VideoCachedSuccessfulEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoLoadFailed() {
    Note("TaplighProvider::OnVideoLoadFailed");
    videoCached = false;
    VideoCachedFailEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoShown() {
    Note("TaplighProvider::OnVideoShown");
    VideoDisplayEvent.Raise(PROVIDER_TAG);
}

void TaplighProvider::OnVideoClicked() {
    Note("TaplighProvider::OnVideoClicked");
    VideoClickEvent.Raise(PROVIDER_TAG);
}

// Finished, cancelled and failed are the three endings of a video, each with its own event. None
// touches videoCached, which was cleared when the show was asked for.
void TaplighProvider::OnVideoFinished() {
    Note("TaplighProvider::OnVideoFinished");
    VideoWatchedWithSuccessEvent.Raise(1);
}

void TaplighProvider::OnVideoCancelled() {
    Note("TaplighProvider::OnVideoCancelled");
    VideoWatchingCaneceledEvent.Raise();
}

void TaplighProvider::OnVideoFailed() {
    Note("TaplighProvider::OnVideoFailed");
    FailWhileWathchingVideoEvent.Raise();
}

REGISTER(TaplighProvider, Component) {}

}  // namespace sdk
