/*
 * Drives one Vungle placement for rewarded videos and turns the network's callbacks and the
 * plug-in's text messages into the game's video events. Initialize must come first: it stores the
 * placement, passes on the consent, starts the network and installs the callbacks. CacheVideo then
 * asks for a load, the playable callback records the answer, and ShowVideoForCoin plays the video.
 * The outcome arrives through HandleFinished or VideoPlaybackEnd; both consume
 * videoForCoinShowed_, so whichever comes first decides it.
 */
#include "sdk/ads/adapters/android_vungle_provider.h"

#include "platform/core/text.h"
#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

platform::IVungle& Network() { return Service<platform::IVungle>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

std::string Flag(bool value) { return value ? "True" : "False"; }

/// The one relay of the plug-in's own log, shared by every adapter.
void RelayVungleLog(const std::string& line) { Log::Info("Log VUNGLE: {}", line); }

}  // namespace

// Needs two ids: ids[0] starts the network and ids[1] is the placement. With fewer, it returns
// before the network is touched, and started_ keeps its value.
void AndroidVungleProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    // Set again only by the initialized callback, so IsVideoAvailable answers false until the
    // network has reported back.
    isInitialized_ = false;
    Debug("[QX] [VU] Start Vungle Initialization isd[0] -> " + (ids.empty() ? std::string() : ids[0]));
    if (!HasIds("AndroidVungleProvider", ids, 2)) return;
    if (parent) Owner().SetParent(parent);
    // The network hears the player's answer before anything else.
    Network().UpdateConsentStatus(consent_);
    Network().EnsureReceiver();
    placementId_ = ids[1];
    // The comparison ignores case, so "true" and "True" both switch it on. Nothing here switches
    // it off again.
    if (ToUpper(Quorix::GetParameter("QX_VUNGLE_ALWAYS_REWARD")) == "TRUE") alwaysReward_ = true;
    Network().Init(ids[0], {placementId_});
    // From here on ChangeConsent goes straight to the network; before this it is only stored.
    started_ = true;
    // The callbacks can outlive this component, so those that touch its state test the reference
    // first.
    Ref<AndroidVungleProvider> self(this);
    Network().SetCallbacks({
        .initialized =
            [self] {
                if (!self) return;
                self->isInitialized_ = true;
                Debug("Vungle INITIALIZED now!");
            },
        .adStarted = [](const std::string&) { Log::Info("onAdStartedEvent"); },
        .adFinished =
            [self](const std::string& placement, const platform::IVungle::FinishRecord& record) {
                if (self) self->HandleFinished(placement, record);
            },
        .adPlayable =
            [self](const std::string& placement, bool playable) {
                if (!self) return;
                // Any answer ends the load. After a false one both flags are down, so the next
                // CacheVideo asks again.
                self->isCaching_ = false;
                self->isCached_ = playable;
                Log::Info("VUNGLE onCachedAdAvailableEvent {} bool {}", placement, Flag(playable));
            },
    });
    if (KVLogger::DEBUG()) {
        Network().AddLogHandler(&RelayVungleLog);
        Network().SetLogEnable(true);
    }
    Debug("[QX] [VU] End Vungle Initialization");
}

void AndroidVungleProvider::ChangeConsent(bool changeConsent) {
    consent_ = changeConsent;
    if (started_) Network().UpdateConsentStatus(changeConsent);
}

// ---- Rewarded video

void AndroidVungleProvider::CacheVideo(const std::string&) {
    // One load at a time, and none while a video is waiting. A finished or played video clears
    // isCached_, which opens the way for the next request.
    if (isCaching_ || isCached_) return;
    Debug("Vungle CACHING!");
    Network().LoadAd(placementId_);
    isCaching_ = true;
    isCached_ = false;
}

bool AndroidVungleProvider::IsVideoAvailable() {
    if (!isInitialized_) {
        Debug("Vungle not initialized!");
        return false;
    }
    // Both must agree: the flag from the last callback and the network's own present answer.
    return isCached_ && Network().IsAdvertAvailable(placementId_);
}

void AndroidVungleProvider::ShowVideoForCoin(const std::string&) {
    if (!Network().IsAdvertAvailable(placementId_)) {
        // The failure is raised from a routine at the end of the frame, so the caller has returned
        // before its listeners hear of it.
        StartRoutine(WaitBeforeFailWatching(), "WaitBeforeFailWatching");
        return;
    }
    FalseBackFromBackgroundEvent.Raise();
    isVideoAdCached_ = false;
    // Set before PlayAd, because the handlers that settle the show raise an outcome only while
    // this flag is up.
    videoForCoinShowed_ = true;
    Debug("SHOW VUNGLE VIDEO FOR COIN");
    Network().PlayAd(placementId_);
    isCached_ = false;
}

