/*
 * Turns what happens in the radio into small JSON records and posts them to the service. Post
 * completes the address and hands the record to VNetwork without a callback, so the caller does
 * not learn of a failure. Settings and application id are read from the player at each call, so
 * the player must exist by then.
 */
#include "sdk/music/v_analytics.h"

#include "platform/core/text.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

const VSettings& Settings() { return SonvaraPlayer::Instance()->settings; }
const std::string& AppId() { return SonvaraPlayer::Instance()->sonvaraApplicationID; }

// The pointer to member picks the field to read. Until the location is known the record carries
// "unspecified" instead.
std::string Located(std::string GeoLocationRoot::*member) {
    return Settings().geoLocation ? *Settings().geoLocation.*member : "unspecified";
}

void Post(const char* path, Json::Object record) {
    VNetwork::Post(VNetwork::ServiceUrl(path), Json(std::move(record)).Dump());
}

}  // namespace

void VAnalytics::SendSongState(const std::optional<Song>& song, bool wasSkipped) {
    // No song and an unreadable id both end here, and nothing is sent.
    if (const std::optional<int> id = song ? TryParseInt(song->id) : std::nullopt) {
        Post(VStrings::ANALYTICS_PLAYBACK,
             {{"song_id", *id}, {"genre_id", song->playlist}, {"state", wasSkipped ? 0 : 1}});
    }
}

void VAnalytics::SendSessionDuration(int multiplier) {
    // Rounded after multiplying: a frequency of 7.4 and a multiplier of 3 give 22.2, sent as 22,
    // where rounding first would give 21.
    Post(VStrings::ANALYTICS_SESSION, {{"duration", RoundToInt(Settings().dataBundleFrequency * multiplier)}});
}

void VAnalytics::SendInfo(std::string_view info) {
    Post(VStrings::ANALYTICS_GENERAL, {{"applicationID", AppId()}, {"info", info}});
}

void VAnalytics::AdRequested(std::string_view provider, bool isMidRoll) {
    Post(VStrings::ANALYTICS_ADS, {{"tag", "ad_requested"},
                                   {"applicationID", AppId()},
                                   {"provider", provider},
                                   {"country", Located(&GeoLocationRoot::country)},
                                   {"type", isMidRoll ? "midroll" : "preroll"}});
}

void VAnalytics::AdError(std::string_view provider, std::string_view reason) {
    Post(VStrings::ANALYTICS_ADS, {{"tag", "ad_error"}, {"provider", provider}, {"reason", reason}});
}

void VAnalytics::AdCompleted(std::string_view provider) {
    Post(VStrings::ANALYTICS_ADS,
         {{"tag", "ad_completed"}, {"provider", provider}, {"country", Located(&GeoLocationRoot::country)}});
}

void VAnalytics::SaveConsent(std::string_view consent) {
    Post(VStrings::ANALYTICS_CONSENT,
         {{"ip", Located(&GeoLocationRoot::query)}, {"clientId", Settings().advertisingID}, {"consent", consent}});
}

}  // namespace sdk::music
