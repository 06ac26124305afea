#pragma once

#include <set>

#include "platform/core/version.h"
#include "sdk/foundation/string_utils.h"

namespace sdk {

/// The remote configuration. One cycle loads the main document and the chain of campaign documents that it names; the
/// platform manager then merges them into the parameters that the whole SDK reads.
class RemoteConfig : public Referable {
public:
    /// The `XmlLoader` must exist before the first call.
    static RemoteConfig& Instance();
    RemoteConfig();

    /// The address of the main document.
    static const std::string& XmlUrl();
    static void SetXmlUrl(std::string url);

    /// Seconds between two full-screen ads when no configuration says otherwise.
    static constexpr float kShippedDelayBetweenAds = 5;

    // ---- What the platform manager takes from the parameters. Times are seconds.

    Version ActualVersionOnAppstore;
    DateTime TimeOfChangeVersion;
    float DelayBetweenAds = 0;
    float DelayBeforeFirstAd = 0;                ///< Of play time, over all runs.
    float DelayBeforeFirstAdInFirstSession = 0;  ///< From the start of the very first run.
    bool NoAdsInFirstSession = false;
    bool DoubleAdsOn = false;
    std::string UpdateString;  ///< The text of the update prompt.

    // ---- A cycle ends in one of these two; the subscriber then calls `SetXmlWasRead`.

    Event<> AllConfigXmlsInterpretationEvent;
    Event<> RefreshConfigFailEvent;

    // ---- On the way

    Event<const StringTable&> GotNewConfigEvent;
    Event<const std::vector<std::string>& /*tags*/> BlockProvidersEvent;
    Event<> TryShowFirstCPEvent;  ///< The cross-promotion's configuration is the one it has already.
    Event<> WaitForConsentsEvent;
    /// These two follow a failure of the first cycle.
    Event<> InitDefaultXmlParamsEvent;
    Event<const StringTable&> LoadSequencesEvent;

    /// Begins a cycle, from a tester's start address when one is stored.
    void StartLoadingConfigXml();
    /// Begins a cycle from another address, which becomes the main one.
    void StartLoadingConfigXml(const std::string& configUrl);
    bool CanRefreshConfig() const;
    /// Takes one document of the cycle, and loads the next one that it names.
    void ApplyNewConfig(const StringTable& config);
    void SetXmlWasRead();
    /// Has the cross-promotion load its configuration from an address, or raises `TryShowFirstCPEvent` when that is
    /// where it came from.
    void UseCrossPromoConfig(const std::string& address);

    /// A cycle is under way.
    bool ReadingXml() const { return readingXml_; }
    /// A cycle has ended, well or not.
    bool XmlWasRead() const { return xmlWasRead_; }
    /// The last document came from the server rather than from the cache.
    bool IsConfigDownloaded() const { return isConfigDownloaded_; }
    /// When a load last began or a document last arrived.
    DateTime LastConfigRefresh() const { return lastConfigRefresh_; }

    /// The documents of this cycle so far, the main one first.
    std::vector<StringTable>& XmlConfigs() { return xmlConfigs_; }
    const StringTable& RemoteParameters() const { return remoteParameters_; }
    void ClearRemoteParameters() { remoteParameters_.clear(); }
    /// Moves the documents into the parameters. Where they share a key, the earliest wins.
    void LoadAllConfigsFromStack();
    /// Overwrites parameters with the texts of these values; an empty value is skipped.
    void UpdateConfigWithDiff(const OrderedMap<std::string, Any>& diff);

private:
    /// Starts the consent flow with the table's settings, or switches consent off, until the flow has started.
    void HandOverConsent(const StringTable& config);
    bool IsMainDocument() const { return xmlConfigs_.size() == 1; }
    void BeginCycle(const std::string& configUrl);
    void MarkReading();
    bool DivertToReviewCampaign(const StringTable& config);
    void BlockProviders(const StringTable& config);
    bool LoadNextDocument(const StringTable& config);
    /// These two answer false for a document that this cycle has loaded already.
    bool LoadXmlWithName(const std::string& xmlName);
    bool LoadOnce(const std::string& url);

    void ConfigXmlReadFail(const std::string& url);
    void InitDefaultXmlParams();
    void TryGetLocalXml();

    std::vector<StringTable> xmlConfigs_;
    std::set<std::string> urlsOfCycle_;
    StringTable remoteParameters_;
    std::optional<StringTable> localConfig_;  ///< The platform's fallback table, where it has one.
    DateTime lastConfigRefresh_;
    bool readingXml_ = false;
    bool xmlWasRead_ = false;
    bool isConfigDownloaded_ = false;
    bool isLoadingCampaign_ = false;
};

}  // namespace sdk
