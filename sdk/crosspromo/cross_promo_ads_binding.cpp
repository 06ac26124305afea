/*
 * Passes load and show requests to a Java video player through static calls, and turns the
 * player's result messages into events. A request enters through a public method with typed
 * arguments, goes on to a private twin that takes only strings, and makes its Java call inside
 * TryPlayer. Results travel the other way: a macro generates the receiver methods, which write a
 * debug line and raise an event of their own object. The REGISTER blocks at the end list those
 * methods by name, so the macro uses and the lists have to agree.
 */
#include "sdk/crosspromo/cross_promo_ads_binding.h"

#include "platform/services/java.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

namespace {

// The receivers' lines pass through here, so they appear only while the debug flag is on. The
// error in TryPlayer goes to KVLogger directly, without this check.
void Debug(std::string_view text) {
    if (KVLogger::DEBUG()) KVLogger::Info(text);
}

/// A player that is missing is logged, not thrown: the provider waits for a result that it then reports as a failure.
template <class Function>
void TryPlayer(Function function) {
    // Only JavaError is held back; another exception type still reaches the caller. The function
    // runs before TryPlayer returns, which is why the lambdas below may capture their arguments by
    // reference.
    try {
        function();
    } catch (const JavaError& error) {
        KVLogger::Info(error.what());
    }
}

}  // namespace

void CrossPromoAdsBinding::LoadStream(const std::string& source, int duration, int exitTime, const std::string& loop,
                                      CPVideoType type) {
    // The numbers cross as decimal text, so a duration of 30 arrives as "30".
    _LoadStream(source, std::to_string(duration), std::to_string(exitTime), loop, TypeName(type));
}

void CrossPromoAdsBinding::_LoadStream(const std::string& source, const std::string& duration,
                                       const std::string& exitTime, const std::string& loop,
                                       const std::string& /*type*/) {
    // The kind of video stops here: the player is given four strings, and none of them says
    // whether this is a video or an interstitial.
    TryPlayer([&] { JavaClass(kPlayerClass).CallStatic("LoadStream", source, duration, exitTime, loop); });
}

void CrossPromoAdsBinding::ShowVideo(CPVideoType type) { _CPShowVideo(TypeName(type)); }

void CrossPromoAdsBinding::_CPShowVideo(const std::string& /*type*/) {
    TryPlayer([&] {
        // Read afresh for each show, as Android may have replaced the activity since the last one.
        // A JavaError while reading it is caught too, and StartVideo is then not reached.
        // Java::kPlayerClass is the platform's class; the plain kPlayerClass below is this
        // binding's own.
        const JavaObject activity = JavaClass(Java::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        JavaClass(kPlayerClass).CallStatic("StartVideo", activity);
    });
}

// ---- Receivers

#define CROSS_PROMO_RESULT(Class, Message, Line, Event) \
    void Class::Message(const std::string&) {           \
        Debug(Line);                                    \
        Event.Raise();                                  \
    }

// The message's string has no name in the macro, so its content is dropped and only its arrival
// counts. The event is looked up in the class given first, so one event name used with both
// classes means two separate events.
CROSS_PROMO_RESULT(CrossPromoAdsManager, VideoClicked, "CrossPromoAdsManager : CrossPromoAds Video Click",
                   CrossPromoAdsManagerVideoClickEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, VideoSuccess, "CrossPromoAdsManager : CrossPromoAds Video Success",
                   CrossPromoAdsManagerVideoSuccessEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, VideoClose, "CrossPromoAdsManager : CrossPromoAds Video Close",
                   CrossPromoAdsManagerVideoCloseEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, VideoFail, "CrossPromoAdsManager : CrossPromoAds Video Fail",
                   CrossPromoAdsManagerVideoFailEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, VideoCanceled, "CrossPromoAdsManager : CrossPromoAds Video Canceled",
                   CrossPromoAdsManagerVideoCanceledEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, InterstitialVideoClicked,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Click",
                   CrossPromoAdsManagerInterstitialVideoClickEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, InterstitialVideoSuccess,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Success",
                   CrossPromoAdsManagerInterstitialVideoSuccessEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, InterstitialVideoClose,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Close",
                   CrossPromoAdsManagerInterstitialVideoCloseEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, InterstitialVideoFail,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Fail",
                   CrossPromoAdsManagerInterstitialVideoFailEvent)
CROSS_PROMO_RESULT(CrossPromoAdsManager, InterstitialVideoCanceled,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Canceled",
                   CrossPromoAdsManagerInterstitialVideoCanceledEvent)
CROSS_PROMO_RESULT(CrossPromoInterstitialVideoAdsManager, InterstitialVideoClicked,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Click",
                   CrossPromoAdsManagerInterstitialVideoClickEvent)
CROSS_PROMO_RESULT(CrossPromoInterstitialVideoAdsManager, InterstitialVideoSuccess,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Success",
                   CrossPromoAdsManagerInterstitialVideoSuccessEvent)
CROSS_PROMO_RESULT(CrossPromoInterstitialVideoAdsManager, InterstitialVideoClose,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Close",
                   CrossPromoAdsManagerInterstitialVideoCloseEvent)
CROSS_PROMO_RESULT(CrossPromoInterstitialVideoAdsManager, InterstitialVideoFail,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Fail",
                   CrossPromoAdsManagerInterstitialVideoFailEvent)
CROSS_PROMO_RESULT(CrossPromoInterstitialVideoAdsManager, InterstitialVideoCanceled,
                   "CrossPromoAdsManager : CrossPromoAds Interstitial Video Canceled",
                   CrossPromoAdsManagerInterstitialVideoCanceledEvent)

#undef CROSS_PROMO_RESULT

REGISTER(CrossPromoAdsBinding, Component) {}
REGISTER(CrossPromoAdsManager, Component) {
    METHODS(VideoClicked, VideoSuccess, VideoClose, VideoFail, VideoCanceled, InterstitialVideoClicked,
            InterstitialVideoSuccess, InterstitialVideoClose, InterstitialVideoFail, InterstitialVideoCanceled);
}
// This receiver has only the five interstitial results; the plain video ones exist on
// CrossPromoAdsManager alone.
REGISTER(CrossPromoInterstitialVideoAdsManager, Component) {
    METHODS(InterstitialVideoClicked, InterstitialVideoSuccess, InterstitialVideoClose, InterstitialVideoFail,
            InterstitialVideoCanceled);
}

}  // namespace sdk
