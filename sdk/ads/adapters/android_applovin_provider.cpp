/*
 * Drives AppLovin's interstitials, banners and rewarded videos and turns the network's answers
 * into events for the caller. Requests leave through Network(); the results come back later as one
 * event word to onAppLovinEventReceived, which hands it to one handler. The two halves meet in the
 * flags for cached, being cached and on screen, so a request is not repeated and a late word is
 * read against the present state. Initialize has to get past its id check first, because the
 * requests stay local until started_ is set.
 */
#include "sdk/ads/adapters/android_applovin_provider.h"

#include "platform/core/text.h"
#include "platform/services/ad_networks.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using platform::IAppLovin;

IAppLovin& Network() { return Service<IAppLovin>::Get(); }

// The caller builds the text before this check, so a fmt::format argument costs its time with
// debugging off too.
void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void AndroidAppLovinProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("Start AppLovin Initialization");
    if (parent) Owner().SetParent(parent);
    Owner().SetName(kObjectName);
    // Failing here leaves started_ false: CacheInterstitial and CacheVideo then return at once,
    // banners are only recorded and a changed consent is only stored. The parent and the name are
    // already set by then.
    if (!HasIds("AndroidAppLovinProvider", ids, 1)) return;
    Network().SetHasUserConsent(consent_);
    Network().SetSdkKey(ids[0]);
    Network().InitializeSdk();
    Network().SetVerboseLoggingOn(KVLogger::DEBUG() ? "true" : "false");
    // The same constant names the object above and the listener here. The two must stay equal for
    // the event words to arrive at this component.
    Network().SetUnityAdListener(kObjectName);
    started_ = true;
    Debug("End AppLovin Initialization");
    // ToUpper makes the case of the switch irrelevant, so "true" and "True" both count. With any
    // other value the version is not asked for.
    if (ToUpper(Quorix::GetRemoteParameter("QX_DEBUG_ON")) == "TRUE") pluginVersion = Network().GetSdkVersion();
}

void AndroidAppLovinProvider::ChangeConsent(bool changeConsent) {
    consent_ = changeConsent;
    // Before the start the answer is only stored, and Initialize passes it on.
    if (started_) Network().SetHasUserConsent(changeConsent);
}

// ---- Interstitials

bool AndroidAppLovinProvider::ShowAd(const std::string& variant) {
    // With nothing cached the call only starts a load and returns false. The caller has to ask
    // again after LOADEDINTER has set the flag.
    if (!hasCachedInterstitial) {
        CacheInterstitial(variant);
        return false;
    }
    // Showing uses the ad up, so the flag drops at once and the next CacheInterstitial can pass
    // its guard.
    hasCachedInterstitial = false;
    isAdShow = true;
    Network().ShowInterstitial();
    return true;
}

void AndroidAppLovinProvider::CacheInterstitial(const std::string& variant) {
    // One load at a time, and none while an ad is waiting. whileCachingInterstitial holds further
    // loads back until LOADEDINTER, LOADINTERFAILED or LOADFAILED arrives.
    if (!started_ || hasCachedInterstitial || whileCachingInterstitial) return;
    LogReport("-----> Reporting GetInterstitialRequestEvent for: ", kTag);
    GetInterstitialRequestEvent.Raise(kTag, variant);
    whileCachingInterstitial = true;
    Network().PreloadInterstitial();
}

void AndroidAppLovinProvider::KillShowedAd() {
    // Reading and clearing in one step tells the end once: a HIDDENINTER that comes after the kill
    // finds isAdShow false and raises nothing.
    if (!std::exchange(isAdShow, false)) return;
    EndOfAdEvent.Raise();
}

// ---- Banners

bool AndroidAppLovinProvider::ShowBanner(BannerPosition position) {
    Log::Info("QX_AppLovin ShowBanner: {}", EnumName(position));
    // The flag records that a banner is wanted, not that one is on screen. It is set before the
    // banner has loaded, and BannerDidLoad checks it later.
    isBannerShow = true;
    if (!started_) return true;
    switch (position) {
        case BannerPosition::bottom_left: Network().ShowAd(IAppLovin::kLeft, IAppLovin::kBottom); break;
        case BannerPosition::bottom_center: Network().ShowAd(IAppLovin::kCenter, IAppLovin::kBottom); break;
        case BannerPosition::bottom_right: Network().ShowAd(IAppLovin::kRight, IAppLovin::kBottom); break;
        case BannerPosition::up_left: Network().ShowAd(IAppLovin::kLeft, IAppLovin::kTop); break;
        case BannerPosition::up_center: Network().ShowAd(IAppLovin::kCenter, IAppLovin::kTop); break;
        case BannerPosition::up_right: Network().ShowAd(IAppLovin::kRight, IAppLovin::kTop); break;
    }
    return true;
}

bool AndroidAppLovinProvider::HideBanner() {
    // Two hides in a row raise BannerHideEvent once.
    if (!isBannerShow) return false;
    isBannerShow = false;
    if (started_) Network().HideAd();
    BannerHideEvent.Raise();
    return true;
}

