/*
 * Serves an interstitial, a rewarded video and a banner through the MoPub service and turns its
 * news into the game's ad events. Initialize stores the ad units, sends the consent and starts the
 * network; the network's callback then sets the listeners and makes the first requests. From there
 * on each format has its own news handler, and the flags set by the show calls tell a failed show
 * from a failed load and a rewarded close from a cancelled one. Missing ads and closed videos are
 * answered at the end of the frame.
 */
#include "sdk/ads/adapters/mopub_provider.h"

#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::AdNews;

/// The plug-in's value for an unknown latitude or longitude.
constexpr double kUnknownPosition = 99999;

platform::IMoPub& Network() { return Service<platform::IMoPub>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

}  // namespace

// ---- Start

void MoPubProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("MoPubProvider :: initialize start");
    // The ids come in the order banner, interstitial, video. With fewer than three, hasIds_ stays
    // false and the show calls do not ask the network for an ad with an empty id.
    if (!HasIds("MoPubProvider", ids, 3)) return;
    hasIds_ = true;
    bannerId_ = ids[0];
    fullscreenId_ = ids[1];
    videoId_ = ids[2];
    if (parent) Owner().SetParent(parent);
    // The network hears the player's answer before it starts.
    if (consent_) {
        Network().GrantConsent();
    } else {
        Network().RevokeConsent();
    }
    // Records what the network was told, apart from what the player chose. If the start sends a
    // refusal and ChangeConsent(true) comes before the callback, consent_ is true and this is
    // false, and HandleInitialized sends the grant.
    consentGranted_ = consent_;
    Ref<MoPubProvider> self(this);
    Network().InitializeSdk(bannerId_, [self] {
        if (self) self->HandleInitialized();
    });
    Debug("MoPubProvider :: initialize finished");
}

void MoPubProvider::HandleInitialized() {
    Debug("MoPubProvider :: initialized callback");
    Ref<MoPubProvider> self(this);
    // The listeners are in place before the requests below, so that even an immediate answer finds
    // its handler.
    Network().SetListeners(
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleBanner(news, detail);
        },
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleInterstitial(news, detail);
        },
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleVideo(news, detail);
        });
    // A grant that came while the network was starting reaches it now; later ones are only kept.
    if (consent_ && !consentGranted_) {
        Network().GrantConsent();
        consentGranted_ = true;
    }
    Network().LoadPlugins(bannerId_, fullscreenId_, videoId_);
    // These first requests raise no request event; CacheInterstitial and CacheVideo raise one for
    // the requests that they make.
    Network().RequestInterstitialAd(fullscreenId_, "", "");
    RequestVideo();
    isInitialized_ = true;
}

void MoPubProvider::ChangeConsent(bool changeConsent) {
    consent_ = changeConsent;
    // The network hears a grant only once, when it is ready; a later grant is only kept. A withdrawal of a consent
    // that the network was given must reach it, or it would go on treating the player as having agreed.
    if (!changeConsent && consentGranted_) {
        // With the flag down, a second withdrawal in a row sends nothing more.
        consentGranted_ = false;
        Network().RevokeConsent();
    }
}

// ---- Interstitials

bool MoPubProvider::ShowAd(const std::string&) {
    Debug("MoPubProvider :: ShowAd");
    if (hasIds_ && Network().IsInterstitialReady(fullscreenId_)) {
        FalseBackFromBackgroundEvent.Raise();
        Network().ShowInterstitialAd(fullscreenId_);
        isAdShowed_ = true;
    } else {
        WaitBeforeAdFail();
    }
    // True even when no ad was ready: the caller learns of that from AdFailEvent at the end of the
    // frame, so it waits for an event in both cases.
    return true;
}

void MoPubProvider::CacheInterstitial(const std::string& variant) {
    Debug("MoPubProvider :: load interstitial");
    if (!hasIds_ || Network().IsInterstitialReady(fullscreenId_)) return;
    Network().RequestInterstitialAd(fullscreenId_, "", "");
    GetInterstitialRequestEvent.Raise(kTag, variant);
}

bool MoPubProvider::IsInterstitialCached() { return hasIds_ && Network().IsInterstitialReady(fullscreenId_); }

void MoPubProvider::HandleInterstitial(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::loaded:
            Debug("MoPubProvider :: interstitial loaded");
            return InterstitialCachedSuccessfulEvent.Raise(kTag);
        case AdNews::failed:
        case AdNews::showFailed:
            Debug("MoPubProvider :: interstitial load fail");
            Debug("MoPubProvider :: reason: " + detail);
            // Load and show failures share this branch, and isAdShowed_ tells them apart. After a
            // show, the first failure raises AdFailEvent and clears the flag; the next one,
            // without a new show, counts as a failed load.
            if (std::exchange(isAdShowed_, false)) return AdFailEvent.Raise();
            return InterstitialCachedFailEvent.Raise(kTag);
        case AdNews::impression:
            Debug("MoPubProvider :: InterstitialDisplayHandler");
            return InterstitialDisplayEvent.Raise(kTag);
        case AdNews::clicked: Debug("MoPubProvider :: interstitial click"); return InterstitialClickedEvent.Raise(kTag);
        case AdNews::closed:
            Debug("MoPubProvider :: interstitial end");
            // Cleared before the event, so a listener that asks IsAdShowed gets false.
            isAdShowed_ = false;
            return EndOfAdEvent.Raise();
        // No flag needs an update, because IsInterstitialCached asks the network each time.
        case AdNews::expired: Debug("MoPubProvider :: InterstitialExpiredHandler"); return;
        case AdNews::closing:
        case AdNews::completed: return;
    }
}

