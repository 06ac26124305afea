/*
 * Connects the SDK's advertising interfaces to the ironSource service. Calls go out through
 * Network(), and the answers come back as AdNews values to three handlers, one per ad format,
 * which Initialize hands over before it starts the network. Boolean flags join the two directions:
 * a load call sets one, and the handler that receives the outcome clears it and raises the
 * matching event. Initialize has to run with the consent already stored, because it sends that
 * answer along. The outcome of a failed or closed video and the hiding of a banner are raised
 * later from routines, not inside the call that caused them.
 */
#include "sdk/ads/adapters/supersonic_provider.h"

#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/foundation/device_info.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"

namespace sdk {
namespace {

using platform::AdNews;

/// How long after a video closes a late reward still counts, in real seconds.
constexpr float kRewardGraceSeconds = 1;

platform::IIronSource& Network() { return Service<platform::IIronSource>::Get(); }

// The test sits inside, so callers build the message text even when debug logging is off.
void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

std::string Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

// ---- Start

void SupersonicProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    // Without a usable id the method ends here: no listeners are set and Init is not called. The
    // use of ids[0] below relies on this check.
    if (!HasIds("SupersonicProvider", ids, 1)) return;
    Debug("START Init SuperSonic");
    if (parent) Owner().SetParent(parent);
    // The answer goes first: the segment and the user id below describe the player.
    Network().SetConsent(consent_);
    const DeviceFacts& device = Device::Facts();
    // The dots of the version are spelled out, so 1.2 goes out as 1dot2. The callback only logs
    // the segment that comes back.
    Network().SetSegment(
        {{"ProcessorCores", std::to_string(device.processorCores)},
         {"ProcessorType", device.processorType},
         {"RAMMemory", std::to_string(device.memoryMb)},
         {"DeviceOS", DeviceInfo::GetDeviceInfoData().DeviceOSShort},
         {"KVSDKVersion", Replace(SDKVersion::Version, ".", "dot")}},
        [](const std::string& segment) { Log::Info("SuperSonicProvider :: onSegmentReceivedEvent :: {}", segment); });
    const std::string userId = device.uniqueId;
    if (KVLogger::DEBUG()) Network().SetAdaptersDebug(true);
    Network().SetClientSideCallbacks(true);
    Network().SetUserId(userId);
    // Each listener holds this reference and tests it before use, so news that arrives once the
    // reference is empty is dropped.
    Ref<SupersonicProvider> self(this);
    // The listeners are in place before Init, so news that the start of the network brings already
    // has a receiver.
    Network().SetListeners(
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleInterstitial(news, detail);
        },
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleVideo(news, detail);
        },
        [self](AdNews news, const std::string& detail) {
            if (self) self->HandleBanner(news, detail);
        });
    isBannerVisible_ = shouldHideBanner_ = isBannerCaching_ = false;
    Network().Init(ids[0]);
    Debug("END Init SuperSonic");
}

// Unlike SetConsent, which leaves the sending to Initialize, this also passes the answer to the
// network at once.
void SupersonicProvider::ChangeConsent(bool changeConsent) {
    consent_ = changeConsent;
    Network().SetConsent(consent_);
}

void SupersonicProvider::OnApplicationPause(bool paused) {
    // Exists is asked first, so a pause that comes while no ironSource service is registered does
    // not reach Get.
    if (Service<platform::IIronSource>::Exists()) Network().OnApplicationPause(paused);
}

// ---- Interstitials

bool SupersonicProvider::ShowInterstitial(const std::string& placement, const std::string& variant, bool capped) {
    // An interstitial is still open: the answer is true, but the network gets no second request.
    if (isAdShow_) return true;
    if (Network().IsInterstitialReady() && !capped) {
        // Set before the call, so that a showFailed delivered from inside it would still find the
        // flag and raise AdFailEvent.
        isAdShow_ = true;
        Network().ShowInterstitial(placement);
        return true;
    }
    // A load already under way is left to finish, so one load gives one request event. The ad is
    // not shown when it arrives; the caller has to ask again.
    if (!whileCachingInterstitial_) {
        OnGetInterstitialRequestEvent(kTag, variant);
        whileCachingInterstitial_ = true;
        Network().LoadInterstitial();
    }
    // Nothing was asked to show, so no end will be reported.
    isAdShow_ = false;
    return false;
}

bool SupersonicProvider::ShowAd(const std::string& variant) { return ShowInterstitial("", variant, false); }

bool SupersonicProvider::ShowAdWithLocation(const std::string& locationName) {
    // Tested here as well, which spares the cap query while an ad is open.
    if (isAdShow_) return true;
    return ShowInterstitial(locationName, locationName, Network().IsInterstitialPlacementCapped(locationName));
}

