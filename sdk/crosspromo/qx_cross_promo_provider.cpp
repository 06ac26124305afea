/*
 * Turns the cross-promotion mechanism's events and the player's results into the events that users
 * of an ads provider listen to. One provider handles interstitials, banners and rewarded videos,
 * the other interstitial videos. A request goes to the mechanism, and its outcome comes back later
 * through the handlers subscribed during initialization. Several results can arrive for one video,
 * so a flag set at the show and cleared by the first result decides whether that result counts.
 * Touches are locked while an ad is up and released by the handlers that end it.
 */
#include "sdk/crosspromo/qx_cross_promo_provider.h"

#include "platform/core/text.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/crosspromo/cross_promo_ads_binding.h"
#include "sdk/crosspromo/qx_cross_promo_mechanism.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

namespace {

constexpr const char* kProviderTag = "AA";
constexpr const char* kBannerClickTag = "CP";
constexpr const char* kAutoVariant = "auto";

void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

bool SwitchedOff(std::string_view parameter) { return ToUpper(Quorix::GetParameter(parameter)) == "FALSE"; }

// Both providers report their clicks here under the same provider tag, so rewarded and
// interstitial videos are told apart by the ad type alone.
void TrackVideoClick(QXAdType type, const std::string& app, const std::string& variant) {
    if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance())
        tracker->TrackClick(kProviderTag, type, app, variant, "");
}

}  // namespace

// Counts the holders, so overlapping ads share one lock. The disable event is raised on every
// take, but the enable event only when the last holder lets go: two takes and two releases give
// two disables and one enable.
void TouchLock::Take(ITouchesDisablingPossible& owner) {
    ++touchesSemafor;
    owner.TouchesDisableEvent.Raise();
}

void TouchLock::Release(ITouchesDisablingPossible& owner) {
    // One video can release more than once, for example on a success and again on the close after
    // it. Without this check the count would drop to -1, the next take would bring it to 0, and
    // its release would go back to -1 without ever raising the enable event.
    if (touchesSemafor < 1) return;
    if (--touchesSemafor == 0) owner.TouchesEnableEvent.Raise();
}

// ---- QXCrossPromoProvider

void QXCrossPromoProvider::InitializeOnStart(Ref<Object> parent) {
    Debug("Start QX Cross Promo Provider Initialization");
    if (parent) Owner().SetParent(parent);
    Object& receiverObject = Object::Create("CrossPromoAdsManager", parent);
    CrossPromoAdsManager& receiver = receiverObject.Add<CrossPromoAdsManager>();

    // The mechanism has to be started before its instance is fetched. The pointer may still be
    // null, which is why the methods below test it before each use.
    QXCrossPromoMechanism::StartCrossPromoMechanism(Ref<Object>(&Owner()));
    crossPromoMechanism = QXCrossPromoMechanism::Instance();
    if (crossPromoMechanism) {
        QXCrossPromoMechanism& mechanism = *crossPromoMechanism;
        mechanism.TouchesDisableEvent.Subscribe(this, &QXCrossPromoProvider::OnTouchesDisable);
        mechanism.InterstitialFailEvent.Subscribe(this, &QXCrossPromoProvider::OnInterstitialFail);
        mechanism.InterstitialFinnishedEvent.Subscribe(this, &QXCrossPromoProvider::OnInterstitialFinnished);
        mechanism.VideoCacheSucces.Subscribe(this, &QXCrossPromoProvider::OnVideoCacheSucces);
        mechanism.BannerFailEvent.Subscribe(this, &QXCrossPromoProvider::OnBannerIsNotShown);
        mechanism.BannerClickedEvent.Subscribe(this, &QXCrossPromoProvider::OnClickBanner);
        mechanism.BannerHideEvent.Subscribe(this, &QXCrossPromoProvider::OnBannerHide);
        mechanism.CrossPromoInitSuccessEvent.Subscribe(this, &QXCrossPromoProvider::OnCrossPromoInitSuccess);
    }
    // These results come from the receiver and not from the mechanism, so they are subscribed even
    // when there is no mechanism.
    receiver.CrossPromoAdsManagerVideoClickEvent.Subscribe(this, &QXCrossPromoProvider::VideoClickHandler);
    receiver.CrossPromoAdsManagerVideoCanceledEvent.Subscribe(this, &QXCrossPromoProvider::StreamingCanceled);
    receiver.CrossPromoAdsManagerVideoCloseEvent.Subscribe(this, &QXCrossPromoProvider::VideoClose);
    receiver.CrossPromoAdsManagerVideoSuccessEvent.Subscribe(this, &QXCrossPromoProvider::VideoWatchedSuccesHandler);
    receiver.CrossPromoAdsManagerVideoFailEvent.Subscribe(this, &QXCrossPromoProvider::StreamingFailed);
    Debug("End QX Cross Promo Provider Initialization");
}

