#pragma once

#include <optional>
#include <string>

namespace sdk::music {

/// Where a geolocation service puts the device.
struct GeoLocationRoot {
    std::string country, countryCode, zip, timezone;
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
    std::optional<GeoLocationRoot> geoLocation;

    std::string sessionToken;
    int adFrequency = 0;                                ///< Songs from one mid-roll ad to the next; 0 for none.
    float dataBundleFrequency = kDefaultBundleSeconds;  ///< Seconds between reports of the listening time.
    bool isPreRollAdPlayed = false;                     ///< The run's first ad has ended, heard or not.
};

}  // namespace sdk::music
