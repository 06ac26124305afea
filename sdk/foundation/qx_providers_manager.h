#pragma once

#include <deque>

#include "sdk/ads/provider_contracts.h"
#include "sdk/foundation/qx_provider.h"

namespace sdk {

class QXBannersMechanism;

/// What the registry and the mediators need of the platform manager.
class IMediationHost {
public:
    /// Raised after every configuration that has been applied.
    static inline StaticEvent<> ConfigurationWasChangedEvent;

    virtual ~IMediationHost() = default;

    /// Makes a row's adapter and registers it. Absent when it was refused.
    virtual Ref<IProvider> InitProvider(const std::string& tag, const QXProvider& record) = 0;
    virtual bool IsShowingBannerPossible() = 0;
};

/// Holds the provider table and the running adapters by tag. It starts the waiting ones one at a time, outside
/// gameplay, once the consents are settled and while the frame rate is good.
class QXProvidersManager : public Component {
public:
    using Providers = OrderedMap<std::string, Ref<IProvider>>;
    using Table = OrderedMap<std::string, std::shared_ptr<QXProvider>>;

    /// Absent before `Initialize`.
    static Ref<QXProvidersManager> Instance();

    void Initialize(Ref<Object> parent, Ref<QXBannersMechanism> bannersMechanism, Ref<IMediationHost> ppm);
    void LoadProvidersData();
    /// Fills the start lists from the table. Call it after each configuration, once the ad sequences are loaded.
    void QuorixIsStarted();
    /// For an app that has switched the automatic start off: starts everything that waits, as soon as consents allow.
    void InitProvidersManually();
    /// From now on the running adapters hear of every change of the consents.
    void StartListenForConsentsChange();

    /// The running adapter with a tag. Asking for one that is only in the table queues it for its start.
    Ref<IProvider> Get(std::string_view tag);
    bool ContainsKey(std::string_view tag) { return static_cast<bool>(Get(tag)); }
    /// The first adapter of a tag stays.
    void Add(const std::string& tag, Ref<IProvider> provider);
    static bool IsAlternativeTag(std::string_view tag);

    /// Forgets a provider altogether. The others switch one kind of its ads off, whether it runs yet or not.
    void ExcludeProvider(std::string_view tag);
    void ExcludeAdProvider(std::string_view tag);
    void ExcludeVideoProvider(std::string_view tag);
    void ExcludeBannerProvider(std::string_view tag);

    const Providers& GetProviders() const { return providers_; }
    StringList RunningTags() const { return providers_.Keys(); }
    const Table& GetProvidersData() const { return providersData_; }
    /// Whether a provider of the configuration is still queued to start.
    bool HasWaiting() const { return !providerToInitOnStart_.empty() || !providerToInit_.empty(); }

private:
    using Queue = std::deque<std::shared_ptr<QXProvider>>;

    void CreateCounters();
    void PutNewPorivderToWaitingList(const std::shared_ptr<QXProvider>& record);
    void SortProvidersWaitingList(const StringList& order);
    void RunStarter();
    Routine PluginsInitializator();
    void StartNext();
    void InitRestProvidersAfterConsent();
    void ConsentChange();

    Providers providers_;
    Table providersData_;
    Queue providerToInitOnStart_;
    Queue providerToInit_;
    Ref<QXBannersMechanism> bannersMechanism_;
    Ref<IMediationHost> ppm_;
    RoutineHandle starter_;
    float lastPluginInitialzation_ = 0;  ///< Real time.
    float timeOfPluginsInit_ = 1.5f;     ///< The least seconds between two starts.
};

}  // namespace sdk