// Sets nothing up. The subscriptions are made in InitializeOnStart, and without that call no
// result reaches this provider.
void QXCrossPromoProvider::Initialize(Ref<Object> /*parent*/, const StringList& /*ids*/) {
    Debug("There is NO QX Cross Promo Provider Initialization in this method");
}

bool QXCrossPromoProvider::ShowAd(const std::string& /*variant*/) {
    isAdShow = true;
    if (crossPromoMechanism) {
        crossPromoMechanism->ShowInterstitial(kLocation, false);
    } else {
        // With no mechanism to raise its events, the handlers subscribed to them are called
        // directly. The caller gets true now and AdFailEvent at the end of the frame, as with a
        // failure that the mechanism reports.
        OnTouchesDisable();
        OnInterstitialFail(kLocation);
    }
    return true;
}

void QXCrossPromoProvider::CacheNextInterstitial() {
    // An interstitial that is already cached for the location is kept. This makes the call
    // harmless to repeat, and it is made after every finish, every failure and the mechanism's
    // start.
    if (crossPromoMechanism && !crossPromoMechanism->IsCachedInterstitial(kLocation)) {
        crossPromoMechanism->CacheInterstitial(kLocation, kAutoVariant);
    }
}

void QXCrossPromoProvider::CacheInterstitial(const std::string& variant) {
    if (crossPromoMechanism && !crossPromoMechanism->IsCachedInterstitial(kLocation)) {
        crossPromoMechanism->CacheInterstitial(kLocation, variant);
    }
}

bool QXCrossPromoProvider::IsInterstitialCached() {
    return crossPromoMechanism && crossPromoMechanism->IsCachedInterstitial(kLocation);
}

void QXCrossPromoProvider::OnInterstitialFinnished(const std::string& /*location*/) {
    isAdShow = false;
    StartRoutine(EndAdAtEndOfFrame(false));
    CacheNextInterstitial();
}

void QXCrossPromoProvider::OnInterstitialFail(const std::string& /*location*/) {
    isAdShow = false;
    StartRoutine(EndAdAtEndOfFrame(true));
    CacheNextInterstitial();
}

// The flag is cleared and the next interstitial requested at once, while the listeners hear of the
// end only when the frame is over. The lock is released before the event, so a handler that opens
// a new screen is no longer held by this ad.
Routine QXCrossPromoProvider::EndAdAtEndOfFrame(bool failed) {
    co_await EndOfFrame();
    touches_.Release(*this);
    failed ? AdFailEvent.Raise() : EndOfAdEvent.Raise();
}

void QXCrossPromoProvider::OnCrossPromoInitSuccess() {
    if (crossPromoMechanism) {
        // Needed once only: later interstitials are requested by the finish and fail handlers.
        crossPromoMechanism->CrossPromoInitSuccessEvent.Unsubscribe(this,
                                                                    &QXCrossPromoProvider::OnCrossPromoInitSuccess);
    }
    CacheNextInterstitial();
}

// ---- Banners

bool QXCrossPromoProvider::ShowBanner(BannerPosition /*position*/) {
    // Set before the request, because a failure can be reported within this very call, as in the
    // branch without a mechanism. Set afterwards, the flag would stay true for a banner that never
    // appeared.
    isBannerShowed = true;
    if (crossPromoMechanism) {
        crossPromoMechanism->ShowBanner(kLocation);
    } else {
        OnBannerIsNotShown(kLocation);
    }
    return true;
}

bool QXCrossPromoProvider::HideBanner() {
    // The flag is not cleared here but in OnBannerHide, when the mechanism confirms. The result is
    // true even if there was no banner to hide.
    if (isBannerShowed && crossPromoMechanism) crossPromoMechanism->HideBanner();
    return true;
}

void QXCrossPromoProvider::OnBannerIsNotShown(const std::string& /*location*/) {
    isBannerShowed = false;
    // Listeners are looked for now, not at the end of the frame, so one that subscribes in between
    // is not served if there was none before.
    if (BannerIsNotShownEvent.HasHandlers()) StartRoutine(RaiseAtEndOfFrame(false));
}

void QXCrossPromoProvider::OnBannerHide(const std::string& /*location*/) {
    isBannerShowed = false;
    if (BannerHideEvent.HasHandlers()) StartRoutine(RaiseAtEndOfFrame(true));
}

Routine QXCrossPromoProvider::RaiseAtEndOfFrame(bool hidden) {
    co_await EndOfFrame();
    hidden ? BannerHideEvent.Raise() : BannerIsNotShownEvent.Raise();
}

void QXCrossPromoProvider::OnClickBanner(const std::string& /*location*/) { ClickOnBannerEvent.Raise(kBannerClickTag); }

