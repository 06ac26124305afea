/*
 * Offers rewarded videos of an ad network that is reached as a service, and turns the network's
 * answer to a show into success, cancellation or failure. Initialize passes on the consent and
 * then starts the network. Nothing here requests a load: CacheVideo and IsVideoAvailable ask
 * whether a placement is ready and report a newly ready video once. ShowVideoForCoin blocks
 * touches and hands over a callback, and HandleShowVideoResult gives the touches back before it
 * raises the outcome.
 */
#include "sdk/ads/adapters/kalder_ads_provider.h"

#include "platform/core/text.h"
#include "platform/services/ad_networks.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::IKalderAds;

IKalderAds& Network() { return Service<IKalderAds>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

void KalderAdsProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("KalderAds start init");
    if (parent) Owner().SetParent(parent);
    if (std::string placement = Quorix::GetParameter("KalderAdsVideoPlacement"); !placement.empty())
        videoPlacement_ = std::move(placement);
    isVideoShowing_ = false;
    // The network hears the player's answer before anything else.
    SetGDPRConsent(consent_);
    if (KVLogger::DEBUG()) Network().SetDebugMode(true);
    if (!HasIds("KalderAdsProvider", ids, 1)) {
        // Without a game id nothing starts, and no placement ever becomes ready.
    } else if (Network().IsSupported()) {
        Network().Initialize(ids[0], false);
    } else {
        Debug("Platform not supported");
    }
    Debug("KalderAds end init");
    // The parameter is compared without regard to case, so true and True both ask for the version,
    // while 1 or an empty value does not.
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") {
        pluginVersion = Network().Version();
        Debug("KalderAds PluginVersion " + pluginVersion);
    }
}

void KalderAdsProvider::ChangeConsent(bool changeConsent) {
    // SetConsent merely keeps the value for Initialize; this call also passes it to the network at
    // once.
    consent_ = changeConsent;
    SetGDPRConsent(changeConsent);
}

void KalderAdsProvider::SetGDPRConsent(bool consentValue) {
    Network().SetMetaData("gdpr", "consent", consentValue ? "true" : "false");
}

// ---- Rewarded video

bool KalderAdsProvider::IsReady(const std::string& placement) { return Network().IsReady(placement); }

bool KalderAdsProvider::IsVideoAvailable() { return IsReady(videoPlacement_) && !isVideoShowing_; }

void KalderAdsProvider::CacheVideo(const std::string&) {
    if (!IsReady(videoPlacement_)) {
        isVideoCached_ = false;
        return;
    }
    // The flag makes one ready video one report: the first call that finds it ready raises the
    // event, later calls stay silent, and a call that finds nothing ready arms the report again.
    if (isVideoShowing_ || isVideoCached_) return;
    OnVideoCachedSuccessfulEvent(kTag);
    isVideoCached_ = true;
}

bool KalderAdsProvider::IsVideoAvailable(const std::string& placement) {
    if (!IsReady(placement)) return isVideoCached_ = false;
    if (isVideoShowing_) return false;
    if (!isVideoCached_) {
        OnVideoCachedSuccessfulEvent(kTag);
        isVideoCached_ = true;
    }
    return true;
}

void KalderAdsProvider::ShowVideoForCoin(const std::string& variant, const std::string& placement) {
    if (!IsReady(placement)) {
        StartRoutine(WaitBeforeVideoFail(), "WaitBeforeVideoFail");
        return;
    }
    ++touchesSemafor_;
    TouchesDisableEvent.Raise();
    OnGetVideoRequestEvent(kTag, variant);
    // The network may answer after this component is gone; the check inside the callback then
    // drops the answer.
    Ref<KalderAdsProvider> self(this);
    const auto options = [self](int result) {
        if (self) self->HandleShowVideoResult(result);
    };
    OnVideoDisplayEvent(kTag);
    FalseBackFromBackgroundEvent.Raise();
    // Set before the show, since the network may answer at once.
    isVideoShowing_ = true;
    Network().Show(placement, options);
}

void KalderAdsProvider::HandleShowVideoResult(int result) {
    // The first answer takes the flag down, so a second one for the same show returns here and
    // cannot pay twice. Listeners may also start another show from the outcome event.
    if (!std::exchange(isVideoShowing_, false)) return;
    switch (result) {
        case IKalderAds::Skipped:
            Debug("The ad was skipped before reaching the end.");
            ReleaseTouches();
            return VideoWatchingCaneceledEvent.Raise();
        case IKalderAds::Finished:
            Debug("The ad was successfully shown.");
            ReleaseTouches();
            return VideoWatchedWithSuccessEvent.Raise(1);
        default:
            // Failed, or a value that this version does not know: either way nothing was watched.
            Debug("The ad failed to be shown.");
            return Fail();
    }
}

void KalderAdsProvider::ReleaseTouches() {
    // A failure for a placement that was not ready has blocked no touches itself; with the count
    // at 0 no enable event goes out.
    if (touchesSemafor_ <= 0) return;
    --touchesSemafor_;
    TouchesEnableEvent.Raise();
}

void KalderAdsProvider::Fail() {
    ReleaseTouches();
    FailWhileWathchingVideoEvent.Raise();
}

Routine KalderAdsProvider::WaitBeforeVideoFail() {
    co_await EndOfFrame();
    Fail();
}

// ---- Reports

REGISTER(KalderAdsProvider, Component) {}

}  // namespace sdk
