#pragma once

#include "platform/core/json.h"
#include "platform/engine.h"
#include "sdk/music/v_settings.h"

namespace sdk::music {

namespace Enums {
enum class AdType { Preroll, Midroll };
}
using Enums::AdType;

/// What the ad request handler asks of an audio-ad network.
class SonvaraIAdProvider {
public:
    virtual ~SonvaraIAdProvider() = default;
    /// Empty when the network has no address for that kind of ad.
    virtual std::string GetRequestUrl(AdType adType) const = 0;
    virtual std::string GetProviderName() const = 0;
    /// Remembers an ad that one of the network's documents named.
    virtual void AddCompletedAdId(const std::string& id) = 0;
};

/// An audio-ad network: two request addresses, completed with what that network wants to know of the listener.
class AdNetworkBase : public SonvaraIAdProvider {
public:
    std::string GetRequestUrl(AdType adType) const override;
    std::string GetProviderName() const override { return {}; }
    void AddCompletedAdId(const std::string& id) override;

protected:
    /// `title` is the name as the log and the service's notes spell it.
    AdNetworkBase(const Json& section, const VSettings& settings, std::string_view title);
    /// The steps of construction, which each network's own constructor runs.
    void Build();
    virtual void SetListenerType() { m_listenerType = "gaid"; }
    virtual void SetListenerId() { m_listenerID = settings_.advertisingID; }
    /// Fills the placeholders of the listener into both addresses.
    virtual void BuildUrls();

    /// Both escape the value, and leave an empty address empty.
    void Fill(std::string_view placeholder, std::string_view value);
    void Append(std::string_view key, std::string_view value);
    /// "&gdpr=" and "&gdpr_consent=", for a listener in Europe.
    void AppendConsent();
    /// A known location decides whether the listener is in Europe. Gives it, or null.
    const GeoLocationRoot* ApplyLocation();

    const VSettings& settings_;
    std::string m_prerollUrl, m_midrollUrl;
    int m_priority = 0;     ///< Kept; the order of the networks is that of the settings' sections.
    int m_VASTVersion = 0;  ///< Kept.
    std::string m_listenerType, m_listenerID;
    bool m_userInEURegion = false;
    std::vector<std::string> m_completedAds;
};

/// Hands out the configured networks in turn.
class VAdManager {
public:
    /// Adds a network for each section of the service's settings that names one. The list is not cleared first:
    /// each settings reply, a second login's too, adds its networks behind those already there.
    void CreateAdNetworks(const Json& sections, const VSettings& settings);
    void AddNetwork(std::shared_ptr<SonvaraIAdProvider> provider) { m_adProviders.push_back(std::move(provider)); }
    /// Null when there is none.
    std::shared_ptr<SonvaraIAdProvider> GetNextProvider();
    bool IsLastProvider() const { return m_currentAdProvider >= m_adProviders.size(); }

private:
    std::vector<std::shared_ptr<SonvaraIAdProvider>> m_adProviders;
    size_t m_currentAdProvider = 0;
};

}  // namespace sdk::music
