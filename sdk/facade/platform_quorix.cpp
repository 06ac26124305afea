// Start-up and readiness.

#include "sdk/facade/platform_quorix.h"

#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/ads/qx_banners_mechanism.h"
#include "sdk/ads/qx_free_points_earning.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/crosspromo/cross_promo_contracts.h"
#include "sdk/crosspromo/qx_camera_controler.h"
#include "sdk/facade/android/android_utilities_manager.h"
#include "sdk/facade/android/native_listeners.h"
#include "sdk/facade/country_code.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/parameter_keys.h"
#include "sdk/foundation/qx_popup.h"
#include "sdk/foundation/qx_utils.h"
#include "sdk/foundation/remote_config.h"
#include "sdk/foundation/tarvik/core.h"

namespace sdk {
namespace {

// Null until `Initialize` sets it, which it does before making the other parts, so the static
// getters already work for them.
RunLocal<Ref<PlatformQuorix>> instance;

/// Failures of one interstitial network before it is banned for a while.
constexpr int kInterstitialTries = 3;

/// True the first time that it is asked for a key after installation.
bool TakeFirstTime(std::string_view key) {
    // Asking uses the answer up, since the mark is stored in the same call. Each question
    // therefore needs a key of its own and one place that asks it.
    const bool isFirst = StoredSettings::GetInt(key) == 0;
    if (isFirst) StoredSettings::SetInt(key, 1);
    return isFirst;
}

}  // namespace

Ref<PlatformQuorix> PlatformQuorix::Instance() { return *instance; }

const StringMap* PlatformQuorix::GetLocalParameters() { return *instance ? (*instance)->LocalParameters() : nullptr; }

// Never null, while the local parameters are null as long as there is no manager.
const StringMap* PlatformQuorix::GetRemoteParameters() { return &RemoteConfig::Instance().RemoteParameters(); }

// This says that a configuration cycle has ended, not that a download succeeded;
// `IsConfigDownloaded` answers that.
bool PlatformQuorix::IsQuorixReady() { return isInitialized_ && RemoteConfig::Instance().XmlWasRead(); }
bool PlatformQuorix::IsConfigDownloaded() { return RemoteConfig::Instance().IsConfigDownloaded(); }
bool PlatformQuorix::IsFirstSession() { return firstSession_; }

// ---- Start-up

void PlatformQuorix::Initialize() {
    KVLogger::Info("Initialize - start", this);
    *instance = this;
    lastAd_ = std::make_shared<Ad>("");
    tarvik::Core::ComponentHost();
    CountThisStart();
    interstitialSemafor_.emplace("INTERSTITIAL", kInterstitialTries);
    // What is kept is a two-letter country code: "POL" becomes "PL". Off Android the native answer
    // is empty, which converts to "US".
    androidLang_ = ConvertISO3ToISO2(AndroidUtilitiesManager::Instance().getISOCountry());
    // Has to run before the utility providers and the free points, which work with the providers
    // manager made here.
    CreateMediation();

    InitNativeListeners();
    using enum QXFunctionality;
    // Cleared first, so that exactly the four functions below are on.
    functionalityMatrix_.reset();
    for (const auto on : {banners, interestitials, game_center, facebook})
        functionalityMatrix_.set(static_cast<size_t>(on));
    InitUtilityProviders();
    InitRewardForCode();
    ClearLocalNotifications();
    CreateFreePoints();
    InitInteractiveIcons();
    InitCrossPromoMechanism();
    StartRemoteConfig();

    if (KVLogger::DEBUG()) CreateConsoleIfMissing();
    StoreFirstStartDate();
    PrepareTesterGUI();
    // Only the exact text "TRUE" counts. This provider is then tried during start-up, while the ad
    // networks wait until the SDK is ready.
    if (Quorix::GetLocalParameter("QX_FAST_MEDIATION_ON_YOUR_RISK") == "TRUE") TryManualInitProvider("SS");
    KVLogger::Info("Initialize - end", this);
}

void PlatformQuorix::CreateMediation() {
    // Parts made with the owner as parent live below this object. The banners, consent and
    // providers managers get objects of their own, each kept across scenes separately.
    Object::Create("QXLocalizationManager", Owner()).Add<QXLocalizationManager>().Initialize();
    adTracker_ = Object::Create("QXAdTracker", Owner()).Add<QXAdTracker>();
    adTracker_->Initialize();

    Object& banners = Object::Create("QXBannersMechanism");
    banners.KeepAcrossScenes();
    bannersMechanism_ = banners.Add<QXBannersMechanism>();
    bannersMechanism_->Initialize(Owner(), this);

    Object& consent = Object::Create("ConsentMaanger");
    consent.KeepAcrossScenes();
    consentManager_ = consent.Add<ConsentManager>();
    consentManager_->Initialize(Owner());

    Object& providers = Object::Create("QXProvidersManager");
    providers.KeepAcrossScenes();
    providers_ = providers.Add<QXProvidersManager>();
    // Comes after the banners mechanism, because it is handed the finished one.
    providers_->Initialize(Owner(), bannersMechanism_, this);
}

void PlatformQuorix::CreateFreePoints() {
    freePoints_ = Object::Create("QXFreePointsEarning", Owner()).Add<QXFreePointsEarning>();
    // Only the manager is passed on now. The networks do not exist yet; `OnQuorixIsReady` brings
    // them in through `InitProviders`.
    freePoints_->Initialize(providers_);
    QXFreePointsEarning& points = *freePoints_;
    points.EarnPointsByOfferWallEvent.Subscribe(this, &PlatformQuorix::OnEarnPointsByOfferWall);
    points.VideoWillShowEvent.Subscribe(this, &PlatformQuorix::OnVideoWillShow);
    points.VideoWatchedWithSuccessEvent.Subscribe(this, &PlatformQuorix::OnVideoWatchedSuccess);
    points.VideoWatchingCaneceledEvent.Subscribe(this, &PlatformQuorix::OnVideoWatchingCancelled);
    points.FailWhileShowingOfferWallEvent.Subscribe(this, &PlatformQuorix::OnFailWhileShowingOfferWall);
    points.FailWhileWathchingVideoEvent.Subscribe(this, &PlatformQuorix::OnFailWhileWathchingVideo);
    points.FailToGetOfferWallPointsEvent.Subscribe(this, &PlatformQuorix::OnFailToGetOfferWallPoints);
    points.GetOfferWallPointsEvent.Subscribe(this, &PlatformQuorix::OnGetOfferWallPoints);
    points.GetAllOfferWallPointsEvent.Subscribe(this, &PlatformQuorix::OnGetAllOfferWallPoints);
}

void PlatformQuorix::CountThisStart() {
    const int starts = StoredSettings::GetInt(StoredPrefsKeys::QX_NUMBER_OF_STARTS);
    StoredSettings::SetInt(StoredPrefsKeys::QX_NUMBER_OF_STARTS, starts + 1);
    StoredSettings::SetText(StoredPrefsKeys::QXLoadedCampaign, "");

    // Both marks are stored at once but the answers are kept in fields, so they stay true for the
    // whole first run and are false from the next start on.
    firstFirstLaunch_ = TakeFirstTime("QX_FIRST_FIRST");
    firstSession_ = TakeFirstTime("QX_FIRST_SESSION");
    sessionStartTime_ = Time::RealNow();
    // Carries on from the session time stored by earlier runs.
    sessionTime_ = StoredSettings::GetFloat(StoredPrefsKeys::QX_SESSION_TIME);
}

void PlatformQuorix::StoreFirstStartDate() {
    if (!TakeFirstTime("QX_FirstStart")) return;
    QXUtils::StoredPrefsSetDate("QX_FirstStartDate", Calendar::Now());
    // The second date gets its first value here, equal to the first start.
    QXUtils::StoredPrefsSetDate("QX_LastRTADate", Calendar::Now());
}

Ref<Component> PlatformQuorix::CreatePart(std::string objectName, std::string_view className) {
    Object& object = Object::Create(std::move(objectName), Owner());
    const Ref<Component> part = object.Add(className);
    // The class is looked up by name. If none can be added, the object is removed again so that no
    // empty one stays behind, and the caller gets null.
    if (!part) object.DestroyNow();
    return part;
}

void PlatformQuorix::InitNativeListeners() {
    // The native side addresses these objects by name, so renaming one would cut off its messages.
    auto& observer = Object::Create("FBNotificationObserver", Owner()).Add<FBNotificationObserver>();
    observer.LaunchedAfterFBNotifcationEvent.Subscribe(this, &PlatformQuorix::LaunchAfterFBNotif);

    auto& popups = Object::Create("QXNativePopupManager", Owner()).Add<QXPopupManager>();
    popups.NativePopupActionEvent.Subscribe(this, &PlatformQuorix::OnPopupClick);
    // The native prompt has a single field, so the lambda passes on one text.
    popups.NativePromtAcceptEvent.Subscribe(this, [this](const std::string& text) { OnPromptFinished(text); });
    popups.NativePromtCancelEvent.Subscribe(this, &PlatformQuorix::OnPromptCancelled);
}

void PlatformQuorix::StartRemoteConfig() {
    RemoteConfig& config = RemoteConfig::Instance();
    // The download answers in a later frame, so the handlers are in place before its first event.
    config.StartLoadingConfigXml();
    config.GotNewConfigEvent.Subscribe(this, &PlatformQuorix::GotNewRemoteConfig);
    config.TryShowFirstCPEvent.Subscribe(this, &PlatformQuorix::TryShowFirstCP);
    config.WaitForConsentsEvent.Subscribe(this, &PlatformQuorix::WaitForConsents);
    // Each event replaces the whole list; tags from an earlier one are not kept.
    config.BlockProvidersEvent.Subscribe(this, [this](const StringList& tags) { blockedProviders_ = tags; });
    config.RefreshConfigFailEvent.Subscribe(this, &PlatformQuorix::ConfigXmlReadFail);
    config.LoadSequencesEvent.Subscribe(this, &PlatformQuorix::LoadSequences);
    config.AllConfigXmlsInterpretationEvent.Subscribe(this, &PlatformQuorix::AllConfigXmlsInterpretation);
    config.InitDefaultXmlParamsEvent.Subscribe(this, &PlatformQuorix::LoadDefaultNotification);
}

void PlatformQuorix::CreateConsoleIfMissing() {
    constexpr const char* kName = "KVSDKConsole";
    // Switched-off objects are searched too, or a hidden console would get a twin.
    if (!Find::Named(kName, Include::Inactive)) CreatePart(kName, "Console");
}

void PlatformQuorix::PrepareTesterGUI() {
    KVLogger::Info("PrepareTesterGUI");
    Ref<Object> screen = Find::Named("TesterGUI");
    if (!screen) {
        const Ref<Object> original = Templates::Load("Quorix/TesterGUI");
        // Without the template the SDK simply runs without this screen.
        if (!original) return;
        screen = original->Clone();
        screen->SetName("TesterGUI");
    }
    // Whether found in the scene or cloned, the screen ends up below the SDK's object.
    screen->SetParent(Owner());
}

void PlatformQuorix::WaitForConsents() {
    consentManager_->ConsentsReadyEvent.Subscribe(this, &PlatformQuorix::ConsentsReady);
}

void PlatformQuorix::ConsentsReady() {
    // Unsubscribes on the first answer, so that later consent events do not start the listening
    // again.
    consentManager_->ConsentsReadyEvent.Unsubscribe(this, &PlatformQuorix::ConsentsReady);
    providers_->StartListenForConsentsChange();
}

// ---- Readiness: the manager is initialised and a configuration cycle has ended, in either order.

void PlatformQuorix::IsInitialized() {
    // Taken before the flag changes, so that only the call that completes the pair starts the
    // sequence. If the configuration ended first, `SetXmlWasRead` finds the manager not
    // initialised and starts nothing, and this call does. A later configuration cycle finds the
    // SDK ready and starts nothing.
    const bool wasReady = IsQuorixReady();
    KVLogger::Info(fmt::format("IsInitialized: ready={}", wasReady), this);
    isInitialized_ = true;
    if (!wasReady && IsQuorixReady()) StartReadySequence();
}

void PlatformQuorix::SetXmlWasRead() {
    const bool wasReady = IsQuorixReady();
    KVLogger::Info(fmt::format("SetXmlWasRead: ready={}", wasReady), this);
    RemoteConfig::Instance().SetXmlWasRead();
    if (!wasReady && IsQuorixReady()) StartReadySequence();
}

void PlatformQuorix::StartReadySequence() {
    // Without cross-promotion, or when it has already finished starting, there is nothing to wait
    // for. Otherwise readiness is put off until `WaitBeforeCPInit` is called.
    if (!crossPromo_ || crossPromo_->IsAfterInitialization()) return OnQuorixIsReady();
    AfterCrossPromoInit(&PlatformQuorix::WaitBeforeCPInit);
}

void PlatformQuorix::WaitBeforeCPInit() {
    KVLogger::Info("WaitBeforeCPInit - end", LogPriority::Low);
    OnQuorixIsReady();
}

void PlatformQuorix::OnQuorixIsReady() {
    KVLogger::Info(fmt::format("OnQuorixIsReady at game time {}", Time::Now()), this);
    // The order matters: providers are made, then the excluded plug-ins are dealt with, then the
    // free points take up the providers. Handlers of the ready event thus find all this done.
    InitAdProviders();
    ExcludePlugins();
    freePoints_->InitProviders(providers_);

    KVLogger::Info(fmt::format("Quorix is ready {} s after the start", Time::RealNow()), this);
    // Having no handler is only worth a warning; start-up goes on.
    if (!QuorixIsReadyEvent.HasHandlers()) KVLogger::Warning("QuorixIsReadyEvent is NULL!");
    QuorixIsReadyEvent.Raise();
    LoadIconsList();
    QXCameraControler::UpdateCamera();
    // Set after the event, so a handler of it still sees this flag as false although
    // `IsQuorixReady` already answers true.
    isQXReady_ = true;
}

REGISTER(PlatformQuorix, Component) { type.Probe("IsQuorixReady", &PlatformQuorix::IsQuorixReady); }

}  // namespace sdk
