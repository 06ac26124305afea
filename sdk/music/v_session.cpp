/*
 * Logs the radio in with the music service and hands what comes back to the catalogue, the
 * player's settings and the stored consent. A login runs from GetCatalogueAndSettings to its reply
 * handler, which ends by telling the owner whether a catalogue came. The consent string is a
 * separate step that reads gdprInEffect from the player's settings, so that flag has to be right
 * before the step is taken.
 */
#include "sdk/music/v_session.h"

#include "platform/storage/stored_settings.h"
#include "sdk/music/sonvara_player.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

constexpr std::string_view kConsentKey = "SonvaraConsentString";

}  // namespace

void VSession::GetCatalogueAndSettings() {
    // Tests and sets the flag in one go; only the reply handler clears it, so a second call before
    // then sends nothing.
    if (std::exchange(loginPending_, true)) return;
    VNetwork::Get(VNetwork::ServiceUrl(VStrings::CATALOGUE),
                  [this](const std::string& response) { ProcessCatalogueAndSettings(response); });
}

void VSession::ProcessCatalogueAndSettings(const std::string& response) {
    // Cleared before m_onReady runs, so that callback can start another login at once.
    loginPending_ = false;
    // An error page or a broken reply is no catalogue: what the radio holds stays as it is.
    const Json reply = Json::TryParse(response).value_or(Json());
    if (!reply["catalog"].IsArray()) return m_onReady(false);

    SonvaraPlayer& player = *SonvaraPlayer::Instance();
    // Those who hear of the catalogue still see the settings of the reply before.
    m_catalogue.CreateCatalogue(reply);
    player.Controller()->CatalogueReady();
    player.CreateSettings(reply);
    m_onReady(true);
}

void VSession::GetConsentString() {
    if (!SonvaraPlayer::Instance()->settings.gdprInEffect) return;
    if (std::string stored = GetConsentFromStoredSettings(); !stored.empty())
        return SetConsentString(std::move(stored));
    VNetwork::Get(VNetwork::ServiceUrl(VStrings::CONSENT),
                  [this](const std::string& response) { ProcessConsentString(response); });
}

void VSession::ProcessConsentString(const std::string& response) {
    // Nothing is stored on an empty reply, so the next GetConsentString can ask the service again.
    if (response.empty()) return VAnalytics::SendInfo("Couldn't fetch consent string.");
    SaveConsentToStoredSettings(response);
    SetConsentString(response);
    VAnalytics::SaveConsent(response);
}

std::string VSession::GetConsentFromStoredSettings() { return StoredSettings::GetText(kConsentKey); }

void VSession::SaveConsentToStoredSettings(const std::string& consent) {
    StoredSettings::SetText(kConsentKey, consent);
}

void VSession::SetConsentString(std::string consent) {
    SonvaraPlayer::Instance()->settings.gdprConsentString = std::move(consent);
}

}  // namespace sdk::music