// Does nothing when an ad is ready or on its way. The flag set here is cleared by the loaded or
// failed news in HandleInterstitial, and until one of them arrives further calls start no load.
void SupersonicProvider::CacheInterstitial(const std::string& variant) {
    if (Network().IsInterstitialReady() || whileCachingInterstitial_) return;
    OnGetInterstitialRequestEvent(kTag, variant);
    whileCachingInterstitial_ = true;
    Network().LoadInterstitial();
}

bool SupersonicProvider::IsInterstitialCached() { return Network().IsInterstitialReady(); }

// Turns the network's news into SDK events. Both loaded and failed end the load and so permit the
// next request. The end of a show is reported only while isAdShow_ is set, so news about an ad
// that this provider did not open raises neither EndOfAdEvent nor AdFailEvent.
void SupersonicProvider::HandleInterstitial(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::loaded:
            Debug("SupersonicProvider :: OnInterstitialAdReady");
            whileCachingInterstitial_ = false;
            return OnInterstitialCachedSuccessfulEvent(kTag);
        case AdNews::failed:
            Debug("SupersonicProvider :: OnInterstitialAdLoadFailed :: " + detail);
            whileCachingInterstitial_ = false;
            return OnInterstitialCachedFailEvent(kTag);
        case AdNews::impression:
            Debug("SupersonicProvider :: OnInterstitialAdOpened");
            OnInterstitialDisplayEvent(kTag);
            Debug("SupersonicProvider :: OnInterstitialAdShowSucceeded");
            return;
        case AdNews::clicked:
            Debug("SupersonicProvider :: OnInterstitialAdClicked");
            return OnInterstitialClickedEvent(kTag);
        // A reward ends the show just as a close does, hence the shared code. The test of news
        // below keeps the close message out of the log in that case.
        case AdNews::completed: Debug("SupersonicProvider :: OnInterstitialAdRewarded"); [[fallthrough]];
        case AdNews::closed:
            if (news == AdNews::closed) Debug("SupersonicProvider :: OnInterstitialAdClosed");
            // The exchange reads and clears the flag in one step, so the end is raised once per
            // show. When completed is followed by closed, the first finds true and raises the
            // event, and the second finds false and does nothing.
            if (std::exchange(isAdShow_, false)) EndOfAdEvent.Raise();
            return;
        case AdNews::showFailed:
            Debug("SupersonicProvider :: OnInterstitialAdShowFailed :: " + detail);
            if (std::exchange(isAdShow_, false)) AdFailEvent.Raise();
            return;
        case AdNews::expired: return;
        case AdNews::closing: return;
    }
}

// ---- Rewarded video

bool SupersonicProvider::IsVideoAvailable() {
    const bool available = Network().IsRewardedVideoAvailable();
    Debug("SupersonicProvider :: IsVideoAvailable " + Flag(available));
    return available;
}

// Two conditions must hold: a loaded video whose placement is capped still gives false.
bool SupersonicProvider::IsVideoAvailable(const std::string& placement) {
    const bool capped = Network().IsRewardedVideoPlacementCapped(placement);
    Debug("SupersonicProvider :: IsVideoAvailable :: " + placement + " " + Flag(capped));
    return Network().IsRewardedVideoAvailable() && !capped;
}

// There is no return value; the outcome reaches the caller through the video events. When no video
// is ready, no request event is reported and the failure follows at the end of the frame.
void SupersonicProvider::ShowVideoForCoin(const std::string& variant) {
    Debug("SupersonicProvider :: ShowVideoForCoin");
    if (!Network().IsRewardedVideoAvailable()) {
        Debug("SupersonicProvider :: showRewardedVideo FAIL");
        return WaitBeforeFailVideo();
    }
    StartVideo(variant, "");
}

void SupersonicProvider::ShowVideoForCoin(const std::string& variant, const std::string& placement) {
    Debug("SupersonicProvider :: ShowVideoForCoin :: " + placement);
    if (!IsVideoAvailable(placement)) {
        Debug("SupersonicProvider :: showRewardedVideo FAIL");
        return WaitBeforeFailVideo();
    }
    StartVideo(variant, placement);
}

void SupersonicProvider::StartVideo(const std::string& variant, const std::string& placement) {
    OnGetVideoRequestEvent(kTag, variant);
    FalseBackFromBackgroundEvent.Raise();
    // Cleared before the show, or the reward of the previous video would make this one count as
    // watched.
    wasRewarded_ = false;
    Network().ShowRewardedVideo(placement);
    Debug("SupersonicProvider :: showRewardedVideo OK");
}