// ---- Videos

void QXCrossPromoProvider::VideoFailedToPrepare() {
    KVLogger::Info("QX Cross Promo video load fail");
    VideoCachedFailEvent.Raise(kProviderTag);
}

void QXCrossPromoProvider::CacheVideo(const std::string& variant) {
    if (SwitchedOff("QX_CROSS_PROMO_VIDEOS")) return VideoFailedToPrepare();
    if (crossPromoMechanism) crossPromoMechanism->CacheVideo(kLocation, variant);
}

void QXCrossPromoProvider::OnVideoCacheSucces(const std::string& appId) {
    // The app and the availability are stored before the event is raised. A listener may show the
    // video straight away, and ShowVideoForCoin then tracks this app and clears the availability
    // without it being set again afterwards.
    videoAdAppId = appId;
    KVLogger::Info("QX Cross Promo video load succes");
    isVideoAvailable = true;
    VideoCachedSuccessfulEvent.Raise(kProviderTag);
}

void QXCrossPromoProvider::ShowVideoForCoin(const std::string& variant) {
    Debug("QXCrossPromoProvider : show video");
    FalseBackFromBackgroundEvent.Raise();
    // A second request during a running video is answered with the event for a failed caching. The
    // running video keeps its variant, its flag and its single hold on the touches.
    if (isVideoOnScreen) return VideoFailedToPrepare();
    isVideoAvailable = false;
    lastVideoVariant = variant;
    isVideoOnScreen = true;
    if (const Ref<QXAdTracker> tracker = QXAdTracker::Instance()) {
        tracker->TrackDisplay(kProviderTag, QXAdType::video, videoAdAppId, variant, "");
    }
    KVLogger::Info("QX Cross Promo video display");
    VideoDisplayEvent.Raise(kProviderTag);
    touches_.Take(*this);
    if (crossPromoMechanism) crossPromoMechanism->ShowVideoForCoin(variant);
}

void QXCrossPromoProvider::VideoWatchedSuccesHandler() {
    // Only a video that was started pays: the player is not told which kind it plays, so the results of an
    // interstitial video reach this receiver too, and paying for them would give points for no rewarded video.
    const bool wasOnScreen = std::exchange(isVideoOnScreen, false);
    if (QXCrossPromoMechanism::FirstInterstitialOnNow()) {
        QXCrossPromoMechanism::FirstVideoWatched();
    } else if (wasOnScreen) {
        VideoWatchedWithSuccessEvent.Raise(1);
    }
    touches_.Release(*this);
}

// A close counts as a watched video and pays if no earlier result did. Ending without a reward is
// reported by a cancel or a failure.
void QXCrossPromoProvider::VideoClose() {
    Debug("QXCrossPromoProvider :: VideoClose");
    VideoWatchedSuccesHandler();
}

void QXCrossPromoProvider::VideoClickHandler() {
    Debug("QXCrossPromoProvider :: VideoClickHandler");
    // Both fallbacks are stored, not just used for this click: the app id stays until the next
    // video is cached, the variant until the next one is shown.
    if (videoAdAppId.empty()) videoAdAppId = QXCrossPromoMechanism::FirstVideoAppId();
    if (lastVideoVariant.empty()) lastVideoVariant = "START";
    TrackVideoClick(QXAdType::video, videoAdAppId, lastVideoVariant);
    Quorix::DisplayAppInStore(videoAdAppId, "crosspromo_video", Quorix::GetLocalParameter("appId"));
    VideoClickEvent.Raise(kProviderTag);
    // The click ends the video as watched, so the close that may follow finds the flag cleared and
    // does not pay again.
    VideoWatchedSuccesHandler();
}

void QXCrossPromoProvider::StreamingCanceled() {
    Debug("QXCrossPromoProvider :: StreamingCanceled");
    if (isVideoOnScreen) {
        isVideoOnScreen = false;
        if (QXCrossPromoMechanism::FirstInterstitialOnNow()) {
            QXCrossPromoMechanism::FirstVideoWatched();
        } else {
            VideoWatchingCaneceledEvent.Raise();
        }
    }
    touches_.Release(*this);
}

void QXCrossPromoProvider::StreamingFailed() {
    Debug("QXCrossPromoProvider :: StreamingFailed");
    if (isVideoOnScreen) {
        // A close or cancel still follows a failed video. With the flag cleared here, it neither
        // pays nor raises the cancel event on top of the failure.
        isVideoOnScreen = false;
        FailWhileWathchingVideoEvent.Raise();
    }
    touches_.Release(*this);
}

// ---- QXCrossPromoIVProvider