// Relies on isVideoAdCached_, which VideoAdDidLoad sets, not on the playable callback. It leaves
// videoForCoinShowed_ alone, so playing this way does not by itself lead to a reward or a cancel
// event.
bool AndroidVungleProvider::ShowVideoAd() {
    if (isVideoAdCached_) {
        isVideoAdCached_ = isCached_ = false;
        Network().PlayAd(placementId_);
    } else {
        CacheVideoAd();
        // The load just requested serves a later call; this one ends as a failure at the end of
        // the frame.
        StartRoutine(WaitBeforeFail(), "WaitBeforeFail");
    }
    return true;
}

void AndroidVungleProvider::HandleFinished(const std::string& placement,
                                           const platform::IVungle::FinishRecord& record) {
    Log::Info("onAdEndedEvent param {} IsCompletedView: {} TimeWatched: {} WasCallToActionClicked: {}", placement,
              Flag(record.isCompletedView), ToText(record.timeWatched), Flag(record.wasCallToActionClicked));
    isCached_ = false;
    // The end message may have settled this show already.
    if (!std::exchange(videoForCoinShowed_, false)) return;
    // With alwaysReward_ set, a video broken off halfway still pays 1; without it, the same record
    // raises the cancel event.
    if (alwaysReward_ || record.isCompletedView)
        VideoWatchedWithSuccessEvent.Raise(1);
    else
        VideoWatchingCaneceledEvent.Raise();
}

Routine AndroidVungleProvider::WaitBeforeFailWatching() {
    co_await EndOfFrame();
    OnFailWhileWathchingVideo();
}

Routine AndroidVungleProvider::WaitBeforeFail() {
    co_await EndOfFrame();
    OnFailWhileWathchingVideo();
}

// ---- Messages

#define KALDER_LOGGED_MESSAGE(Name) \
    void AndroidVungleProvider::Name(const std::string& text) { Debug(#Name " = " + text); }
// Each line expands to a method that only writes a debug line: AdDidFail("x") logs "AdDidFail =
// x". No flag changes and no event is raised.
KALDER_LOGGED_MESSAGE(AdWasDisplayed)
KALDER_LOGGED_MESSAGE(AdWasHidden)
KALDER_LOGGED_MESSAGE(AdDidFail)
KALDER_LOGGED_MESSAGE(BannerDidLoad)
KALDER_LOGGED_MESSAGE(InterestitalDidLoad)
KALDER_LOGGED_MESSAGE(AdDidLoad)
KALDER_LOGGED_MESSAGE(VideoAdDidFail)
#undef KALDER_LOGGED_MESSAGE

void AndroidVungleProvider::AdWasClicked(const std::string& text) {
    Debug("AdWasClicked = " + text);
    FalseBackFromBackgroundEvent.Raise();
}

void AndroidVungleProvider::VideoAdDidLoad(const std::string& text) {
    Debug("VideoAdDidLoad = " + text);
    isVideoAdCached_ = true;
}

void AndroidVungleProvider::VideoPlaybackBegin(const std::string& text) {
    Debug("VideoPlaybackBegin = " + text);
    OnVideoDisplayEvent(kTag);
}

void AndroidVungleProvider::VideoPlaybackEnd(const std::string& text) {
    Debug("VideoPlaybackEnd = " + text);
    FalseBackFromBackgroundEvent.Raise();
    isVideoAdCached_ = false;
    // Whichever of this and HandleFinished runs first takes the flag down, and the other returns
    // without a second outcome.
    if (!std::exchange(videoForCoinShowed_, false)) return;
    VideoWatchedWithSuccessEvent.Raise(PointsForVideo());
}

// Read once and kept; -1 marks it as not read yet. "5" gives 5, while "0", "-3" or text that is no
// number gives 1, so the reward is at least 1.
int AndroidVungleProvider::PointsForVideo() {
    if (pointsForVideo_ < 1) {
        const int points = TryParseInt(Quorix::GetRemoteParameter("AL_POINTS_FOR_VIDEO")).value_or(1);
        pointsForVideo_ = points < 2 ? 1 : points;
    }
    return pointsForVideo_;
}

// ---- Reports

REGISTER(AndroidVungleProvider, Component) {
    // Messages find their methods by these names, so a renamed method must be changed here and at
    // the sender.
    METHODS(AdWasDisplayed, AdWasHidden, AdDidFail, BannerDidLoad, InterestitalDidLoad, AdDidLoad, VideoAdDidFail,
            AdWasClicked, VideoAdDidLoad, VideoPlaybackBegin, VideoPlaybackEnd);
}

}  // namespace sdk
