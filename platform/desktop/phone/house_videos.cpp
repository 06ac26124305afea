// The maker's house-video player: a full-screen card that plays the video loaded last. Its results go to both of the
// SDK's receivers, since the player is not told which kind of video it plays; each acts only on a video it started.

#include "platform/core/run_local.h"
#include "platform/desktop/phone/phone.h"
#include "platform/services/java_definition.h"

namespace platform::desktop {
namespace {

constexpr const char* kSource = "House video";

RunLocal<std::string> loadedVideo;

void Tell(const char* rewarded, const char* interstitial) {
    Phone::Instance().PostMessage("CrossPromoAdsManager", rewarded, "");
    Phone::Instance().PostMessage("CrossPromoInterstitialVideoAdsManager", interstitial, "");
}

void Play() {
    if (loadedVideo->empty()) return Tell("VideoFail", "InterstitialVideoCanceled");
    Phone::Instance().Show({.source = kSource,
                            .style = CardStyle::FullScreen,
                            .title = "House video",
                            .text = *loadedVideo,
                            .buttons = {"Watched", "Install", "Skip"},
                            .answered = [](const CardAnswer& answer) {
                                if (answer.button == 0) return Tell("VideoClose", "InterstitialVideoClose");
                                if (answer.button == 1) return Tell("VideoClicked", "InterstitialVideoClicked");
                                Tell("VideoCanceled", "InterstitialVideoCanceled");
                            }});
}

const StandIn kHouseVideos("house videos", [](Phone&) {
    JavaDefinition::Of("com.yarvo.cpads.CPVideoPlayerPlugin")
        .Static("LoadStream", [](std::string source, std::string /*duration*/, std::string /*exitTime*/,
                                 std::string /*loop*/) { *loadedVideo = std::move(source); })
        .Static("StartVideo", [](JavaObject /*activity*/) { Play(); });
});

}  // namespace
}  // namespace platform::desktop
