/*
 * Runs AdMob interstitials, banners and rewarded videos, and lends the same plug-in to DFPProvider
 * for its own ad units. Requests go to the network service, whose news returns through three
 * handlers that update the flags and raise events. Both adapters share one set of flags, so an ad
 * loaded for one unit also blocks a load for the other. Consent has to be set before Initialize,
 * which publishes the instance and then announces it to a waiting DFPProvider. After that, loads
 * must finish before an interstitial or a video can be shown.
 */
#include "sdk/ads/adapters/android_admob_provider.h"

#include "platform/core/text.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::AdNews;
using platform::IAdMob;

/// The device that AdMob serves test ads to while live ads are off.
constexpr const char* kTestDevice = "3F2312C6078B2BC075C194B8B215E0AA";
// The highest index read in Initialize is 5, so a shorter list must be refused before the ids are
// copied.
constexpr size_t kKeyCount = 6;

IAdMob& Network() { return Service<IAdMob>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

// Maps the banner position to the plug-in's own placement, one to one. A value outside the six
// cases gives nullopt, and ShowBanner then requests nothing from the network.
std::optional<IAdMob::BannerPlacement> PlacementOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::bottom_left: return IAdMob::BannerPlacement::BottomLeft;
        case BannerPosition::bottom_center: return IAdMob::BannerPlacement::BottomCenter;
        case BannerPosition::bottom_right: return IAdMob::BannerPlacement::BottomRight;
        case BannerPosition::up_left: return IAdMob::BannerPlacement::TopLeft;
        case BannerPosition::up_center: return IAdMob::BannerPlacement::TopCenter;
        case BannerPosition::up_right: return IAdMob::BannerPlacement::TopRight;
    }
    return std::nullopt;
}

// Set near the end of a successful Initialize, so DFPProvider can take a reference from here as
// the sign that AdMob has started.
RunLocal<Ref<AndroidAdMobProvider>> instance;

}  // namespace

Ref<AndroidAdMobProvider> AndroidAdMobProvider::Instance() { return *instance; }

void AndroidAdMobProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    // Consent starts out false, so SetConsent(true) has to come before this call. A later
    // ChangeConsent does not resume a start that was refused here; Initialize must be called
    // again.
    if (!consent) return;
    Debug("[QX] [AdMob] Start AdMob Initialization");
    if (parent) Owner().SetParent(parent);
    if (!HasIds("AndroidAdMobProvider", ids, kKeyCount)) return;
    // The network hears the player's answer before anything else.
    Network().SetGdprConsent(consent);
    // Only "true", in any letter case, turns live ads on. Any other value registers the test
    // device, and this happens before the network is initialized.
    if (ToUpper(Quorix::GetLocalParameter("AdMob_On")) != "TRUE") {
        Debug("Admob TEST");
        Network().SetTestDevices({kTestDevice});
    } else {
        Debug("Admob NOT FOR TEST");
    }
    bannerId = ids[0];
    interstitalId = ids[1];
    rewardedId = ids[2];
    houseBannerId = ids[3];
    appId = ids[5];
    Log::Info("AndroidAdmobProvider init {}", appId);
    Network().Initialize(appId);
    const Ref<AndroidAdMobProvider> self(this);
    // Builds a listener from a member function, so the three kinds of news share one test of the
    // Ref. The plug-in may call long after Initialize has returned, which is why the test is made
    // on each call.
    const auto relay = [self](void (AndroidAdMobProvider::*handler)(AdNews, const std::string&)) {
        return [self, handler](AdNews news, const std::string& detail) {
            if (self) (self.Get()->*handler)(news, detail);
        };
    };
    Network().SetListeners(relay(&AndroidAdMobProvider::HandleBannerNews),
                           relay(&AndroidAdMobProvider::HandleInterstitialNews),
                           relay(&AndroidAdMobProvider::HandleRewardedNews));
    *instance = self;
    AndroidAdMobReadyEvent->Raise();
    isInitialized = true;
    Debug("Finish AdMob Initialization");
}

void AndroidAdMobProvider::ChangeConsent(bool changeConsent) {
    consent = changeConsent;
    Network().SetGdprConsent(changeConsent);
}

// ---- Interstitials

bool AndroidAdMobProvider::ShowDFPAd(const std::string& variant, const std::string&) {
    // This readiness is only logged; the choice below rests on hasCachedInterestitial. Testing
    // isInitialized first keeps the plug-in from being asked before it has started.
    Debug(fmt::format("[QX] [AdMob] SHOW AdMob Interstitial: isInterstitialReady -> {}",
                      isInitialized && Network().IsInterstitialReady() ? "True" : "False"));
    if (hasCachedInterestitial) {
        Network().ShowInterstitial();
        isAdShowed = true;
        hasCachedInterestitial = false;
        StartRoutine(EndOfShownAd());
    } else {
        // The load started here serves a later show, while this one still ends in AdFailEvent.
        // Both branches return true, so a caller learns the outcome from the events and not from
        // the result.
        CacheInterstitial(variant);
        StartRoutine(RaiseAtEndOfFrame(&AdFailEvent));
    }
    return true;
}