// ---- Rewarded video

bool MoPubProvider::IsVideoAvailable() { return hasIds_ && Network().HasRewardedVideo(videoId_); }

void MoPubProvider::CacheVideo(const std::string& variant) {
    if (!isInitialized_) return;
    Debug("MoPubProvider :: cache video");
    // A loaded video or a request under way makes another request needless, and no request event
    // is raised for it.
    if (Network().HasRewardedVideo(videoId_) || videoLoading_) return;
    RequestVideo();
    GetVideoRequestEvent.Raise(kTag, variant);
}

void MoPubProvider::RequestVideo() {
    // Set before the request, so an answer that arrives during the call can clear it and is not
    // overwritten.
    videoLoading_ = true;
    Network().RequestRewardedVideo(videoId_, "", "", kUnknownPosition, kUnknownPosition, "");
}

void MoPubProvider::ShowVideoForCoin(const std::string&) {
    Debug("MoPubProvider :: show video");
    // The caller waits for an outcome, so a missing video is a failure.
    if (!IsVideoAvailable()) return WaitBeforeFailWatching();
    // A reward left from an earlier show must not count for this one. Clearing the loading flag
    // lets CacheVideo request the next video once this one is used up.
    videoLoading_ = hasReward_ = false;
    FalseBackFromBackgroundEvent.Raise();
    Network().ShowRewardedVideo(videoId_, "");
    isVideoShowed_ = true;
}

void MoPubProvider::HandleVideo(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::loaded:
            Debug("MoPubProvider :: video loaded");
            videoLoading_ = false;
            return VideoCachedSuccessfulEvent.Raise(kTag);
        case AdNews::failed:
            Debug("MoPubProvider :: video loaded fail");
            Debug("MoPubProvider :: reason: " + detail);
            videoLoading_ = false;
            return VideoCachedFailEvent.Raise(kTag);
        case AdNews::impression: Debug("MoPubProvider :: video display"); return VideoDisplayEvent.Raise(kTag);
        case AdNews::clicked: Debug("MoPubProvider :: video click"); return VideoClickEvent.Raise(kTag);
        case AdNews::completed:
            Debug("MoPubProvider :: VideoReceiveReward");
            // The reward is only noted here, since the video is still open; the close news turns
            // it into an outcome.
            hasReward_ = true;
            return;
        case AdNews::closed:
            Debug("MoPubProvider :: VideoCloseHandler");
            // Only a show of this adapter has an outcome; the reward is settled here.
            if (!std::exchange(isVideoShowed_, false)) return;
            // News of completed and then closed ends in success, closed alone ends in a
            // cancellation, and a second closed returns above without an event.
            return hasReward_ ? WaitBeforeWatchingSuccess() : WaitBeforeCancelWatching();
        case AdNews::showFailed:
            Debug("MoPubProvider :: VideoFailedToPlay");
            // Taking the flag down here also keeps a later close of the same show from adding a
            // second outcome.
            if (std::exchange(isVideoShowed_, false)) FailWhileWathchingVideoEvent.Raise();
            return;
        case AdNews::expired:
            Debug("MoPubProvider :: VideoExpireHandler");
            // Without this, an expiry during a load would leave CacheVideo waiting for an answer
            // and making no new request.
            videoLoading_ = false;
            return;
        case AdNews::closing: return;
    }
}

// ---- Banner

bool MoPubProvider::ShowBanner(BannerPosition) {
    if (!hasIds_) return false;
    // The requested position is not used; the banner goes to the bottom centre. It appears when
    // HandleBanner gets the loaded news, so true means that its creation was asked for.
    Network().CreateBanner(bannerId_, platform::IMoPub::BannerPosition::BottomCenter);
    return true;
}

bool MoPubProvider::HideBanner() {
    if (hasIds_) Network().DestroyBanner(bannerId_);
    // Raised even when there was no banner to destroy, so a caller that waits for the event gets
    // it.
    BannerHideEvent.Raise();
    return true;
}

void MoPubProvider::HandleBanner(AdNews news, const std::string&) {
    switch (news) {
        case AdNews::loaded: return Network().ShowBanner(bannerId_);
        case AdNews::failed: return BannerIsNotShownEvent.Raise();
        case AdNews::clicked: return ClickOnBannerEvent.Raise(kTag);
        default: return;
    }
}

// ---- Outcomes at the end of the frame

void MoPubProvider::WaitBeforeAdFail() { StartRoutine(RaiseAtEndOfFrame(&AdFailEvent), "WaitBeforeAdFail"); }
void MoPubProvider::WaitBeforeWatchingSuccess() {
    // The routine gets the address of the event, not a copy, so the event has to stay in place
    // until the frame ends.
    StartRoutine(RaiseAtEndOfFrame(&VideoWatchedWithSuccessEvent, 1), "WaitBeforeWatchingSuccess");
}
void MoPubProvider::WaitBeforeCancelWatching() {
    StartRoutine(RaiseAtEndOfFrame(&VideoWatchingCaneceledEvent), "WaitBeforeCancelWatching");
}
void MoPubProvider::WaitBeforeFailWatching() {
    StartRoutine(RaiseAtEndOfFrame(&FailWhileWathchingVideoEvent), "WaitBeforeFailWatching");
}

// No handlers are listed, because the network's news comes through the listeners set in
// HandleInitialized.
REGISTER(MoPubProvider, Component) {}

}  // namespace sdk
