#pragma once

// What the network adapters share: outcomes that must arrive after the call that caused them, the tracking reports
// and the reading of their remote numbers.

#include "sdk/ads/provider_contracts.h"

namespace sdk {

/// Raises an event at the end of the frame in which it was started. Start it on the adapter, whose events it raises.
template <class... Args>
Routine RaiseAtEndOfFrame(const Event<Args...>* event, std::decay_t<Args>... args) {
    co_await EndOfFrame();
    event->Raise(args...);
}

/// Writes the report's line, such as "-----> Reporting OnVideoClickEvent for: ", and the tag while debugging.
void LogReport(std::string_view report, std::string_view tag);

/// The interstitial events, each raised with the report that every adapter writes.
class ReportedInterstitialTracking : public IInterstitialTracking {
public:
    void OnGetInterstitialRequestEvent(const std::string& providerTag, const std::string& variant);
    void OnInterstitialCachedSuccessfulEvent(const std::string& providerTag);
    void OnInterstitialCachedFailEvent(const std::string& providerTag);
    void OnInterstitialClickedEvent(const std::string& providerTag);
    void OnInterstitialDisplayEvent(const std::string& providerTag);
};

/// The same for videos.
class ReportedVideoTracking : public IVideoTracking {
public:
    void OnGetVideoRequestEvent(const std::string& providerTag, const std::string& variant);
    void OnVideoCachedSuccessfulEvent(const std::string& providerTag);
    void OnVideoCachedFailEvent(const std::string& providerTag);
    void OnVideoClickEvent(const std::string& providerTag);
    void OnVideoDisplayEvent(const std::string& providerTag);
};

/// A remote decimal in the invariant form, or the fallback when it is empty or no number.
float RemoteSeconds(std::string_view key, float fallback);

/// Warns when the provider table gives an adapter fewer values than it needs. Such an adapter stays uninitialised.
bool HasIds(std::string_view adapter, const StringList& ids, size_t needed);

}  // namespace sdk