Routine AndroidAdMobProvider::EndOfShownAd() {
    // Waiting a frame lets ShowDFPAd return to its caller before the end is reported.
    co_await EndOfFrame();
    EndOfAdEvent.Raise();
    FalseBackFromBackgroundEvent.Raise();
}

void AndroidAdMobProvider::CacheInterstitial(const std::string& variant) {
    // Before the start a request is answered at once with a failed load, whereas
    // CacheInterstitialDFP just returns without a report.
    if (!isInitialized) {
        LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
        InterstitialCachedFailEvent.Raise(kTag);
        return;
    }
    CacheInterstitialDFP(variant, interstitalId);
}

void AndroidAdMobProvider::CacheInterstitialDFP(const std::string& variant, const std::string& unitId) {
    // Further requests are dropped while an interstitial is loaded or loading, whichever adapter
    // asked. If DFPProvider's unit is loading, a request for AdMob's own unit sends nothing and
    // raises no request event.
    if (!isInitialized || hasCachedInterestitial || whileCachingInterstitial) return;
    LogReport("-----> Reporting GetInterstitialRequestEvent for: ", kTag);
    GetInterstitialRequestEvent.Raise(kTag, variant);
    // Raised before the request, so that an answer delivered within the call can clear it and is
    // not overwritten afterwards.
    whileCachingInterstitial = true;
    Network().RequestInterstitial(unitId);
}

void AndroidAdMobProvider::HandleInterstitialNews(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::loaded:
            hasCachedInterestitial = true;
            whileCachingInterstitial = false;
            LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", kTag);
            InterstitialCachedSuccessfulEvent.Raise(kTag);
            Debug("ADMOB::interstitialReceivedAdEvent");
            return;
        case AdNews::failed:
            // Only the load failed: an ad of another network may be on screen, so no show is failed here.
            hasCachedInterestitial = whileCachingInterstitial = false;
            Debug("ADMOB::interstitialFailedToReceiveAdEvent with text=" + detail);
            LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
            InterstitialCachedFailEvent.Raise(kTag);
            return;
        // Only logged, since EndOfShownAd has already scheduled the end of the ad when it was
        // shown.
        case AdNews::closing: Debug("ADMOB::interstitialDidDismissEvent"); return;
        default: return;
    }
}

// ---- Banners

bool AndroidAdMobProvider::ShowBanner(BannerPosition position) {
    if (!isInitialized) return false;
    return ShowBanner(position, bannerId);
}

bool AndroidAdMobProvider::ShowBanner(BannerPosition position, const std::string& unitId) {
    Debug("[QX] [AdMob] SHOW AdMob Banner");
    // A new request cancels a pending hide; otherwise the new banner would be destroyed on
    // arrival.
    shouldHideBanner = false;
    isBannerShow = true;
    if (const auto placement = PlacementOf(position)) Network().CreateSmartBanner(unitId, *placement);
    return true;
}

bool AndroidAdMobProvider::HideBanner() {
    Debug("[QX] [AdMob] HIDE AdMob Banner");
    // A banner still on its way is marked for removal, because the network may deliver it after
    // the DestroyBanner below. If it has arrived, or none is wanted, no mark is needed.
    if (isBannerViewShowed || !isBannerShow) {
        isBannerViewShowed = shouldHideBanner = false;
    } else {
        shouldHideBanner = true;
    }
    isBannerShow = false;
    Network().DestroyBanner();
    StartRoutine(BannerHidden());
    return true;
}

Routine AndroidAdMobProvider::BannerHidden() {
    co_await EndOfFrame();
    Debug("AndroidAdMobProvider OnBannerHide");
    BannerHideEvent.Raise();
}

void AndroidAdMobProvider::HandleBannerNews(AdNews news, const std::string&) {
    // A loaded banner is not yet settled: it may have been hidden meanwhile, which BannerWasShow
    // decides.
    if (news == AdNews::loaded) return BannerWasShow();
    if (news != AdNews::failed) return;
    Debug("AndroidAdMobProvider ShowBannerFail");
    isBannerShow = isBannerViewShowed = shouldHideBanner = false;
    BannerIsNotShownEvent.Raise();
}

void AndroidAdMobProvider::DestroyBannerView() {
    Debug(fmt::format("AndroidAdMobProvider :: BannerWasShow :: DESTROY :: {} {}", shouldHideBanner ? "True" : "False",
                      isBannerShow ? "True" : "False"));
    isBannerViewShowed = false;
    Network().DestroyBanner();
}

