/*
 * Runs Leadbolt's interstitials and rewarded videos through two components. AppTrackerAndroid
 * forwards calls to the network and splits its single callback into five events;
 * AndroidLeadboltProvider subscribes to them, keeps the state flags and raises the events that ad
 * callers listen to. Both formats use the same calls and differ only in the placement name, so the
 * handlers that get a placement branch on it first. A placement is cached, then loaded, which
 * displays it, and finally closed.
 */
#include "sdk/ads/adapters/android_leadbolt_provider.h"

#include "platform/services/service.h"
#include "sdk/ads/adapters/adapter_support.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

using News = platform::IAppTracker::News;

// These names go out with the calls and come back with the news, where the handlers compare them.
// News for another placement is logged in debug mode and otherwise ignored.
constexpr const char* kInterstitial = "inapp";
constexpr const char* kVideo = "video";

platform::IAppTracker& Network() { return Service<platform::IAppTracker>::Get(); }

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message);
}

const char* Flag(bool value) { return value ? "True" : "False"; }

}  // namespace

void AppTrackerAndroid::startSession(const std::string& apiKey) {
    // The callback is kept beyond this call, so it holds a Ref and tests it instead of using a
    // bare this. News that comes after the component has gone is dropped.
    const Ref<AppTrackerAndroid> self(this);
    Network().StartSession(apiKey,
                           [self](const std::string& placement, News news, bool flag, const std::string& error) {
                               if (!self) return;
                               // The flag has two meanings: with failed it tells whether it was
                               // the caching that failed, with mediaFinished whether the view was
                               // completed. The other news leave it unread.
                               switch (news) {
                                   case News::loaded: return self->onModuleLoadedEvent.Raise(placement);
                                   case News::cached: return self->onModuleCachedEvent.Raise(placement);
                                   case News::failed: return self->onModuleFailedEvent.Raise(placement, error, flag);
                                   case News::closed: return self->onModuleClosedEvent.Raise(placement);
                                   case News::mediaFinished: return self->onMediaFinishedEvent.Raise(flag);
                               }
                           });
}

void AppTrackerAndroid::loadModuleToCache(const std::string& placement) { Network().LoadModuleToCache(placement); }
void AppTrackerAndroid::loadModule(const std::string& placement) { Network().LoadModule(placement); }

void AndroidLeadboltProvider::Initialize(Ref<Object> parent, const StringList& ids) {
    Debug("START LEADBOLT INITIALIZE");
    if (parent) Owner().SetParent(parent);
    // Without an id no tracker is created and isInitialized stays false, which makes the show and
    // cache calls return early.
    if (!HasIds("AndroidLeadboltProvider", ids, 1)) return;
    // The provider keeps no reference to the tracker. Its load calls are static, and only the
    // subscriptions below tie the two together.
    AppTrackerAndroid& tracker = Object::Create("AppTrackerAndroid").Add<AppTrackerAndroid>();
    if (parent) tracker.Owner().SetParent(parent);
    tracker.startSession(ids[0]);
    tracker.onMediaFinishedEvent.Subscribe(this, &AndroidLeadboltProvider::HandleOnMediaFinishedEvent);
    tracker.onModuleCachedEvent.Subscribe(this, &AndroidLeadboltProvider::HandleOnModuleCachedEvent);
    tracker.onModuleClosedEvent.Subscribe(this, &AndroidLeadboltProvider::HandleOnModuleClosedEvent);
    tracker.onModuleFailedEvent.Subscribe(this, &AndroidLeadboltProvider::HandleOnModuleFailedEvent);
    tracker.onModuleLoadedEvent.Subscribe(this, &AndroidLeadboltProvider::HandleOnModuleLoadedEvent);
    isInitialized = true;
    Debug("END LEADBOLT INITIALIZE");
}

// ---- Interstitials

bool AndroidLeadboltProvider::ShowAd(const std::string& variant) {
    // A load under way also answers false, without a second request. The caller can try again once
    // the cached news has come.
    if (!isInitialized || adWhileCaching) return false;
    Log::Info("LB : ShowAd : {}", Flag(isAdCached));
    if (isAdCached) {
        FalseBackFromBackgroundEvent.Raise();
        // Stays set until the ad is closed or its show fails, and keeps CacheInterstitial from
        // loading meanwhile.
        _isAdShown = true;
        isAdCached = false;
        Log::Info("LB : ShowAd : YES ");
        AppTrackerAndroid::loadModule(kInterstitial);
        return true;
    }
    Log::Info("LB : ShowAd : NO : {}", Flag(adWhileCaching));
    // _isAdShown has to drop before the next call, because CacheInterstitial refuses to load while
    // it is set.
    _isAdShown = adWhileCaching = false;
    CacheInterstitial(variant);
    return false;
}

void AndroidLeadboltProvider::CacheInterstitial(const std::string& variant) {
    if (!isInitialized) return;
    Log::Info("LB : CacheInterstitial : before if");
    if (!isAdCached && !_isAdShown && !adWhileCaching) {
        LogReport("-----> Reporting GetInterstitialRequestEvent for: ", kTag);
        GetInterstitialRequestEvent.Raise(kTag, variant);
        Log::Info("LB : CacheInterstitial : in if");
        // Set before the network is called, since HandleOnModuleCachedEvent accepts an
        // interstitial only while this flag is up.
        adWhileCaching = true;
        AppTrackerAndroid::loadModuleToCache(kInterstitial);
    }
    Log::Info("LB : CacheInterstitial : after if");
}

// ---- Rewarded video

