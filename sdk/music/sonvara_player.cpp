/*
 * Starts the radio and turns the service's reply into settings and ad networks. `SetGDPR` stores
 * the consent, picks a listener id, sets up the controller and asks the session for the catalogue.
 * `CreateSettings` then reads the reply, looks up the listener's location if that is wanted, and
 * ends by creating the ad networks. The outcome of the session goes through `OnSessionReady` to
 * the controller. The parts share `settings`, which has to be filled before the networks are made,
 * because they write its values into their addresses.
 */
#include "sdk/music/sonvara_player.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

RunLocal<Ref<SonvaraPlayer>> instance;

}  // namespace

namespace Serializables {

SettingsRoot SettingsRoot::Read(const Json& reply) {
    // The sections arrive either as an object or as text that itself holds JSON. Text that can't
    // be parsed becomes an empty value, which leaves `appsettings` unset.
    const Json& sections = reply["settings"];
    SettingsRoot root{.settings = sections.IsText() ? Json::TryParse(sections.AsText()).value_or(Json()) : sections,
                      .token = reply["token"].TextOr("")};
    if (const Json& app = root.settings["appsettings"]; app.IsObject()) {
        root.appsettings = AppSettings{.session_data_frequency = app["session_data_frequency"].IntOr(0),
                                       .ad_frequency = app["ad_frequency"].IntOr(0),
                                       .geolocation_api = app["geolocation_api"].TextOr("")};
    }
    return root;
}

}  // namespace Serializables

Ref<SonvaraPlayer> SonvaraPlayer::Instance() { return *instance; }

void SonvaraPlayer::OnCreate() {
    // A second player destroys its whole object, not just this component, and leaves `instance`
    // pointing to the first.
    if (*instance) return Owner().Destroy();
    *instance = this;
    Owner().KeepAcrossScenes();
}

void SonvaraPlayer::SetGDPR(bool isEU, bool explicitConsent, std::string consentString) {
    settings.gdprInEffect = isEU;
    settings.gdprConsent = explicitConsent;
    settings.gdprConsentString = std::move(consentString);
    GDPRConsentStringProvided = !settings.gdprConsentString.empty();
    IdentifyListener();
    // The controller has to exist before the session is asked for anything, since `OnSessionReady`
    // uses it without a check. A repeated call finds the one already on the object.
    controller_ = Owner().GetOrAdd<VPlayerController>();
    controller_->SetInitializing();
    m_session.GetCatalogueAndSettings();
    if (!GDPRConsentStringProvided) m_session.GetConsentString();
}

void SonvaraPlayer::IdentifyListener() {
    // Made up afresh for each run, and used until the system gives a real one.
    settings.advertisingID = Random::NewGuid().ToText();
    settings.isClientIDGenerated = true;
    Device::Actions().RequestAdvertisingId(WhileAlive(this, [this](const AdvertisingIdentity& identity) {
        // With no id from the system, the generated one stays in use and the tracking flag is left
        // untouched.
        if (identity.id.empty()) return;
        settings.advertisingID = identity.id;
        settings.isClientIDGenerated = false;
        settings.isAdTrackingEnabled = identity.trackingEnabled;
    }));
}

void SonvaraPlayer::OnSessionReady(bool isReady) {
    isReady ? Log::Info(VStrings::AuthorizationSuccess)
            : Log::Warning("{}: {}", VStrings::AuthorizationFailed, VStrings::ErrorPlaylists);
    controller_->SessionReady(isReady);
}

void SonvaraPlayer::CreateSettings(const Json& reply) {
    // Cleared first, so that a reply that lacks these values does not leave those of an earlier
    // reply in force.
    settings.sessionToken.clear();
    settings.adFrequency = 0;
    settings.dataBundleFrequency = VSettings::kDefaultBundleSeconds;
    const Serializables::SettingsRoot& root = settings.settingsRoot.emplace(Serializables::SettingsRoot::Read(reply));
    settings.sessionToken = root.token;
    // Without app settings the work ends here: no location is asked for and no ad networks are
    // created from this reply.
    if (!root.appsettings) return;

    // An interval of 0 would report the listening time in every frame.
    const Serializables::AppSettings& app = *root.appsettings;
    settings.adFrequency = app.ad_frequency;
    if (app.session_data_frequency > 0) settings.dataBundleFrequency = static_cast<float>(app.session_data_frequency);
    settings.geoLocationAPI = app.geolocation_api;
    // The networks build their addresses once, when they are created, so they have to wait for the
    // location if one is wanted.
    if (settings.geoLocationAPI.empty() || !settings.useGeolocation) return CreateAdNetworks();
    VNetwork::Get(settings.geoLocationAPI, [this](const std::string& response) { GeoLocationCallback(response); });
}

// Whatever text comes back, the ad networks are created. A response without "success", or one that
// is no JSON object, merely leaves `geoLocation` as it was.
void SonvaraPlayer::GeoLocationCallback(const std::string& response) {
    const Json place = Json::TryParse(response).value_or(Json());
    if (Contains(response, "success") && place.IsObject()) {
        settings.geoLocation = GeoLocationRoot{.country = place["country"].TextOr(""),
                                               .countryCode = place["countryCode"].TextOr(""),
                                               .zip = place["zip"].TextOr(""),
                                               .timezone = place["timezone"].TextOr(""),
                                               .regionName = place["regionName"].TextOr(""),
                                               .query = place["query"].TextOr(""),
                                               .lat = place["lat"].FloatOr(0),
                                               .lon = place["lon"].FloatOr(0)};
    }
    CreateAdNetworks();
}

// Needs `settingsRoot`, which `CreateSettings` fills before either path leads here. The networks'
// sections sit beside "appsettings" in the same object.
void SonvaraPlayer::CreateAdNetworks() { m_adManager.CreateAdNetworks(settings.settingsRoot->settings, settings); }

REGISTER(SonvaraPlayer, Component) { FIELDS(sonvaraApplicationID); }

}  // namespace sdk::music
