#pragma once

#include <optional>
#include <string>

#include "platform/core/json.h"

namespace sdk::music {

/// The records of the service's replies, read by field name. Missing fields keep their defaults.
namespace Serializables {

struct AppSettings {
    int session_data_frequency = 0;  ///< Seconds between reports of the listening time; 0 or less keeps the default.
    int ad_frequency = 0;            ///< Songs between mid-roll ads.
    std::string geolocation_api;     ///< Empty for none.
};

/// The settings and the token of a catalogue reply.
struct SettingsRoot {
    std::optional<AppSettings> appsettings;
    platform::Json settings;  ///< Every section, those of the ad networks too.
    std::string token;

    /// `settings` may come as an object or as the text of one.
    static SettingsRoot Read(const platform::Json& reply);
};

/// Where the service keeps a song's audio.
struct MusicRoot {
    std::string source;
    static MusicRoot Read(const platform::Json& reply) { return {reply["music"]["source"].TextOr("")}; }
};

}  // namespace Serializables

/// Where a geolocation service puts the device.
struct GeoLocationRoot {
    std::string country, countryCode, zip, timezone, regionName;
    std::string query;  ///< The device's public address.
    float lat = 0, lon = 0;
};

/// Who is listening, and what the service has asked for.
struct VSettings {
    static constexpr float kDefaultBundleSeconds = 180;

    std::string advertisingID;
    bool isClientIDGenerated = false;  ///< The system gave no advertising id.
    bool isAdTrackingEnabled = false;

    bool gdprInEffect = false;
    bool gdprConsent = false;
    std::string gdprConsentString;

    bool useGeolocation = true;
    std::string geoLocationAPI;  ///< The geolocation service the settings name; empty for none.
    std::optional<GeoLocationRoot> geoLocation;

    std::string sessionToken;
    int adFrequency = 0;                                      ///< Songs from one mid-roll ad to the next; 0 for none.
    float dataBundleFrequency = kDefaultBundleSeconds;        ///< Seconds between reports of the listening time.
    bool isPreRollAdPlayed = false;                           ///< The run's first ad has ended, heard or not.
    std::optional<Serializables::SettingsRoot> settingsRoot;  ///< The last settings read.
};

}  // namespace sdk::music
