#pragma once

namespace sdk::music {

/// The radio's fixed texts, and its paths under the music service's base address.
struct VStrings {
    static constexpr const char* APIV3 = "/api/v3/";
    static constexpr const char* APIV2 = "/api/v2/";
    static constexpr const char* CATALOGUE = "/api/v3/catalog";
    static constexpr const char* CONSENT = "/api/v3/consent";
    static constexpr const char* ANALYTICS_SESSION = "/api/v3/analytics/sessions";
    static constexpr const char* ANALYTICS_PLAYBACK = "/api/v3/analytics/songs/playback";
    static constexpr const char* ANALYTICS_GENERAL = "/api/v3/analytics/general";
    static constexpr const char* ANALYTICS_ADS = "/api/v3/analytics/ads";
    static constexpr const char* ANALYTICS_CONSENT = "/api/v3/analytics/consent";

    // Status texts. The last group is for the screen of the app that shows the radio.
    static constexpr const char* SonvaraPlayer = "Sonvara music streaming";
    static constexpr const char* Loading = "Loading...";
    static constexpr const char* TimedOut = "Timed out";
    static constexpr const char* InternetConnectionError = "No internet connection";
    static constexpr const char* Retrying = "Retrying...";
    static constexpr const char* AdvertisementBuff = "Advertisement playing...";
    static constexpr const char* ChooseGenre = "Choose playlist or press play";
    static constexpr const char* PlayerInitializing = "Player initializing";
    static constexpr const char* Paused = "Paused";
    static constexpr const char* Authorizing = "Authorizing player";
    static constexpr const char* AuthorizationFailed = "Authorization failed";
    static constexpr const char* AuthorizationSuccess = "Authorization success";
    static constexpr const char* ErrorPlaylists = "Playlists could not be fetched";

    // The events and clicks of an ad, as its document names them.
    static constexpr const char* Ad_CreativeView = "creativeView";
    static constexpr const char* Ad_Start = "start";
    static constexpr const char* Ad_FirstQuartile = "firstQuartile";
    static constexpr const char* Ad_Midpoint = "midpoint";
    static constexpr const char* Ad_ThirdQuartile = "thirdQuartile";
    static constexpr const char* Ad_Complete = "complete";
    static constexpr const char* Ad_Pause = "pause";
    static constexpr const char* Ad_Resume = "resume";
    static constexpr const char* Ad_Skip = "skip";
    static constexpr const char* Ad_Click = "click";
    static constexpr const char* Ad_Mute = "mute";
    static constexpr const char* Ad_Unmute = "unmute";
    static constexpr const char* Ad_Progress = "progress";
    static constexpr const char* Ad_ClickThrough = "clickThrough";
    static constexpr const char* Ad_ClickTracking = "clickTracking";
    static constexpr const char* Ad_CustomClick = "customClick";

    /// The stored setting that holds the id of the playlist played last.
    static constexpr const char* LAST_PLAYED = "SONVARA_LAST_PLAYED";
};

}  // namespace sdk::music