void AndroidLeadboltProvider::CacheVideo(const std::string& variant) {
    if (!isInitialized || videoCached) return;
    OnGetVideoRequestEvent(kTag, variant);
    // The cached news counts for the video only while this is set, so it precedes the call.
    videoWhileCaching = true;
    AppTrackerAndroid::loadModuleToCache(kVideo);
}

void AndroidLeadboltProvider::ShowVideoForCoin(const std::string&) {
    if (!isInitialized) return;
    if (!videoCached) {
        // Nothing to show: the caller hears the failure, and the network is not asked for a show that would come
        // after it.
        videoWhileCaching = false;
        StartRoutine(WaitBeforeFailWatching(), "WaitBeforeFailWatching");
        return;
    }
    // The show uses the video up; another one needs a new CacheVideo.
    videoCached = false;
    FalseBackFromBackgroundEvent.Raise();
    AppTrackerAndroid::loadModule(kVideo);
}

// ---- The plug-in's news

void AndroidLeadboltProvider::HandleOnModuleLoadedEvent(const std::string& placement) {
    Debug("LB : onModuleLoadedEvent : " + placement);
    // Loaded means displayed here, not ready to show: readiness comes as the cached news.
    if (placement == kInterstitial) {
        LogReport("-----> Reporting OnInterstitialDisplayEvent for: ", kTag);
        InterstitialDisplayEvent.Raise(kTag);
    } else if (placement == kVideo) {
        OnVideoDisplayEvent(kTag);
    }
}

void AndroidLeadboltProvider::HandleOnModuleCachedEvent(const std::string& placement) {
    Debug("LB : onModuleCachedEvent : " + placement);
    // Only a load that is still awaited counts. Cached news without the matching flag changes
    // nothing and raises no event.
    if (placement == kInterstitial && adWhileCaching) {
        isAdCached = true;
        adWhileCaching = false;
        LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", kTag);
        InterstitialCachedSuccessfulEvent.Raise(kTag);
    } else if (placement == kVideo && videoWhileCaching) {
        OnVideoCachedSuccessfulEvent(kTag);
        videoCached = true;
        videoWhileCaching = false;
    }
}

void AndroidLeadboltProvider::HandleOnModuleFailedEvent(const std::string& placement, const std::string& error,
                                                        bool cached) {
    Debug(fmt::format("LB : onModuleFailedEvent : {} : {} : {}", placement, error, Flag(cached)));
    if (placement == kInterstitial) {
        // The argument tells which step failed. If true, the load into the cache failed: the flags
        // are cleared for a new request and the failure is reported at once. If false, the show
        // failed, and AdFailEvent follows at the end of the frame.
        if (cached) {
            isAdCached = adWhileCaching = false;
            LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", kTag);
            InterstitialCachedFailEvent.Raise(kTag);
        } else {
            _isAdShown = false;
            StartRoutine(WaitBeforeAdFail(), "WaitBeforeAdFail");
        }
    } else if (placement == kVideo) {
        if (cached) {
            OnVideoCachedFailEvent(kTag);
            videoCached = videoWhileCaching = false;
        } else {
            // A failed show is told as a failed viewing, the same answer that ShowVideoForCoin
            // gives when nothing is cached.
            StartRoutine(WaitBeforeFailWatching(), "WaitBeforeFailWatching");
        }
    }
}

void AndroidLeadboltProvider::HandleOnModuleClosedEvent(const std::string& placement) {
    Debug("LB : onModuleClosedEvent : " + placement);
    if (placement == kInterstitial) {
        // With all three flags down the next CacheInterstitial passes its guard.
        adWhileCaching = _isAdShown = isAdCached = false;
        StartRoutine(WaitBeforeEndOfAd(), "WaitBeforeEndOfAd");
    } else if (placement == kVideo) {
        videoCached = videoWhileCaching = false;
        // A close without a finished playback before it is a failure. After
        // HandleOnMediaFinishedEvent the result is already on its way, so finished(true) and then
        // closed gives one success and no failure.
        if (!videoWasViewed) StartRoutine(WaitBeforeFailWatching(), "WaitBeforeFailWatching");
        videoWasViewed = false;
    }
}

void AndroidLeadboltProvider::HandleOnMediaFinishedEvent(bool viewCompleted) {
    Debug(fmt::format("LB : onMediaFinishedEvent : {}", Flag(viewCompleted)));
    // Set for an incomplete view as well: it means that the result has been told, not that the
    // video was watched to its end.
    videoWasViewed = true;
    if (viewCompleted) {
        StartRoutine(WaitBeforeWatchingSuccess(), "WaitBeforeWatchingSuccess");
    } else {
        StartRoutine(WaitBeforeFailWatching(), "WaitBeforeFailWatching");
    }
}

Routine AndroidLeadboltProvider::WaitBeforeAdFail() {
    // This wait, like the one in the three routines below, moves the event out of the call that
    // started the routine, so subscribers do not run inside the network's callback.
    co_await EndOfFrame();
    AdFailEvent.Raise();
}

Routine AndroidLeadboltProvider::WaitBeforeEndOfAd() {
    co_await EndOfFrame();
    EndOfAdEvent.Raise();
}

Routine AndroidLeadboltProvider::WaitBeforeFailWatching() {
    co_await EndOfFrame();
    FailWhileWathchingVideoEvent.Raise();
}

Routine AndroidLeadboltProvider::WaitBeforeWatchingSuccess() {
    co_await EndOfFrame();
    VideoWatchedWithSuccessEvent.Raise(1);
}

// ---- Reports

REGISTER(AppTrackerAndroid, Component) {}
REGISTER(AndroidLeadboltProvider, Component) {}

}  // namespace sdk
