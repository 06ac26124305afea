#pragma once

#include "platform/core/json.h"
#include "platform/engine.h"
#include "sdk/music/v_settings.h"

namespace sdk::music {

enum class AdType { Preroll, Midroll };

/// An audio-ad network: two request addresses, completed with what that network wants to know of the listener.
class SonvaraIAdProvider {
public:
    virtual ~SonvaraIAdProvider() = default;

    const std::string& GetProviderName() const { return name_; }
    /// Empty when the network has no address for that kind of ad.
    virtual std::string GetRequestUrl(AdType adType) const { return urls_[static_cast<size_t>(adType)]; }
    void AddCompletedAdId(const std::string& id);

protected:
    /// `title` is the name as the log and the service's notes spell it.
    SonvaraIAdProvider(std::string name, std::string_view title, const Json& section);

    /// Both escape the value, and leave an empty address empty.
    void Fill(std::string_view placeholder, std::string_view value);
    void Append(std::string_view key, std::string_view value);
    void FillListener(const VSettings& settings);
    void AppendConsent(const VSettings& settings);

    std::vector<std::string> m_completedAds;

private:
    std::string name_;
    std::array<std::string, 2> urls_;
};

/// Hands out the configured networks in turn.
class VAdManager {
public:
    /// Replaces the networks by those that have a section in the service's settings.
    void CreateAdNetworks(const Json& sections, const VSettings& settings);

    /// Null when there is none.
    std::shared_ptr<SonvaraIAdProvider> GetNextProvider();
    bool IsLastProvider() const { return m_currentAdProvider >= m_adProviders.size(); }

private:
    std::vector<std::shared_ptr<SonvaraIAdProvider>> m_adProviders;
    size_t m_currentAdProvider = 0;
};

}  // namespace sdk::music
