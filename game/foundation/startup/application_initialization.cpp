/*
 * Starts the game's services in a fixed order and then leaves the loading scene. The first frame
 * subscribes to the SDK's events and starts it; the rest waits for its ready event. HandleSdkReady
 * then restores the offline save, initialises the managers, announces that the game is ready and
 * starts the routine that picks the next scene. A damaged save is reported to analytics but does
 * not stop the start.
 */
#include "game/foundation/startup/application_initialization.h"

#include "game/audio_performance/developer/dev_gui_tools.h"
#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/statistics/statistics_manager.h"
#include "game/input/pads/controller_menu_support.h"
#include "game/races/tutorial/tutorial_manager.h"
#include "game/rewind/multiplayer/async_multiplayer.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/advert_icons.h"
#include "game/sdk_agents/custom_plugin_agent.h"
#include "game/sdk_agents/game_state_agent.h"
#include "game/sdk_agents/social_agent.h"
#include "game/sdk_agents/stats_tracking_controller.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/session/build_version/build_version.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/social/native_data_storage.h"

namespace game {
namespace {

RunLocal<Ref<ApplicationInitialization>> instance;

// Picks the setting's type from the JSON value: 5 is stored as an int, 0.5 as a float, and
// everything else as text.
void RestoreSetting(const std::string& key, const Json& value) {
    if (value.IsWhole()) {
        // The snapshot also holds 64-bit tick counts, which no setting can.
        if (std::in_range<int>(value.AsWhole())) StoredSettings::SetInt(key, value.AsInt());
    } else if (value.IsNumber()) {
        StoredSettings::SetFloat(key, value.AsFloat());
    } else {
        // A JSON string is stored as its bare text, while an array or an object is stored as its
        // JSON dump.
        StoredSettings::SetText(key, value.IsBool() ? ToText(value.AsBool()) : value.TextOr(value.Dump()));
    }
}

}  // namespace

bool RestoreOfflineSave() {
    // The default makes a missing setting look like a stored "null": both mean that there is
    // nothing to restore.
    const std::string text = StoredSettings::GetText("cloudsave", "null");
    if (text == "null") return true;
    Json snapshot = Json::TryParse(text).value_or(Json());
    // Text that does not parse, or is not an object, becomes an empty object, so the loop below
    // writes nothing.
    if (!snapshot.IsObject()) snapshot = Json::Object();
    try {
        sdk::AndroidNativeDataStorageData::OverrideOfflineDictionary(sdk::ParseStoreJson(text));
    } catch (const std::exception&) {
        // The SDK parses the same text by itself and may throw where the parse above did not. Its
        // dictionary is then overridden without data, and the settings are still restored.
        sdk::AndroidNativeDataStorageData::OverrideOfflineDictionary();
    }

    for (const auto& [key, value] : snapshot.AsObject()) {
        // A member without a value has no text: the restore ends there, and what it wrote before stays.
        if (value.IsNull()) return false;
        RestoreSetting(key, value);
    }
    return true;
}

void ApplicationInitialization::InitInstance() {
    if (!*instance) *instance = Find::First<ApplicationInitialization>();
    // Reached only when no loaded scene holds the component, so one placed by hand takes
    // precedence.
    if (!*instance) *instance = Object::Create("ApplicationInitializer").Add<ApplicationInitialization>();
}

ApplicationInitialization& ApplicationInitialization::Instance() {
    InitInstance();
    return **instance;
}

void ApplicationInitialization::OnFirstFrame() {
    Log::Error("ApplicationInitialization !!!Start!!!");
    ActivityViewWrapper::ShowActivityView();
    BuildVersion::Instance()->Init();
    // The component has to outlive the loading scene, because its subscriptions and its routine
    // are used after that.
    Owner().KeepAcrossScenes();
    AdManager::InitStatic();
    sdk::Quorix::RefreshConfigSuccessEvent->Subscribe(this, [] { Refresh->Raise(); });
    sdk::Quorix::QuorixIsReadyEvent->Subscribe(this, &ApplicationInitialization::HandleSdkReady);
    // Comes after both subscriptions, so an event raised during the start still finds its handler.
    sdk::Quorix::StartQuorix();
}

void ApplicationInitialization::HandleSdkReady() {
    // The settings are restored before the managers start, so that what these read is already the
    // restored state.
    if (!RestoreOfflineSave()) {
        Log::Error("RestoreOfflineSave Save Corrupted - Load with clean data");
        ReportCorruptedSave();
    }
    InitializeManagers();
    // Set before the event is raised: a handler that calls WhenInitialized is then served at once,
    // instead of subscribing to an event that is raised just once.
    isInitialized_ = true;
    ActivityViewWrapper::HideActivityView();
    InitializedEvent->Raise();
    StartRoutine(LeaveLoadingScene());
}

void ApplicationInitialization::ReportCorruptedSave() {
    // The SDK can be ready before its analytics networks have started, and these drop what comes before their start:
    // sent at once, the event would reach none of them.
    if (sdk::Quorix::IsFacebookInitialized()) return sdk::Quorix::LogEvent("CorruptedOfflineSave");
    sdk::Quorix::FacebookIsInitializedEvent->SubscribeUnique(this, &ApplicationInitialization::HandleAnalyticsStarted);
}

void ApplicationInitialization::HandleAnalyticsStarted() {
    // Unsubscribing first limits the report to one, even if the event is raised again.
    sdk::Quorix::FacebookIsInitializedEvent->Unsubscribe(this, &ApplicationInitialization::HandleAnalyticsStarted);
    sdk::Quorix::LogEvent("CorruptedOfflineSave");
}

// Later ones use earlier ones.
void ApplicationInitialization::InitializeManagers() {
    KalderSceneManager::Initialize();
    DevicePerformance::Instance().InitPerformance();
    StoreManager::Instance().InitInApps();
    InstalledAppsBase::Instance().InitIDList();
    StatsTrackingController::Instance().Init();
    VideoAdRequest::InitVideoAds();
    AdvertIconManager::Instance().InitIcons();
    CustomPluginAgent::Init();
    AdManager::Init();
    // The developer tools may be absent, in which case they are skipped.
    if (const Ref<DevGUITools> devTools = DevGUITools::Instance()) devTools->Init();
    StatisticsManager::Instance().Init();
    GameStateAgent::Init();
    SocialAgent::Init();
    ControllerMenuSupportAgent::Init();
    YarvoAsyncMultiplayerManager::Init();
}

Routine ApplicationInitialization::LeaveLoadingScene() {
    co_await NextFrame();
    // Handlers of InitializedEvent, or anything else in the frame just waited for, may have
    // changed the scene already. That choice is kept.
    if (!KalderSceneManager::CurrentSceneEquals(KalderSceneManager::LoadingSceneName())) co_return;
    if (TutorialManager::IsDue()) {
        TutorialManager::Initialize();
        // The tutorial takes over from here, so the menu must not be loaded as well.
        co_return;
    }
    KalderSceneManager::LoadSceneStatic(KalderSceneManager::MenuSceneName());
}

REGISTER(ApplicationInitialization, Component) {}

}  // namespace game
