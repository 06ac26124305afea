/*
 * Keeps one Java rewarded-video object per placement in a table guarded by a mutex, and forwards
 * its listener's calls as messages. A cache request creates the object on the UI thread, stores it
 * as loading and starts the load. The listener's answer clears the loading flag through Notify,
 * after which the ready check can succeed and the video can be shown. Java objects are copied out
 * of the table and called with the mutex released.
 */
#include "sdk/ads/adapters/fan_binding.h"

#include "platform/services/ad_networks.h"
#include "platform/services/service.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {
namespace {

constexpr const char* kRewardedVideoAd = "com.facebook.ads.RewardedVideoAd";
constexpr const char* kListener = "com.facebook.ads.S2SRewardedVideoAdListener";

void Debug(std::string_view message) {
    if (KVLogger::DEBUG()) KVLogger::Info(message, LogPriority::Low);
}

}  // namespace

// Not recursive: a thread that holds it and enters another method that locks it would block
// itself. That is why the locked blocks are short and contain no Java call or message.
std::mutex QXFANBinding::lock_;

std::map<std::string, QXFANBinding::RewardedVideoAdStucture>& QXFANBinding::AllRewardedVideoAds() {
    static RunLocal<std::map<std::string, RewardedVideoAdStucture>> table;
    return *table;
}

void QXFANBinding::_FANCacheVideo(const std::string& placement) {
    Debug("FAN Binding cache " + placement);
    {
        const std::lock_guard guard(lock_);
        const auto found = AllRewardedVideoAds().find(placement);
        // A load in progress is left to finish. A record that is no longer loading does not stop
        // the request, and CreateVideo then replaces its object, so callers should ask
        // IsVideoReady first.
        if (found != AllRewardedVideoAds().end() && found->second.isVideoCaching) return;
    }
    Service<IAudienceNetwork>::Get().Prepare();
    Java::RunOnUiThread([placement] { CreateVideo(placement); });
}

void QXFANBinding::CreateVideo(const std::string& placement) {
    const JavaObject video = JavaClass(kRewardedVideoAd).New(Java::CurrentActivity(), placement);
    // The listener is attached before the load starts, so no answer can be missed.
    video.Call("setAdListener", RewardedVideoAdBridgeListenerProxy(placement));
    {
        // Stored before the load starts, so that an early answer finds its record.
        const std::lock_guard guard(lock_);
        AllRewardedVideoAds()[placement] = {video, true};
    }
    // Called after the guard is gone, since the listener's answer locks the same mutex in Notify.
    video.Call("loadAd");
}

// False for an unknown placement and while its load runs; otherwise the Java object itself
// decides.
bool QXFANBinding::_FANIsVideoReady(const std::string& placement) {
    JavaObject video;
    {
        const std::lock_guard guard(lock_);
        const auto found = AllRewardedVideoAds().find(placement);
        if (found == AllRewardedVideoAds().end() || found->second.isVideoCaching) return false;
        // Copied so that the Java call below runs without the lock, even if the record is replaced
        // meanwhile.
        video = found->second.bridgedInterstitialAd;
    }
    return video && video.Call<bool>("isAdLoaded");
}

// Checks that an object exists, not that its video is loaded. A placement without one is dropped
// with no message, so the caller gets no outcome from here.
void QXFANBinding::_FANShowVideo(const std::string& placement) {
    Debug("FAN Binding show " + placement);
    {
        const std::lock_guard guard(lock_);
        const auto found = AllRewardedVideoAds().find(placement);
        if (found == AllRewardedVideoAds().end() || !found->second.bridgedInterstitialAd) return;
    }
    Service<IAudienceNetwork>::Get().Prepare();
    Java::RunOnUiThread([placement] {
        JavaObject video;
        {
            // Looked up again, because the record may have changed between the request and the
            // moment the UI thread runs this.
            const std::lock_guard guard(lock_);
            const auto found = AllRewardedVideoAds().find(placement);
            if (found != AllRewardedVideoAds().end()) video = found->second.bridgedInterstitialAd;
        }
        if (video) video.Call<bool>("show");
    });
}

JavaObject QXFANBinding::RewardedVideoAdBridgeListenerProxy(const std::string& placement) {
    // Builds a handler that logs its line and passes the placement to Notify. The captured
    // pointers refer to string literals, which live as long as the program.
    const auto note = [placement](const char* line, const char* message, bool endsLoading) {
        return [=](const JavaArray&) {
            Debug(line + placement);
            Notify(placement, message, endsLoading);
        };
    };
    return Java::Proxy(
        kListener,
        {
            {"onError",
             [placement](const JavaArray& args) {
                 // The second argument holds the error; when it is absent or no object, the text
                 // stays empty but the failure is still reported.
                 const std::string error = args.size() > 1 && args[1].IsObject()
                                               ? args[1].As<JavaObject>().Call<std::string>("getErrorMessage")
                                               : std::string();
                 Log::Info("FAN error: {} placement: {}", error, placement);
                 Notify(placement, "VideoDidFail", true);
             }},
            {"onAdLoaded", note("FAN onAdLoaded placement: ", "VideoDidLoad", true)},
            {"onAdClicked", note("FAN onAdClicked placement: ", "VideoDidClick", false)},
            {"onLoggingImpression", note("FAN onLoggingImpression placement: ", "VideoWillLogImpression", false)},
            {"onRewardedVideoCompleted", note("FAN onRewardedVideoCompleted placement: ", "VideoDidComplete", true)},
            {"onRewardedVideoClosed", note("FAN onRewardedVideoClosed placement: ", "VideoDidClose", true)},
            {"onRewardServerFailed", note("FAN onRewardServerFailed placement: ", nullptr, true)},
            {"onRewardServerSuccess", note("FAN onRewardServerSuccess placement: ", nullptr, true)},
        });
}

// A null message, as for the two reward-server answers, updates the record and sends nothing. The
// flag is cleared and the lock released before the message goes out, so a receiver may call
// IsVideoReady at once. A placement without a record still gets its message.
void QXFANBinding::Notify(const std::string& placement, const char* message, bool endsLoading) {
    if (endsLoading) {
        const std::lock_guard guard(lock_);
        const auto found = AllRewardedVideoAds().find(placement);
        if (found != AllRewardedVideoAds().end()) found->second.isVideoCaching = false;
    }
    // The bridge calls the listener on the engine's thread, so the message goes out directly.
    if (message) SendMessage(kReceiver, message, placement);
}

}  // namespace sdk
