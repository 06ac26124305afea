#pragma once

#include "sdk/music/v_catalogue.h"

namespace sdk::music {

/// Tells the music service what the radio does. Nothing is queued or sent again.
class VAnalytics {
public:
    /// A song whose id is no whole number cannot be reported.
    static void SendSongState(const std::optional<Song>& song, bool wasSkipped);
    /// `multiplier` is how many whole intervals the listening has lasted.
    static void SendSessionDuration(int multiplier);
    static void SendInfo(std::string_view info);
    static void AdRequested(std::string_view provider, bool isMidRoll);
    static void AdError(std::string_view provider, std::string_view reason);
    static void AdCompleted(std::string_view provider);
    static void SaveConsent(std::string_view consent);
};

}  // namespace sdk::music
