#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/services/java.h"

namespace sdk {

/// Loads, checks and shows the Audience Network's rewarded videos through its Android classes, one object per
/// placement. Every notification becomes a message with the placement to the object "FANProvider".
class QXFANBinding {
public:
    /// The object that the notifications are sent to.
    static constexpr const char* kReceiver = "FANProvider";

    static void CacheVideo(const std::string& placement) { _FANCacheVideo(placement); }
    static bool IsVideoReady(const std::string& placement) { return _FANIsVideoReady(placement); }
    static void ShowVideo(const std::string& placement) { _FANShowVideo(placement); }

private:
    struct RewardedVideoAdStucture {
        platform::JavaObject bridgedInterstitialAd;
        bool isVideoCaching = true;  ///< Its load runs.
    };

    static void _FANCacheVideo(const std::string& placement);
    static bool _FANIsVideoReady(const std::string& placement);
    static void _FANShowVideo(const std::string& placement);

    static void CreateVideo(const std::string& placement);
    /// The listener object of one placement's video.
    static platform::JavaObject RewardedVideoAdBridgeListenerProxy(const std::string& placement);
    /// Clears the loading flag of a placement's record, when it has one, and sends the message.
    static void Notify(const std::string& placement, const char* message, bool endsLoading);

    // The UI thread, the network's thread and the main thread all reach the table.
    static std::mutex lock_;
    static std::map<std::string, RewardedVideoAdStucture>& AllRewardedVideoAds();
};

}  // namespace sdk