void SupersonicProvider::HandleVideo(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::impression:
            Debug("SupersonicProvider :: RewardedVideoAdOpenedEvent");
            OnVideoDisplayEvent(kTag);
            return Debug("SupersonicProvider :: VideoStartEvent");
        // ironSource tells of no click on a rewarded video, so none is reported.
        case AdNews::clicked: return;
        case AdNews::completed:
            Debug("SupersonicProvider :: RewardedVideoAdRewardedEvent :: " + detail);
            // Only noted here. The success event waits for the close, where WaitBeforeVideoEnd
            // settles the outcome.
            wasRewarded_ = true;
            return;
        case AdNews::closed:
            Debug("SupersonicProvider :: VideoEndEvent");
            Debug("SupersonicProvider :: RewardedVideoAdClosedEvent");
            StartRoutine(WaitBeforeVideoEnd(), "WaitBeforeVideoEnd");
            return;
        // For videos these two report a change in availability, not the answer to a request, as
        // this provider starts no video loads itself.
        case AdNews::loaded:
        case AdNews::failed:
            Debug("SupersonicProvider :: VideoAvailabilityChangedEvent :: " + Flag(news == AdNews::loaded));
            return news == AdNews::loaded ? OnVideoCachedSuccessfulEvent(kTag) : OnVideoCachedFailEvent(kTag);
        case AdNews::showFailed: Debug("SupersonicProvider :: VideoFailEvent"); return WaitBeforeFailVideo();
        case AdNews::expired: return;
        case AdNews::closing: return;
    }
}

Routine SupersonicProvider::WaitBeforeVideoEnd() {
    co_await RealSeconds(kRewardGraceSeconds);
    if (wasRewarded_)
        VideoWatchedWithSuccessEvent.Raise(1);
    else
        VideoWatchingCaneceledEvent.Raise();
}

// The delay lets the code that called ShowVideoForCoin return before it hears of the failure.
void SupersonicProvider::WaitBeforeFailVideo() {
    StartRoutine(RaiseAtEndOfFrame(&FailWhileWathchingVideoEvent), "WaitBeforeFailVideo");
}

// ---- Banner

bool SupersonicProvider::ShowBanner(BannerPosition) {
    // No second load is started while one is under way; false tells the caller that this call
    // changed nothing.
    if (isBannerCaching_) return false;
    shouldHideBanner_ = false;
    // A banner that was loaded earlier and then hidden comes back without a new load.
    if (isBannerCached_) {
        isBannerVisible_ = true;
        Network().DisplayBanner();
    } else {
        isBannerCaching_ = true;
        isBannerCached_ = false;
        Network().LoadBanner();
    }
    return true;
}

bool SupersonicProvider::HideBanner() {
    // A banner that is still loading cannot be hidden yet, so the wish is stored and HandleBanner
    // carries it out. With neither a load nor a banner there is nothing to do, and the answer is
    // still true.
    if (isBannerCaching_)
        shouldHideBanner_ = true;
    else if (isBannerCached_)
        Hide();
    return true;
}

// Leaves isBannerCached_ as it is, so the next ShowBanner can display the same banner again.
void SupersonicProvider::Hide() {
    isBannerVisible_ = false;
    Network().HideBanner();
    StartRoutine(WaitBeforeHideBanner(), "WaitBeforeHideBanner");
}

Routine SupersonicProvider::WaitBeforeHideBanner() {
    co_await EndOfFrame();
    Debug("SupersonicProvider OnBannerHide");
    BannerHideEvent.Raise();
}

void SupersonicProvider::HandleBanner(AdNews news, const std::string&) {
    switch (news) {
        case AdNews::loaded:
            // A loaded banner counts as visible without a DisplayBanner call. If a hide was asked
            // for during the load, Hide below takes that back at once.
            isBannerVisible_ = isBannerCached_ = true;
            isBannerCaching_ = false;
            if (std::exchange(shouldHideBanner_, false)) Hide();
            return;
        case AdNews::failed:
            Network().DestroyBanner();
            // With every banner flag cleared, the next ShowBanner takes the load branch. A stored
            // hide is dropped too, since nothing is left to hide.
            isBannerVisible_ = isBannerCached_ = shouldHideBanner_ = isBannerCaching_ = false;
            return BannerIsNotShownEvent.Raise();
        case AdNews::clicked: return ClickOnBannerEvent.Raise("IronSource");
        default: return;
    }
}

// ---- Reports

REGISTER(SupersonicProvider, Component) {}

}  // namespace sdk
