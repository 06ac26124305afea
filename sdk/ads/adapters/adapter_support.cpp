/*
 * Logs and raises the tracking reports that ad adapters share, and checks the values they read at
 * setup. Each tracking method writes its debug line through LogReport and then raises the matching
 * event within the same call, not at the end of the frame. The two helpers at the end keep no
 * state.
 */
#include "sdk/ads/adapters/adapter_support.h"

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

// The two parts are joined with nothing between them, so the report must end in its own space.
// Testing for debug first spares the formatting when debugging is off.
void LogReport(std::string_view report, std::string_view tag) {
    if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("{}{}", report, tag));
}

// The variant goes to the subscribers only; the log line names just the tag.
void ReportedInterstitialTracking::OnGetInterstitialRequestEvent(const std::string& providerTag,
                                                                 const std::string& variant) {
    LogReport("-----> Reporting GetInterstitialRequestEvent for: ", providerTag);
    GetInterstitialRequestEvent.Raise(providerTag, variant);
}

void ReportedInterstitialTracking::OnInterstitialCachedSuccessfulEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnInterstitialCachedSuccessfulEvent for: ", providerTag);
    InterstitialCachedSuccessfulEvent.Raise(providerTag);
}

void ReportedInterstitialTracking::OnInterstitialCachedFailEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnInterstitialCachedFailEvent for: ", providerTag);
    InterstitialCachedFailEvent.Raise(providerTag);
}

void ReportedInterstitialTracking::OnInterstitialClickedEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnInterstitialClickedEvent for: ", providerTag);
    InterstitialClickedEvent.Raise(providerTag);
}

void ReportedInterstitialTracking::OnInterstitialDisplayEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnInterstitialDisplayEvent for: ", providerTag);
    InterstitialDisplayEvent.Raise(providerTag);
}

void ReportedVideoTracking::OnGetVideoRequestEvent(const std::string& providerTag, const std::string& variant) {
    LogReport("-----> Reporting OnGetVideoRequestEvent for: ", providerTag);
    GetVideoRequestEvent.Raise(providerTag, variant);
}

void ReportedVideoTracking::OnVideoCachedSuccessfulEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnVideoCachedSuccessfulEvent for: ", providerTag);
    VideoCachedSuccessfulEvent.Raise(providerTag);
}

void ReportedVideoTracking::OnVideoCachedFailEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnVideoCachedFailEvent for: ", providerTag);
    VideoCachedFailEvent.Raise(providerTag);
}

void ReportedVideoTracking::OnVideoClickEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnVideoClickEvent for: ", providerTag);
    VideoClickEvent.Raise(providerTag);
}

void ReportedVideoTracking::OnVideoDisplayEvent(const std::string& providerTag) {
    LogReport("-----> Reporting OnVideoDisplayEvent for: ", providerTag);
    VideoDisplayEvent.Raise(providerTag);
}

// The text " 2.5 " gives 2.5, while "" or "abc" gives the fallback. A number that parses is
// returned without a range check.
float RemoteSeconds(std::string_view key, float fallback) {
    return TryParseFloat(Trim(Quorix::GetRemoteParameter(key))).value_or(fallback);
}

// Callers must return on false before indexing the list. Only the count is compared, so a longer
// list passes and an empty string counts as a value: with 6 needed and 4 given, it warns and
// returns false.
bool HasIds(std::string_view adapter, const StringList& ids, size_t needed) {
    if (ids.size() >= needed) return true;
    Log::Warning("{} :: the provider table gives {} of its {} keys; it shows nothing", adapter, ids.size(), needed);
    return false;
}

}  // namespace sdk
