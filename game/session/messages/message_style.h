#pragma once

#include "platform/engine.h"

namespace game {

/// The value is an index into a message label's icons.
enum class MessageIcon { None = -1, Default, Warning, Star };

/// How an on-screen message looks.
struct MessageStyle {
    Color color = Color::White();
    bool outline = true;
    MessageIcon icon = MessageIcon::Default;
    float scale = 1;  ///< Of the label and its icon, against the label's own size.

    static MessageStyle Default() { return {}; }
    static MessageStyle Warning() { return {Color(1, 0.9215686f, 0.0156863f), true, MessageIcon::Warning}; }
};

/// Texts that have no better home.
struct MiscTexts {
    static constexpr std::string_view levelEndZoneWarning = "YOU ARE LEAVING THE CITY!\nTURN BACK";
    static constexpr std::string_view socialShareMessage =
        "I'm A Rirevev Eva! You might be too, check out this AWESOME FREE NEW Parking Simulator Game & try to beat my "
        "Score!";
    static constexpr std::string_view socialMailTitle = "I'm A Rirevev Eva!";
    static constexpr std::string_view localNotificationAwayMessage =
        "Hey driver, we haven't seen you in the city for a while. The wheels are getting dusty - could do with a quick "
        "spin!";
};

}  // namespace game