// ---- Rewarded video

bool AndroidAppLovinProvider::IsVideoAvailable() {
    Debug(fmt::format("QX_AppLovin IsVideoAvailable: isVideoAdCached ->{} whileCaching -> {}", Flag(isVideoAdCached),
                      Flag(whileCaching)));
    return isVideoAdCached;
}

void AndroidAppLovinProvider::CacheVideo(const std::string& variant) {
    Debug(fmt::format("QX_AppLovin CacheVideo: isVideoAdCached ->{} whileCaching -> {}", Flag(isVideoAdCached),
                      Flag(whileCaching)));
    if (!started_ || isVideoAdCached || whileCaching) return;
    OnGetVideoRequestEvent(kTag, variant);
    Debug("QX_AppLovin CacheVideoAd ");
    whileCaching = true;
    Network().LoadRewardedInterstitial();
}

void AndroidAppLovinProvider::ShowVideoForCoin(const std::string& variant) {
    Debug(fmt::format("-----> ShowVideoForCoin: isVideoAdCached: {0}, whileCaching {1}", Flag(isVideoAdCached),
                      Flag(whileCaching)));
    if (isVideoAdCached) {
        // The video is used up by the show. videoForCoinShowed marks a reward as owed, and
        // VideoPlaybackEnd pays only while it is set.
        isVideoAdCached = false;
        videoForCoinShowed = true;
        Debug("SHOW QX_AppLovin VIDEO FOR COIN YEAH");
        Network().ShowRewardedInterstitial();
        return;
    }
    // Without a cached video this request counts as failed, even though a load may start here. The
    // loaded video serves a later call. The failure is raised at the end of the frame and not
    // inside this call.
    if (!whileCaching) CacheVideo(variant);
    StartRoutine(RaiseAtEndOfFrame(&FailWhileWathchingVideoEvent));
}

int AndroidAppLovinProvider::CalculatePointsForVideo() {
    if (KVLogger::DEBUG()) Log::Info("QX_AppLovin CalculatePointsForVideo ");
    const std::optional<int> points = TryParseInt(Quorix::GetRemoteParameter("AL_POINTS_FOR_VIDEO"));
    // The result is at least 1: "5" gives 5, "0" and "-3" give 1, and a text that does not parse
    // gives 1 as well.
    return points ? std::max(*points, 1) : 1;
}

// ---- The network's messages

void AndroidAppLovinProvider::onAppLovinEventReceived(const std::string& word) {
    Debug("QX_AppLovin EVENT: " + word);
    // Words are compared exactly, case included, and the first match ends the method. An unknown
    // word is logged in debug mode and otherwise ignored.
    if (word == "HIDDENINTER") return AdWasHidden(word);
    if (word == "CLICKED") return AdWasClicked(word);
    if (word == "LOADFAILED") return AdDidFail(word);
    // A failed interstitial load concerns the interstitial alone: the banner or a video on screen go on.
    if (word == "LOADINTERFAILED") return InterstitialLoadFailed(word);
    if (word == "LOADEDBANNER") return BannerDidLoad(word);
    if (word == "LOADEDINTER") return InterestitalDidLoad(word);
    if (word == "DISPLAYEDINTER") return InterstitialDisplayed(word);
    if (word == "LOADEDREWARDED") return VideoAdDidLoad(word);
    if (word == "LOADREWARDEDFAILED") return VideoAdLoadFailed(word);
    if (word == "VIDEOBEGAN") return VideoPlaybackBegin(word);
    if (word == "VIDEOSTOPPED") return VideoPlaybackEnd(word);
}

void AndroidAppLovinProvider::AdWasHidden(const std::string& word) {
    Debug("QX_AppLovin AdWasHidden = " + word);
    // The word is dropped when the end has already been told, for example by KillShowedAd or by a
    // click.
    if (!isAdShow) return;
    hasCachedInterstitial = false;
    EndOfAdEvent.Raise();
    isAdShow = false;
}

void AndroidAppLovinProvider::AdWasClicked(const std::string& word) {
    Debug("QX_AppLovin AdWasClicked = " + word);
    // CLICKED names no ad format, so this event is raised for each click. What follows applies
    // only with an interstitial on screen.
    FalseBackFromBackgroundEvent.Raise();
    if (!isAdShow) return;
    hasCachedInterstitial = false;
    // A click already ends the interstitial for the caller. A HIDDENINTER after it finds isAdShow
    // false and does not end it twice.
    EndOfAdEvent.Raise();
    isAdShow = false;
    LogReport("-----> Reporting OnInterstitialClickedEvent for: ", kTag);
    InterstitialClickedEvent.Raise(kTag);
}

void AndroidAppLovinProvider::InterstitialLoadFailed(const std::string& word) {
    Debug("QX_AppLovin AdDidFail = " + word);
    // Both flags drop so that the next CacheInterstitial passes its guard. No event is raised for
    // this failure.
    whileCachingInterstitial = hasCachedInterstitial = false;
}

