#include "sdk/foundation/qx_providers_manager.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/debug/counters.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/service_settings.h"
#include "sdk/foundation/yarvo_extension.h"

namespace sdk {
namespace {

constexpr float kDefaultStartFps = 27;
/// Without a threshold, a start needs a frame rate no further below the average than this share of the way to the
/// lowest.
constexpr float kToleratedDip = 0.25f;

RunLocal<Ref<QXProvidersManager>> instance;

bool StartsManually() { return ToUpper(Quorix::GetLocalParameter("initialize_providers_manually")) == "TRUE"; }

bool IsFrameRateGood(float threshold) {
    const Ref<FPSCounter> counter = FPSCounter::Instance();
    if (!counter) return false;
    if (threshold > 0) return counter->Fps() >= threshold;
    return counter->Fps() > counter->AverageFPS() - kToleratedDip * (counter->AverageFPS() - counter->MinFPS());
}

auto HasTag(std::string_view tag) {
    return [tag](const std::shared_ptr<QXProvider>& record) { return record->tag == tag; };
}

}  // namespace

Ref<QXProvidersManager> QXProvidersManager::Instance() { return *instance; }

void QXProvidersManager::Initialize(Ref<Object> parent, Ref<QXBannersMechanism> bannersMechanism,
                                    Ref<IMediationHost> ppm) {
    *instance = this;
    bannersMechanism_ = bannersMechanism;
    ppm_ = ppm;
    if (parent) Owner().SetParent(parent);
    CreateCounters();
    lastPluginInitialzation_ = Time::RealNow();
    LoadProvidersData();
}

void QXProvidersManager::CreateCounters() {
    Object::Create("FPSCounter").Add<FPSCounter>().Initialize(Owner());
    if (Quorix::GetLocalParameter("MEM_COUNTER_OFF") != "TRUE")
        Object::Create("MemCounter", Owner()).Add<MemoryCounter>();
}

void QXProvidersManager::LoadProvidersData() {
    const PlatformEnum platform = Engine::Options().editor ? PlatformEnum::Editor : PlatformEnum::Android;
    const std::string text = Resources::LoadText(QXUtils::GetProvidersDataFilePath(platform)).value_or("");
    providersData_.clear();
    for (const QXProvider& row : QXSerializer::Deserialize(text))
        providersData_.TryAdd(row.tag, std::make_shared<QXProvider>(row));
}

void QXProvidersManager::QuorixIsStarted() {
    KVLogger::Info("QuorixIsStarted ");
    if (timeOfPluginsInit_ > 0) ReadRemoteNumber("QX_PROVIDER_INIT_TIME", timeOfPluginsInit_, timeOfPluginsInit_);

    for (const auto& [tag, record] : providersData_) {
        if (providers_.contains(tag)) continue;
        if (record->priority == QXProviderPriority::on_idle) PutNewPorivderToWaitingList(record);
        // A row still waiting from an earlier configuration is listed again; its second turn finds it running.
        if (record->priority == QXProviderPriority::on_start) {
            record->waitForInit = true;
            providerToInitOnStart_.push_back(record);
        }
    }
    SortProvidersWaitingList(Split(Quorix::GetParameter("QX_PROVIDER_QUEUE"), ';', EmptyParts::Drop));
    RunStarter();
}

void QXProvidersManager::PutNewPorivderToWaitingList(const std::shared_ptr<QXProvider>& record) {
    const bool onDemand = record->priority == QXProviderPriority::on_demand;
    if (record->waitForInit || (!onDemand && record->priority != QXProviderPriority::on_idle)) return;
    record->waitForInit = true;
    providerToInit_.insert(onDemand ? providerToInit_.end() : providerToInit_.begin(), record);
}

void QXProvidersManager::SortProvidersWaitingList(const StringList& order) {
    std::ranges::stable_sort(providerToInit_, {},
                             [&](const auto& record) { return std::ranges::find(order, record->tag) - order.begin(); });
    // Such a row stays marked as queued, so asking for it later does not bring it back.
    std::erase_if(providerToInit_, [](const auto& record) {
        return record->type == QXProviderType::ad && !AdSequenceReader::UsedTags().contains(record->tag);
    });
}

void QXProvidersManager::RunStarter() {
    if (!starter_.IsRunning() && HasWaiting() && !StartsManually()) starter_ = StartRoutine(PluginsInitializator());
}

Routine QXProvidersManager::PluginsInitializator() {
    float threshold = kDefaultStartFps;
    ReadRemoteNumber("QX_PROVIDER_INIT_FPS", threshold, 0);
    while (HasWaiting()) {
        co_await EndOfFrame();
        if (Quorix::GetGameState() == QXGameState::gameplay || !ConsentManager::Instance()->ConsentsReady()) continue;
        if (Time::RealNow() - lastPluginInitialzation_ <= timeOfPluginsInit_) continue;
        lastPluginInitialzation_ = Time::RealNow();
        if (HasWaiting() && IsFrameRateGood(threshold)) StartNext();
    }
}

void QXProvidersManager::StartNext() {
    Queue& queue = providerToInitOnStart_.empty() ? providerToInit_ : providerToInitOnStart_;
    const std::shared_ptr<QXProvider> record = YarvoExtension::ListExtensions::Dequeue(queue);
    // An adapter that fails must not keep the others from starting.
    Engine::Guard(record->className, [&] { ppm_->InitProvider(record->tag, *record); });
}

void QXProvidersManager::InitProvidersManually() {
    if (!StartsManually()) return;
    if (ConsentManager::Instance()->ConsentsReady()) return InitRestProvidersAfterConsent();
    ConsentManager::Instance()->ConsentsReadyEvent.SubscribeUnique(this,
                                                                   &QXProvidersManager::InitRestProvidersAfterConsent);
}

void QXProvidersManager::InitRestProvidersAfterConsent() {
    ConsentManager::Instance()->ConsentsReadyEvent.Unsubscribe(this,
                                                               &QXProvidersManager::InitRestProvidersAfterConsent);
    while (HasWaiting()) StartNext();
}

void QXProvidersManager::StartListenForConsentsChange() {
    ConsentManager::Instance()->ConsentsReadyEvent.SubscribeUnique(this, &QXProvidersManager::ConsentChange);
}

void QXProvidersManager::ConsentChange() {
    for (const auto& [tag, provider] : Providers(providers_)) {
        const Ref<IConsent> listener = provider.As<IConsent>();
        if (!listener) continue;
        const bool showsAds = provider.As<IBannerProvider>() || provider.As<IAdsProvider>() || provider.As<IVideoAds>();
        listener->ChangeConsent(
            ConsentManager::Instance()->HasConsent(showsAds ? ConsentType::advertisements : ConsentType::analytics));
    }
}

Ref<IProvider> QXProvidersManager::Get(std::string_view tag) {
    if (const auto record = providersData_.GetOr(tag); record && !providers_.contains(tag)) {
        PutNewPorivderToWaitingList(record);
        RunStarter();
    }
    return providers_.GetOr(tag);
}

void QXProvidersManager::Add(const std::string& tag, Ref<IProvider> provider) {
    if (!providers_.TryAdd(tag, provider)) return;
    if (const Ref<IBannerProvider> banners = provider.As<IBannerProvider>())
        bannersMechanism_->AdProvider(tag, banners);
}

bool QXProvidersManager::IsAlternativeTag(std::string_view tag) {
    return Instance() && tag != "AA" && !Instance()->providersData_.contains(tag);
}

void QXProvidersManager::ExcludeProvider(std::string_view tag) {
    // Every turn of the row goes, so that a start row listed twice cannot start after all.
    std::erase_if(providerToInitOnStart_, HasTag(tag));
    std::erase_if(providerToInit_, HasTag(tag));
    providers_.erase(tag);
    providersData_.erase(tag);
}

void QXProvidersManager::ExcludeAdProvider(std::string_view tag) {
    if (const Ref<IProvider> running = providers_.GetOr(tag)) {
        running->isProviderEnable = false;
    } else if (const auto record = providersData_.GetOr(tag)) {
        record->enableAds = false;
    }
}

void QXProvidersManager::ExcludeVideoProvider(std::string_view tag) {
    if (const auto videos = providers_.GetOr(tag).As<IVideoAds>()) videos->isVideoEnable = false;
    if (const auto record = providersData_.GetOr(tag); record && !providers_.contains(tag)) record->enableVideo = false;
}

void QXProvidersManager::ExcludeBannerProvider(std::string_view tag) {
    if (const auto banners = providers_.GetOr(tag).As<IBannerProvider>()) banners->isBannerEnable = false;
    if (const auto record = providersData_.GetOr(tag); record && !providers_.contains(tag))
        record->enableBanners = false;
}

REGISTER(QXProvidersManager, Component) { type.Probe("runningTags", &QXProvidersManager::RunningTags); }

}  // namespace sdk
