/*
 * Turns the service's settings into ad networks and hands them out in turn. `CreateAdNetworks`
 * makes one network per section present. The base constructor reads the section's pre-roll and
 * mid-roll addresses; the derived constructor then calls `Build`, which fills placeholders and
 * appends parameters for listener, location and consent. The finished addresses are stored, so
 * settings that change later don't reach them. `GetRequestUrl` picks one, and some networks add
 * what must be current at the time of the request. An empty address means the network has none of
 * that kind.
 */
#include "sdk/music/v_ad_manager.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/music/v_analytics.h"
#include "sdk/music/v_utils.h"

namespace sdk::music {
namespace {

// Applied at each request and not in `Build`: the stored address keeps its placeholder, so a later
// request gets a new time, written in digits with three decimals.
std::string WithCacheBuster(std::string_view url) {
    return Replace(url, "<<<CACHEBUSTER>>>", fmt::format("{:.3f}", VUtils::GetTimestamp()));
}

struct AdsWizzNetwork : AdNetworkBase {
    AdsWizzNetwork(const Json& section, const VSettings& settings) : AdNetworkBase(section, settings, "AdsWizz") {
        // Called here and not in the base constructor, where virtual calls would not yet reach
        // this class's overrides.
        Build();
    }
    std::string GetProviderName() const override { return "AdsWizz"; }
    void SetListenerType() override { m_listenerType = settings_.isAdTrackingEnabled ? "gaid" : ""; }
    // A generated id is withheld: the listener id is then filled in as empty text.
    void SetListenerId() override { m_listenerID = settings_.isClientIDGenerated ? "" : settings_.advertisingID; }
    void BuildUrls() override {
        // Has to come before the consent test below, because it can change `m_userInEURegion`.
        const GeoLocationRoot* location = ApplyLocation();
        AdNetworkBase::BuildUrls();
        if (location) Append("&aw_0_azn.pcountry=", location->countryCode);
        if (m_userInEURegion) Append("&aw_0_req.gdpr=", settings_.gdprConsent ? "true" : "false");
        if (!settings_.isAdTrackingEnabled) Append("&aw_0_1st=1", "");
    }
    std::string GetRequestUrl(AdType adType) const override {
        return WithCacheBuster(AdNetworkBase::GetRequestUrl(adType));
    }
};

struct TritonDigitalNetwork : AdNetworkBase {
    TritonDigitalNetwork(const Json& section, const VSettings& settings)
        : AdNetworkBase(section, settings, "Triton Digital") {
        Build();
    }
    std::string GetProviderName() const override { return "TritonDigital"; }
    void SetListenerType() override { m_listenerType = settings_.isAdTrackingEnabled ? "gaid" : "app"; }
    void BuildUrls() override {
        const GeoLocationRoot* location = ApplyLocation();
        AdNetworkBase::BuildUrls();
        if (location) {
            Append("&country=", location->countryCode);
            Append("&postalcode=", location->zip);
        }
        Append("&agent-os=android", "");
        AppendConsent();
    }
};

struct TargetSpotNetwork : AdNetworkBase {
    TargetSpotNetwork(const Json& section, const VSettings& settings) : AdNetworkBase(section, settings, "TargetSpot") {
        Build();
    }
    std::string GetProviderName() const override { return "TargetSpot"; }
    void SetListenerType() override { m_listenerType = settings_.isAdTrackingEnabled ? "gaid" : "app"; }
    void BuildUrls() override {
        const GeoLocationRoot* location = ApplyLocation();
        AdNetworkBase::BuildUrls();
        if (location) {
            // Numbers always take "." as the decimal point, whatever the device's language.
            Append("&ip=", location->query);
            Append("&lat=", ToText(location->lat));
            Append("&lon=", ToText(location->lon));
            // The postal code is sent for the United States alone, while address and coordinates
            // go out for any known location.
            if (Contains(location->countryCode, "US")) Append("&zip=", location->zip);
        }
        AppendConsent();
    }
    std::string GetRequestUrl(AdType adType) const override {
        std::string url = AdNetworkBase::GetRequestUrl(adType);
        // Stays empty, so that the caller sees there is no address instead of a string of bare
        // parameters.
        if (url.empty()) return url;
        // The list grows while the app runs, so it is added per request. Ids 7 and 9 give
        // "&fid[]=7&fid[]=9".
        for (const std::string& id : m_completedAds) url += "&fid[]=" + UrlEscape(id);
        return WithCacheBuster(url);
    }
};

struct InstreamaticNetwork : AdNetworkBase {
    InstreamaticNetwork(const Json& section, const VSettings& settings)
        : AdNetworkBase(section, settings, "Instreamatic") {
        Build();
    }
    std::string GetProviderName() const override { return "Instreamatic"; }
    void SetListenerType() override { m_listenerType = settings_.isAdTrackingEnabled ? "gaid" : "app"; }
    // Takes no account of the location. Consent goes out only where the address has a placeholder
    // for it, whether or not the listener is in the EU.
    void BuildUrls() override {
        AdNetworkBase::BuildUrls();
        Fill("<<<GDPR_BOOL>>>", settings_.gdprConsent ? "true" : "false");
        Fill("<<<GDPR_INT>>>", settings_.gdprConsent ? "1" : "0");
        Fill("<<<GDPR_STRING>>>", settings_.gdprConsentString);
    }
};

/// The warning and the note that each network gives when its section lists no addresses.
struct UrlErrorTexts {
    std::string_view title, warning, info;
};
// Each title passed to `AdNetworkBase` needs a row here with exactly the same spelling, since the
// result of the lookup is used unchecked.
constexpr UrlErrorTexts kUrlErrors[] = {
    {"AdsWizz", "Couldn't get AdsWizz ad urls: ", "Error parsing AdsWizz ad url"},
    {"Triton Digital", "Couldn't get Triton Digital ad urls: ", "Error parsing Triton Digital ad url"},
    {"TargetSpot", "Couldn't get TargetSpot ad urls: ", "Error parsing TargetSpot ad url"},
    {"Instreamatic", "Couldn't get Instreamatic ad urls: ", "Error parsing Instreamatic ad url"},
};

}  // namespace

AdNetworkBase::AdNetworkBase(const Json& section, const VSettings& settings, std::string_view title)
    : settings_(settings) {
    const Json& urls = section["urls"];
    if (!urls.IsArray()) {
        const auto texts = std::ranges::find(kUrlErrors, title, &UrlErrorTexts::title);
        Log::Warning("{}the settings list none", texts->warning);
        VAnalytics::SendInfo(texts->info);
    }
    for (int i = 0; i < urls.Size(); ++i) {
        const std::string type = urls[i]["type"].TextOr("");
        // If a type is listed more than once, the last entry wins; other types are ignored.
        if (type == "preroll") m_prerollUrl = urls[i]["url"].TextOr("");
        if (type == "midroll") m_midrollUrl = urls[i]["url"].TextOr("");
    }
    m_priority = section["priority"].IntOr(0);
    m_VASTVersion = section["vastversion"].IntOr(0);
    // A first value from the app; `ApplyLocation` may replace it while the addresses are built.
    m_userInEURegion = settings.gdprInEffect;
}

// The listener's type and id have to be set first, because `BuildUrls` writes them into the
// addresses.
void AdNetworkBase::Build() {
    SetListenerType();
    SetListenerId();
    BuildUrls();
}

void AdNetworkBase::BuildUrls() {
    Fill("<<<LISTENERTYPE>>>", m_listenerType);
    Fill("<<<LISTENERID>>>", m_listenerID);
}

std::string AdNetworkBase::GetRequestUrl(AdType adType) const {
    // `VAdHandler` reports an empty result as a failed attempt and goes on to the next network
    // while one is left.
    return adType == AdType::Midroll ? m_midrollUrl : m_prerollUrl;
}

void AdNetworkBase::AddCompletedAdId(const std::string& id) {
    if (std::ranges::count(m_completedAds, id) == 0) m_completedAds.push_back(id);
}

void AdNetworkBase::AppendConsent() {
    // The region decides whether consent is sent at all; the values themselves come from the app's
    // settings. Call it after `ApplyLocation`, where that is used.
    if (!m_userInEURegion) return;
    Append("&gdpr=", settings_.gdprInEffect ? "1" : "0");
    Append("&gdpr_consent=", settings_.gdprConsentString);
}

const GeoLocationRoot* AdNetworkBase::ApplyLocation() {
    if (!settings_.useGeolocation || !settings_.geoLocation) return nullptr;
    // The timezone overrides the app's own flag in both directions: "Europe/Berlin" gives true,
    // "America/New_York" false. Without a location the flag stays.
    m_userInEURegion = Contains(ToLower(settings_.geoLocation->timezone), "europe");
    return &*settings_.geoLocation;
}

void AdNetworkBase::Fill(std::string_view placeholder, std::string_view value) {
    for (std::string* url : {&m_prerollUrl, &m_midrollUrl}) *url = Replace(*url, placeholder, UrlEscape(value));
}

void AdNetworkBase::Append(std::string_view key, std::string_view value) {
    for (std::string* url : {&m_prerollUrl, &m_midrollUrl}) {
        // An absent address must stay empty, as that is how callers recognise it. The key is added
        // unescaped, so a fixed parameter can be passed whole as the key with an empty value.
        if (!url->empty()) url->append(key).append(UrlEscape(value));
    }
}

void VAdManager::CreateAdNetworks(const Json& sections, const VSettings& settings) {
    const auto add = [&]<class Network>(std::string_view key) {
        // A section that is missing or is not an object makes no network.
        if (sections[key].IsObject()) AddNetwork(std::make_shared<Network>(sections[key], settings));
    };
    add.operator()<AdsWizzNetwork>("adswizz");
    add.operator()<TritonDigitalNetwork>("tritondigital");
    add.operator()<TargetSpotNetwork>("targetspot");
    add.operator()<InstreamaticNetwork>("instreamatic");
}

std::shared_ptr<SonvaraIAdProvider> VAdManager::GetNextProvider() {
    // Starts over at the first network once the last has been handed out. `VAdHandler` checks
    // `IsLastProvider` before it retries, so a single attempt doesn't go round again.
    if (IsLastProvider()) m_currentAdProvider = 0;
    // The index moves on after the pick, so the next call gets the following network.
    return m_adProviders.empty() ? nullptr : m_adProviders[m_currentAdProvider++];
}

}  // namespace sdk::music