void QXCrossPromoIVProvider::Initialize(Ref<Object> /*parent*/, const StringList& /*ids*/) {
    Debug("QX CRROSSPROMO IV PROVIDER INIT");
    Object& receiverObject = Object::Create("CrossPromoInterstitialVideoAdsManager");
    // Interstitial videos can end after a scene change, so their receiver stays for the run.
    receiverObject.KeepAcrossScenes();
    auto& receiver = receiverObject.Add<CrossPromoInterstitialVideoAdsManager>();
    // The mechanism is only looked up here, not started. If the pointer is null at this point,
    // CacheInterstitial answers each request with a failure.
    crossPromoMechanism = QXCrossPromoMechanism::Instance();
    if (crossPromoMechanism) {
        crossPromoMechanism->interstitialVideoCacheSucces.Subscribe(
            this, &QXCrossPromoIVProvider::InterstitialVideoCacheSuccesHandler);
        crossPromoMechanism->interstitialVideoCacheFailEvent.Subscribe(
            this, &QXCrossPromoIVProvider::InterstitialVideoCacheFailHandler);
    }
    receiver.CrossPromoAdsManagerInterstitialVideoClickEvent.Subscribe(
        this, &QXCrossPromoIVProvider::InterstitialVideoClickHandler);
    // Cancel and close share one handler, since an interstitial video has no reward that would
    // depend on how it ended.
    receiver.CrossPromoAdsManagerInterstitialVideoCanceledEvent.Subscribe(
        this, &QXCrossPromoIVProvider::InterstitialVideoClosedHandler);
    // A failure alone ends nothing: the player follows every stopped video with a close or a cancel.
    receiver.CrossPromoAdsManagerInterstitialVideoCloseEvent.Subscribe(
        this, &QXCrossPromoIVProvider::InterstitialVideoClosedHandler);
}

void QXCrossPromoIVProvider::CacheInterstitial(const std::string& variant) {
    Debug("QX CRROSSPROMO IV LOAD INTERSTITIAL");
    if (SwitchedOff("QX_CROSS_PROMO_INTERSTITIAL_VIDEOS") || !crossPromoMechanism) {
        return InterstitialVideoCacheFailHandler(variant);
    }
    crossPromoMechanism->CacheInterstitialVideo(QXCrossPromoProvider::kLocation, variant);
}

void QXCrossPromoIVProvider::InterstitialVideoCacheSuccesHandler(const std::string& appId) {
    Debug("QX CRROSSPROMO IV INTERSTITIAL LOAD SUCCESS");
    interstitialVideoAdAppId = appId;
    InterstitialCachedSuccessfulEvent.Raise(kTag);
    interstitialLoaded = true;
}

void QXCrossPromoIVProvider::InterstitialVideoCacheFailHandler(const std::string&) {
    Debug("QX CRROSSPROMO IV INTERSTITIAL LOAD FAIL");
    InterstitialCachedFailEvent.Raise(kTag);
    interstitialLoaded = false;
}

bool QXCrossPromoIVProvider::ShowAd(const std::string& variant) {
    Debug("QX CRROSSPROMO IV SHOW INTERSTITIAL");
    InterstitialDisplayEvent.Raise(kTag);
    FalseBackFromBackgroundEvent.Raise();
    lastInterstitialVariant = variant;
    // The click and close handlers ignore everything while this is false, so it has to be set
    // before the player is started.
    isShowing_ = true;
    // The player's results come as messages of later frames, so the lock is there before any of them.
    if (crossPromoMechanism) crossPromoMechanism->ShowInterstitialVideo(variant);
    interstitialLoaded = false;
    touches_.Take(*this);
    return true;
}

void QXCrossPromoIVProvider::InterstitialVideoClickHandler() {
    // The results of a rewarded video reach this receiver too: one that this provider did not start ends no ad here.
    if (!isShowing_) return;
    Debug("QX CRROSSPROMO IV INTERSTITIAL CLICK");
    TrackVideoClick(QXAdType::interstitial, interstitialVideoAdAppId, lastInterstitialVariant);
    Quorix::DisplayAppInStore(interstitialVideoAdAppId, "crosspromo_intesrtitialVideo",
                              Quorix::GetLocalParameter("appId"));
    InterstitialClickedEvent.Raise(kTag);
    // Ends the ad at the click. The player's own close then finds the flag cleared, so click and
    // close together give one EndOfAdEvent and one release for the one take in ShowAd.
    InterstitialVideoClosedHandler();
}

void QXCrossPromoIVProvider::InterstitialVideoClosedHandler() {
    if (!std::exchange(isShowing_, false)) return;
    Debug("QX CRROSSPROMO IV INTERSTITIAL CLOSED");
    EndOfAdEvent.Raise();
    touches_.Release(*this);
}

REGISTER(QXCrossPromoProvider, Component) {}
REGISTER(QXCrossPromoIVProvider, Component) {}

}  // namespace sdk
