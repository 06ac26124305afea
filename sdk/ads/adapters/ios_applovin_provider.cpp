/*
 * Turns AppLovin's native messages into the SDK's ad events and keeps one loaded flag each for
 * interstitials and videos. Initialize creates the manager and subscribes to it; a cache call then
 * asks the binding for an ad, the manager's answer sets or clears the flag, and a show uses the
 * flag up. Until Initialize has succeeded there is no manager, so cache calls do nothing and shows
 * find nothing loaded.
 */
#include "sdk/ads/adapters/ios_applovin_provider.h"

#include "platform/core/text.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

// Without a key the method returns early, leaving manager_ empty and the provider disabled, as
// OnCreate set it.
void IOSApplovinProvider::Initialize(Ref<Object>, const StringList& ids) {
    if (!HasIds("IOSApplovinProvider", ids, 1)) return;
    ApplovinBinding::Initialize(ids[0]);
    manager_ = Object::Create("ApplovinManager").Add<ApplovinManager>();
    manager_->interstitialLoadedEvent.Subscribe(this, [this] {
        _isInterstitialLoaded = true;
        LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", kTag);
        InterstitialCachedSuccessfulEvent.Raise(kTag);
    });
    // A failed load also withdraws an earlier success, so IsInterstitialCached turns false.
    manager_->interstitialLoadFailedEvent.Subscribe(this, [this] {
        _isInterstitialLoaded = false;
        LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
        InterstitialCachedFailEvent.Raise(kTag);
    });
    // The loaded flag needs no change here, because ShowAd has already cleared it.
    manager_->interstitialDisplayedEvent.Subscribe(this, [this] {
        Debug("==== InterstitialShowedHandler");
        EndOfAdEvent.Raise();
    });
    manager_->interstitialClickedEvent.Subscribe(this, [this] {
        LogReport("-----> Reporting OnInterstitialClickedEvent for: ", kTag);
        InterstitialClickedEvent.Raise(kTag);
    });
    manager_->videoLoadedEvent.Subscribe(this, [this] {
        _isVideoLoaded = true;
        LogReport("-----> Reporting OnVideoCachedSuccessfulEvent for: ", kTag);
        VideoCachedSuccessfulEvent.Raise(kTag);
    });
    manager_->videoLoadFailedEvent.Subscribe(this, [this] {
        _isVideoLoaded = false;
        LogReport("-----> Reporting OnVideoCachedFailEvent for: ", kTag);
        VideoCachedFailEvent.Raise(kTag);
    });
    manager_->videoDisplayedEvent.Subscribe(this, [this] { VideoWatchedWithSuccessEvent.Raise(1); });
    manager_->videoClickedEvent.Subscribe(this, [this] {
        LogReport("-----> Reporting OnVideoClickEvent for: ", kTag);
        VideoClickEvent.Raise(kTag);
    });
    // SetConsent only stores its value, so a choice made before the start reaches the network
    // here.
    ApplovinBinding::SetUserConsent(_consent);
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") {
        // Subscribed before the version is requested, so that the answer finds its handler. The
        // comparison ignores case: "true" and "True" both turn this on.
        manager_->updatePluginVersionName.Subscribe(this,
                                                    [this](const std::string& version) { pluginVersion = version; });
        ApplovinBinding::showSdkVersion();
    }
    isProviderEnable = true;
}

// Taking the flag makes each load good for one show: after a load the first call returns true, and
// a second returns false until another interstitial has loaded.
bool IOSApplovinProvider::ShowAd(const std::string&) {
    Debug("==== applovin provider show ad");
    // With nothing loaded the native side would never report a display, and the ad would never end.
    if (!std::exchange(_isInterstitialLoaded, false)) return false;
    ApplovinBinding::ShowInterstitial();
    return true;
}

void IOSApplovinProvider::CacheInterstitial(const std::string& variant) {
    if (!manager_) return;
    ApplovinBinding::LoadInterstitial();
    LogReport("-----> Reporting GetInterstitialRequestEvent for: ", kTag);
    GetInterstitialRequestEvent.Raise(kTag, variant);
}

bool IOSApplovinProvider::IsInterstitialCached() {
    Debug(fmt::format("==== applovin provider is interstitial cached: {}", _isInterstitialLoaded ? "True" : "False"));
    return _isInterstitialLoaded;
}

// The request is reported before the load starts, so its event precedes any result of that load.
void IOSApplovinProvider::CacheVideo(const std::string& variant) {
    if (!manager_) return;
    LogReport("-----> Reporting OnGetVideoRequestEvent for: ", kTag);
    GetVideoRequestEvent.Raise(kTag, variant);
    ApplovinBinding::LoadVideo();
}

// The flag is used up as in ShowAd, but this method returns nothing, so a refusal reaches the
// caller as a failure event.
void IOSApplovinProvider::ShowVideoForCoin(const std::string&) {
    if (!std::exchange(_isVideoLoaded, false)) {
        // With nothing loaded the network would never answer.
        StartRoutine(FailVideoAtEndOfFrame());
        return;
    }
    LogReport("-----> Reporting OnVideoDisplayEvent for: ", kTag);
    VideoDisplayEvent.Raise(kTag);
    ApplovinBinding::ShowVideo();
}

// Waiting for the end of the frame lets ShowVideoForCoin return before the failure is raised, so
// the caller is not called back in the middle of its own call.
Routine IOSApplovinProvider::FailVideoAtEndOfFrame() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

// Unlike SetConsent, this passes the choice to the network at once, and also keeps it for
// Initialize to send.
void IOSApplovinProvider::ChangeConsent(bool changeConsent) {
    _consent = changeConsent;
    ApplovinBinding::SetUserConsent(changeConsent);
}

REGISTER(IOSApplovinProvider, Component) {}

}  // namespace sdk