void AndroidAppLovinProvider::AdDidFail(const std::string& word) {
    Debug("QX_AppLovin AdDidFail = " + word);
    if (whileCachingInterstitial) whileCachingInterstitial = hasCachedInterstitial = false;
    // LOADFAILED names no format, so the flags choose who hears it: the banner first, then a shown
    // interstitial, and the rewarded video if neither is up. With both isBannerShow and isAdShow
    // set, only the banner is reported as not shown.
    if (isBannerShow) {
        isBannerShow = false;
        BannerIsNotShownEvent.Raise();
    } else if (isAdShow) {
        hasCachedInterstitial = isAdShow = false;
        AdFailEvent.Raise();
    } else {
        VideoAdDidFail(word);
    }
}

void AndroidAppLovinProvider::VideoAdDidFail(const std::string& word) {
    Debug("QX_AppLovin VideoAdDidFail = " + word);
    // The caller hears a failure only if a reward was owed. Otherwise the word just frees
    // whileCaching for the next CacheVideo.
    if (std::exchange(videoForCoinShowed, false)) FailWhileWathchingVideoEvent.Raise();
    whileCaching = false;
}

void AndroidAppLovinProvider::BannerDidLoad(const std::string& word) {
    Debug("QX_AppLovin BannerDidLoad = " + word);
    // HideBanner may have been called while the banner was still loading, so a banner that nobody
    // wants any more is hidden on arrival.
    if (!isBannerShow) Network().HideAd();
}

void AndroidAppLovinProvider::InterestitalDidLoad(const std::string& word) {
    Debug("QX_AppLovin InterestitalDidLoad = " + word);
    LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", kTag);
    InterstitialCachedSuccessfulEvent.Raise(kTag);
    hasCachedInterstitial = true;
    whileCachingInterstitial = false;
}

void AndroidAppLovinProvider::InterstitialDisplayed(const std::string& word) {
    Debug("QX_AppLovin Interstitial Displayed = " + word);
    LogReport("-----> Reporting OnInterstitialDisplayEvent for: ", kTag);
    InterstitialDisplayEvent.Raise(kTag);
    hasCachedInterstitial = false;
}

void AndroidAppLovinProvider::VideoAdDidLoad(const std::string& word) {
    Debug("QX_AppLovin VideoAdDidLoad = " + word);
    whileCaching = false;
    isVideoAdCached = true;
    OnVideoCachedSuccessfulEvent(kTag);
}

void AndroidAppLovinProvider::VideoAdLoadFailed(const std::string& word) {
    Debug("QX_AppLovin VideoLoadFailed = " + word);
    whileCaching = isVideoAdCached = false;
    OnVideoCachedFailEvent(kTag);
}

void AndroidAppLovinProvider::VideoPlaybackBegin(const std::string& word) {
    Debug("QX_AppLovin VideoPlaybackBegin = " + word);
    isVideoAdCached = false;
    OnVideoDisplayEvent(kTag);
}

void AndroidAppLovinProvider::VideoPlaybackEnd(const std::string& word) {
    Debug("QX_AppLovin VideoPlaybackEnd = " + word);
    isVideoAdCached = false;
    // An interstitial still marked as shown when a video stops is ended here too, so that
    // IsAdShowed does not stay true.
    if (std::exchange(isAdShow, false)) EndOfAdEvent.Raise();
    // Only ShowVideoForCoin sets this flag, and it is cleared before the payment, so a second
    // VIDEOSTOPPED pays nothing.
    if (!videoForCoinShowed) return;
    FalseBackFromBackgroundEvent.Raise();
    videoForCoinShowed = false;
    // CalculatePointsForVideo returns at least 1, so the starting -1 lets this run once. If the
    // parameter is 5 at the first reward, later videos pay 5 even after it changes.
    if (pointsForVideo <= 0) pointsForVideo = CalculatePointsForVideo();
    VideoWatchedWithSuccessEvent.Raise(pointsForVideo);
}

// ---- Reports

// ---- The iOS plug-in's native calls, which have nothing to reach here

void ApplovinBinding::_ALInitialize(const std::string&) {}
void ApplovinBinding::_ALLoadInterstitial() {}
void ApplovinBinding::_ALShowInterstitial() {}
void ApplovinBinding::_ALLoadVideo() {}
void ApplovinBinding::_ALShowVideo() {}
void ApplovinBinding::_ALSetUserConsent(bool) {}
void ApplovinBinding::_showSdkVersionApplovin() {}

REGISTER(AndroidAppLovinProvider, Component) { METHODS(onAppLovinEventReceived); }
REGISTER(ApplovinManager, Component) {
    METHODS(InterstitialLoaded, InterstitialLoadFailed, InterstitialDisplayed, InterstitialClicked, VideoLoaded,
            VideoLoadFailed, VideoDisplayed, VideoClicked, sdkVersion);
}

}  // namespace sdk
