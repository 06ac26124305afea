#pragma once

// The values that cross the SDK's facade.

#include "platform/core/date_time.h"
#include "platform/core/simple_values.h"
#include "platform/engine.h"

namespace platform {
class Texture;
struct FacebookLoginResult;
}  // namespace platform

namespace sdk {

enum class QXDeviceType;

using StringList = std::vector<std::string>;
using StringMap = OrderedMap<std::string, std::string>;
using ValueMap = OrderedMap<std::string, Any>;
using AnyMap = OrderedMap<Any, Any>;
using TexturePtr = std::shared_ptr<Texture>;
/// A list that the caller and the SDK share: what the SDK takes out of it is gone from the caller's list too.
using SharedStringList = std::shared_ptr<StringList>;
/// Hears how a Facebook request went: the error text, empty after success, and the result.
using FacebookCallback = std::function<void(const std::string& error, const Any& result)>;

enum class AdVariant { standard, background, main_menu };
enum class BannerPosition { bottom_left, bottom_center, bottom_right, up_left, up_center, up_right };
enum class LeaderboardTimeScope { all, today, week };
/// What the remote configuration can switch off.
enum class QXFunctionality {
    banners,
    interestitials,
    videos,
    more_games,
    offer_walls,
    interactive_icons,
    game_center,
    facebook
};
/// Where the player is, for the ad and banner rules.
enum class QXGameState { gameplay, main_menu, store };
/// How often a notification repeats.
enum class QXCalendarUnit {
    Era = 2,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Second = 128,
    Week = 256,
    Weekday = 512,
    WeekdayOrdinal = 1024,
    Quarter = 2048
};
enum class QXFBSite { korvane };
enum class GPLogLevel { VERBOSE, INFO, WARNING, ERROR };
enum class HTTPMethod { GET, POST };
/// How a native yes-or-no dialog was left.
enum class AndroidDialogResult { YES, NO, RATED, REMIND, DECLINED, CLOSED };

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
enum class GAResourceFlowType { Undefined, Source, Sink };
enum class GADimensionDef1 { MusicSettings_On, MusicSettings_Off, AB_level_test_100818, AB_level_test_100817 };
enum class GADimensionDef2 { test2 };
enum class GADimensionDef3 { test3 };

/// The user who is logged in to Facebook.
struct QXFacebookInfo {
    std::string id;
    std::string name;
};

/// A push notification that has been received.
struct QXPush {
    std::string text;
    std::string additionalData;
    std::string when;  ///< The state that the app was in: "START", "BACKGROUND" or "NORMAL".
    bool isYAMP = false;
};

}  // namespace sdk
