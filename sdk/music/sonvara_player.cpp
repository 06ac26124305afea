#include "sdk/music/sonvara_player.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_network.h"
#include "sdk/music/v_player_controller.h"
#include "sdk/music/v_strings.h"

namespace sdk::music {
namespace {

constexpr std::string_view kConsentKey = "SonvaraConsentString";

RunLocal<Ref<SonvaraPlayer>> instance;

/// The settings come as an object, or as the text of one.
Json SettingsOf(const Json& reply) {
    const Json& settings = reply["settings"];
    return settings.IsText() ? Json::TryParse(settings.AsText()).value_or(Json()) : settings;
}

}  // namespace

Ref<SonvaraPlayer> SonvaraPlayer::Instance() { return *instance; }

void SonvaraPlayer::OnCreate() {
    if (*instance) return Owner().Destroy();
    *instance = this;
    Owner().KeepAcrossScenes();
}

void SonvaraPlayer::SetGDPR(bool isEU, bool explicitConsent, std::string consentString) {
    settings.gdprInEffect = isEU;
    settings.gdprConsent = explicitConsent;
    settings.gdprConsentString = std::move(consentString);
    IdentifyListener();
    controller_ = Owner().GetOrAdd<VPlayerController>();
    RetryLogin();
    if (isEU && settings.gdprConsentString.empty()) StartRoutine(GetConsentString());
}

void SonvaraPlayer::IdentifyListener() {
    // Made up afresh for each run, and used until the system gives a real one.
    settings.advertisingID = Random::NewGuid().ToText();
    settings.isClientIDGenerated = true;
    Device::Actions().RequestAdvertisingId(WhileAlive(this, [this](const AdvertisingIdentity& identity) {
        if (identity.id.empty()) return;
        settings.advertisingID = identity.id;
        settings.isClientIDGenerated = false;
        settings.isAdTrackingEnabled = identity.trackingEnabled;
    }));
}

void SonvaraPlayer::RetryLogin() {
    if (!login_.IsRunning()) login_ = StartRoutine(GetCatalogueAndSettings());
}

Routine SonvaraPlayer::GetCatalogueAndSettings() {
    std::string text;
    co_await VNetwork::GetText(VNetwork::ServiceUrl(VStrings::CATALOGUE), &text);
    const Json reply = Json::TryParse(text).value_or(Json());
    if (!reply["catalog"].IsArray()) co_return Log::Warning("Playlists could not be fetched");

    const Json sections = SettingsOf(reply);
    const Json& appSettings = sections["appsettings"];
    CreateSettings(appSettings, reply["token"]);
    catalogue.CreateCatalogue(reply);
    controller_->CatalogueReady();
    if (!appSettings.IsObject()) co_return;

    const std::string geoLocationAPI = appSettings["geolocation_api"].TextOr("");
    if (settings.useGeolocation && !geoLocationAPI.empty()) {
        co_await VNetwork::GetText(geoLocationAPI, &text);
        GeoLocationCallback(text);
    }
    adManager.CreateAdNetworks(sections, settings);
}

void SonvaraPlayer::CreateSettings(const Json& appSettings, const Json& token) {
    const float interval = appSettings["session_data_frequency"].FloatOr(0);
    settings.sessionToken = token.TextOr("");
    settings.adFrequency = appSettings["ad_frequency"].IntOr(0);
    settings.dataBundleFrequency = interval > 0 ? interval : VSettings::kDefaultBundleSeconds;
}

void SonvaraPlayer::GeoLocationCallback(const std::string& response) {
    const Json place = Json::TryParse(response).value_or(Json());
    if (!Contains(response, "success") || !place.IsObject()) return;
    settings.geoLocation = {place["country"].TextOr(""),  place["countryCode"].TextOr(""), place["zip"].TextOr(""),
                            place["timezone"].TextOr(""), place["query"].TextOr(""),       place["lat"].FloatOr(0),
                            place["lon"].FloatOr(0)};
}

Routine SonvaraPlayer::GetConsentString() {
    std::string consent = StoredSettings::GetText(kConsentKey);
    if (consent.empty()) {
        co_await VNetwork::GetText(VNetwork::ServiceUrl(VStrings::CONSENT), &consent);
        if (consent.empty()) co_return VAnalytics::SendInfo("Couldn't fetch consent string.");
        StoredSettings::SetText(kConsentKey, consent);
        VAnalytics::SaveConsent(consent);
    }
    settings.gdprConsentString = consent;
}

REGISTER(SonvaraPlayer, Component) { FIELDS(sonvaraApplicationID); }

}  // namespace sdk::music
