/*
 * Declares a static bridge that loads and starts a video in the Java player, and two components
 * that publish the player's answers as events. A caller loads first and shows later; neither call
 * returns a result, so the outcome is known only from the events. Interstitial results can arrive
 * on either component, each with its own set of events, so a listener has to subscribe on the
 * object that the player addresses.
 */
#pragma once

// The bridge to the native house-video player and the two receivers of its results.

#include "sdk/crosspromo/qx_cross_promo_mechanism.h"

namespace sdk {

class CrossPromoAdsBinding : public Component {
public:
    // Looked up by name at run time, so it must match the Java class exactly; a mismatch is not
    // found by the C++ build.
    static constexpr const char* kPlayerClass = "com.yarvo.cpads.CPVideoPlayerPlugin";

    /// The player keeps one video: a load replaces the last, whatever its kind.
    static void LoadStream(const std::string& source, int duration, int exitTime, const std::string& loop,
                           CPVideoType type);
    // Starts whatever was loaded last. The kind does not select a video, so load the wanted one
    // right before.
    static void ShowVideo(CPVideoType type);
    // Anything other than CPVideoType::video is named "interstitial". The result is a string
    // literal, so nobody has to free it.
    static const char* TypeName(CPVideoType type) { return type == CPVideoType::video ? "video" : "interstitial"; }

private:
    static void _LoadStream(const std::string& source, const std::string& duration, const std::string& exitTime,
                            const std::string& loop, const std::string& type);
    static void _CPShowVideo(const std::string& type);
};

/// Hears the player's results on the object "CrossPromoAdsManager".
class CrossPromoAdsManager : public Component {
public:
    // The events carry no arguments: a listener learns the outcome from which event was raised.
    Event<> CrossPromoAdsManagerVideoClickEvent, CrossPromoAdsManagerVideoSuccessEvent,
        CrossPromoAdsManagerVideoCloseEvent, CrossPromoAdsManagerVideoFailEvent, CrossPromoAdsManagerVideoCanceledEvent;
    Event<> CrossPromoAdsManagerInterstitialVideoClickEvent, CrossPromoAdsManagerInterstitialVideoSuccessEvent,
        CrossPromoAdsManagerInterstitialVideoCloseEvent, CrossPromoAdsManagerInterstitialVideoFailEvent,
        CrossPromoAdsManagerInterstitialVideoCanceledEvent;

    void VideoClicked(const std::string&);
    void VideoSuccess(const std::string&);
    void VideoClose(const std::string&);
    void VideoFail(const std::string&);
    void VideoCanceled(const std::string&);
    void InterstitialVideoClicked(const std::string&);
    void InterstitialVideoSuccess(const std::string&);
    void InterstitialVideoClose(const std::string&);
    void InterstitialVideoFail(const std::string&);
    void InterstitialVideoCanceled(const std::string&);
};

/// Hears the interstitial videos' results on the object "CrossPromoInterstitialVideoAdsManager".
class CrossPromoInterstitialVideoAdsManager : public Component {
public:
    // Named like the interstitial events of CrossPromoAdsManager but independent of them: a
    // subscription there hears nothing raised here.
    Event<> CrossPromoAdsManagerInterstitialVideoClickEvent, CrossPromoAdsManagerInterstitialVideoSuccessEvent,
        CrossPromoAdsManagerInterstitialVideoCloseEvent, CrossPromoAdsManagerInterstitialVideoFailEvent,
        CrossPromoAdsManagerInterstitialVideoCanceledEvent;

    void InterstitialVideoClicked(const std::string&);
    void InterstitialVideoSuccess(const std::string&);
    void InterstitialVideoClose(const std::string&);
    void InterstitialVideoFail(const std::string&);
    void InterstitialVideoCanceled(const std::string&);
};

}  // namespace sdk
