#include "sdk/music/v_ad_manager.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/music/v_analytics.h"

namespace sdk::music {
namespace {

const GeoLocationRoot* LocationOf(const VSettings& settings) {
    return settings.useGeolocation && settings.geoLocation ? &*settings.geoLocation : nullptr;
}

/// A known location holds over what the app has said.
bool IsInEuRegion(const VSettings& settings) {
    const GeoLocationRoot* location = LocationOf(settings);
    return location ? Contains(ToLower(location->timezone), "europe") : settings.gdprInEffect;
}

/// Seconds since 1970 began in the local time zone.
double GetTimestamp() {
    const TimeSpan utcOffset = Calendar::Now() - Calendar::UtcNow();
    return (Calendar::UtcNow() - DateTime::UnixEpoch() - utcOffset).TotalSeconds();
}

std::string WithCacheBuster(std::string_view url) {
    return Replace(url, "<<<CACHEBUSTER>>>", fmt::format("{:.3f}", GetTimestamp()));
}

struct AdsWizzNetwork : SonvaraIAdProvider {
    AdsWizzNetwork(const Json& section, const VSettings& settings) : SonvaraIAdProvider("AdsWizz", "AdsWizz", section) {
        Fill("<<<LISTENERTYPE>>>", settings.isAdTrackingEnabled ? "gaid" : "");
        Fill("<<<LISTENERID>>>", settings.isClientIDGenerated ? "" : settings.advertisingID);
        if (const GeoLocationRoot* location = LocationOf(settings))
            Append("&aw_0_azn.pcountry=", location->countryCode);
        if (IsInEuRegion(settings)) Append("&aw_0_req.gdpr=", settings.gdprConsent ? "true" : "false");
        if (!settings.isAdTrackingEnabled) Append("&aw_0_1st=1", "");
    }

    std::string GetRequestUrl(AdType adType) const override {
        return WithCacheBuster(SonvaraIAdProvider::GetRequestUrl(adType));
    }
};

struct TritonDigitalNetwork : SonvaraIAdProvider {
    TritonDigitalNetwork(const Json& section, const VSettings& settings)
        : SonvaraIAdProvider("TritonDigital", "Triton Digital", section) {
        FillListener(settings);
        if (const GeoLocationRoot* location = LocationOf(settings)) {
            Append("&country=", location->countryCode);
            Append("&postalcode=", location->zip);
        }
        Append("&agent-os=android", "");
        AppendConsent(settings);
    }
};

struct TargetSpotNetwork : SonvaraIAdProvider {
    TargetSpotNetwork(const Json& section, const VSettings& settings)
        : SonvaraIAdProvider("TargetSpot", "TargetSpot", section) {
        FillListener(settings);
        if (const GeoLocationRoot* location = LocationOf(settings)) {
            Append("&ip=", location->query);
            Append("&lat=", ToText(location->lat));
            Append("&lon=", ToText(location->lon));
            if (Contains(location->countryCode, "US")) Append("&zip=", location->zip);
        }
        AppendConsent(settings);
    }

    std::string GetRequestUrl(AdType adType) const override {
        std::string url = SonvaraIAdProvider::GetRequestUrl(adType);
        if (url.empty()) return url;
        for (const std::string& id : m_completedAds) url += "&fid[]=" + UrlEscape(id);
        return WithCacheBuster(url);
    }
};

struct InstreamaticNetwork : SonvaraIAdProvider {
    InstreamaticNetwork(const Json& section, const VSettings& settings)
        : SonvaraIAdProvider("Instreamatic", "Instreamatic", section) {
        FillListener(settings);
        Fill("<<<GDPR_BOOL>>>", settings.gdprConsent ? "true" : "false");
        Fill("<<<GDPR_INT>>>", settings.gdprConsent ? "1" : "0");
        Fill("<<<GDPR_STRING>>>", settings.gdprConsentString);
    }
};

}  // namespace

SonvaraIAdProvider::SonvaraIAdProvider(std::string name, std::string_view title, const Json& section)
    : name_(std::move(name)) {
    const Json& urls = section["urls"];
    if (!urls.IsArray()) {
        Log::Warning("Couldn't get {} ad urls: the settings list none", title);
        VAnalytics::SendInfo(fmt::format("Error parsing {} ad url", title));
    }
    for (int i = 0; i < urls.Size(); ++i) {
        const std::string type = urls[i]["type"].TextOr("");
        if (type == "preroll" || type == "midroll") urls_[type == "midroll"] = urls[i]["url"].TextOr("");
    }
}

void SonvaraIAdProvider::AddCompletedAdId(const std::string& id) {
    if (std::ranges::count(m_completedAds, id) == 0) m_completedAds.push_back(id);
}

void SonvaraIAdProvider::Fill(std::string_view placeholder, std::string_view value) {
    for (std::string& url : urls_) url = Replace(url, placeholder, UrlEscape(value));
}

void SonvaraIAdProvider::Append(std::string_view key, std::string_view value) {
    for (std::string& url : urls_) {
        if (!url.empty()) url.append(key).append(UrlEscape(value));
    }
}

void SonvaraIAdProvider::FillListener(const VSettings& settings) {
    Fill("<<<LISTENERTYPE>>>", settings.isAdTrackingEnabled ? "gaid" : "app");
    Fill("<<<LISTENERID>>>", settings.advertisingID);
}

void SonvaraIAdProvider::AppendConsent(const VSettings& settings) {
    if (!IsInEuRegion(settings)) return;
    Append("&gdpr=", settings.gdprInEffect ? "1" : "0");
    Append("&gdpr_consent=", settings.gdprConsentString);
}

void VAdManager::CreateAdNetworks(const Json& sections, const VSettings& settings) {
    const auto add = [&]<class Network>(std::string_view key) {
        if (sections[key].IsObject()) m_adProviders.push_back(std::make_shared<Network>(sections[key], settings));
    };
    m_adProviders.clear();
    add.operator()<AdsWizzNetwork>("adswizz");
    add.operator()<TritonDigitalNetwork>("tritondigital");
    add.operator()<TargetSpotNetwork>("targetspot");
    add.operator()<InstreamaticNetwork>("instreamatic");
}

std::shared_ptr<SonvaraIAdProvider> VAdManager::GetNextProvider() {
    if (IsLastProvider()) m_currentAdProvider = 0;
    return m_adProviders.empty() ? nullptr : m_adProviders[m_currentAdProvider++];
}

}  // namespace sdk::music