// Decides what becomes of a banner that has just arrived. Show, hide, then arrival finds the mark
// and destroys it. Show, hide, hide, then arrival finds the mark cleared by the second hide, but
// isBannerShow is false, so the last branch destroys it as well.
void AndroidAdMobProvider::BannerWasShow() {
    Debug("AndroidAdMobProvider BannerWasShow");
    if (shouldHideBanner) {
        DestroyBannerView();
        shouldHideBanner = false;
    } else if (isBannerShow) {
        isBannerViewShowed = true;
    } else {
        DestroyBannerView();
    }
}

// ---- Rewarded video

void AndroidAdMobProvider::CacheVideo(const std::string& variant) {
    if (isInitialized) CacheVideoDFP(variant, rewardedId);
}

void AndroidAdMobProvider::CacheVideoDFP(const std::string&, const std::string& unitId) {
    // As with interstitials, one video is kept for both adapters, and a repeated request is
    // ignored until the video is played or its load fails.
    if (!isInitialized || isVideoCached || whileVideoCache) return;
    whileVideoCache = true;
    Network().RequestRewardedVideo(unitId);
}

void AndroidAdMobProvider::ShowVideoForCoin(const std::string&) {
    if (!isVideoCached) {
        // Nothing to play: the caller still hears an outcome.
        StartRoutine(RaiseAtEndOfFrame(&FailWhileWathchingVideoEvent));
        return;
    }
    // Each loaded video plays once; clearing this lets the next load start, even while this one is
    // playing.
    isVideoCached = false;
    FalseBackFromBackgroundEvent.Raise();
    // Forgets the reward of the previous video, which would otherwise make closing this one early
    // count as watched.
    hasReward = false;
    Network().ShowRewardedVideo();
}

void AndroidAdMobProvider::HandleRewardedNews(AdNews news, const std::string& detail) {
    switch (news) {
        case AdNews::loaded:
            Debug("AndroidAdMobProvider :: rewardBasedAdReceivedEvent");
            isVideoCached = true;
            whileVideoCache = false;
            LogReport("-----> Reporting OnVideoCachedSuccessfulEvent for: ", kTag);
            VideoCachedSuccessfulEvent.Raise(kTag);
            return;
        case AdNews::failed:
            Debug("AndroidAdMobProvider :: rewardBasedAdFailedEvent :: " + detail);
            isVideoCached = whileVideoCache = false;
            LogReport("-----> Reporting OnVideoCachedFailEvent for: ", kTag);
            VideoCachedFailEvent.Raise(kTag);
            return;
        // The reward is only noted here and paid out on closing, so the success event does not
        // reach the game while the video is still open.
        case AdNews::completed:
            Debug(fmt::format("AndroidAdMobProvider :: rewardBasedAdRewardedUserEvent :: {}, {}", detail, 1));
            hasReward = true;
            return;
        case AdNews::closed:
            Debug("ADMOB::rewardBasedAdDidClosedEvent");
            // The closing news settles the result: with a reward noted, the display is reported at
            // once and success follows at the end of the frame with the value 1; without one, the
            // video counts as canceled.
            if (hasReward) {
                LogReport("-----> Reporting OnVideoDisplayEvent for: ", kTag);
                VideoDisplayEvent.Raise(kTag);
                StartRoutine(RaiseAtEndOfFrame(&VideoWatchedWithSuccessEvent, 1));
            } else {
                StartRoutine(RaiseAtEndOfFrame(&VideoWatchingCaneceledEvent));
            }
            return;
        default: return;
    }
}

// ---- DFP

void DFPProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("START DFP(AdX) INITIALIZE");
    if (parent) Owner().SetParent(parent);
    if (HasIds("DFPProvider", ids, 3)) {
        bannerId = ids[0];
        interstitialId = ids[1];
        rewardedId = ids[2];
        // The two adapters may start in either order. If AdMob is already running it is taken
        // directly, otherwise the ready event delivers it later. With too few ids neither happens,
        // and admob stays empty.
        if (const Ref<AndroidAdMobProvider> network = AndroidAdMobProvider::Instance()) {
            admob = network;
        } else {
            AndroidAdMobProvider::AndroidAdMobReadyEvent->Subscribe(this, &DFPProvider::HandleAdMobReady);
        }
    }
    Debug("STOP DFP(AdX) INITIALIZE");
}

void DFPProvider::HandleAdMobReady() { admob = AndroidAdMobProvider::Instance(); }

void DFPProvider::CacheInterstitial(const std::string& variant) {
    // The load runs on the AdMob adapter, so its reports come from that adapter's events and carry
    // its tag.
    if (admob) admob->CacheInterstitialDFP(variant, interstitialId);
}

void DFPProvider::CacheVideo(const std::string& variant) {
    if (admob) admob->CacheVideoDFP(variant, rewardedId);
}

void DFPProvider::ShowVideoForCoin(const std::string& variant) {
    // Plays whichever video the AdMob adapter holds, even one loaded for its own unit, and the
    // outcome is raised on that adapter's events.
    if (admob) admob->ShowVideoForCoin(variant);
}

REGISTER(AndroidAdMobProvider, Component) {}
REGISTER(DFPProvider, Component) {}

}  // namespace sdk
