/*
 * Picks a performance class for the device, remembers it, and lets the player change it. The
 * manager waits for both DevicePerformance and the SDK, in either order, then restores the stored
 * class and saves later changes. Only then does FPSQualityChanger start: it judges the device by
 * memory, then by frame rate in the menu and after a vehicle loads, with a stored FirstRunState
 * carrying its progress over to the next launch. The buttons set the class through the same
 * DevicePerformance singleton, after dimming the screen.
 */
#include "game/audio_performance/quality/quality_change.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

// Both keys outlive a run. Under a new name the old values would not be found, and the reads would
// fall back to -1 and 0.
constexpr const char* kQualitySelected = "QualitySelected";
constexpr const char* kFirstRunFPSCheck = "FirstRunFPSCheck";
// Real seconds. The delays let loading hitches pass before a test of one second.
constexpr float kMenuTestDelay = 2, kGameTestDelay = 2, kTestLength = 1;
constexpr float kButtonDimming = 0.2f;  ///< Seconds that the screen stays dimmed on each side of a change of class.

FirstRunState StoredFirstRunState() { return static_cast<FirstRunState>(StoredSettings::GetInt(kFirstRunFPSCheck, 0)); }
// Saved as a plain number, so the enum's values must keep their meaning from one release to the
// next.
void Store(FirstRunState state) { StoredSettings::SetInt(kFirstRunFPSCheck, static_cast<int>(state)); }
DevicePerformanceClass CurrentClass() { return DevicePerformance::Instance().PerformanceClass(); }
void SetClass(DevicePerformanceClass performanceClass) {
    DevicePerformance::Instance().SetPerformanceClass(performanceClass);
}

}  // namespace

// ---- The manager

AndroidQualityChangeManager& AndroidQualityChangeManager::Instance() {
    static RunLocal<AndroidQualityChangeManager> instance;
    return *instance;
}

void AndroidQualityChangeManager::Init() {
    // These defaults have to be in place before UpdateParameters, which passes them on as the
    // values to keep when a remote parameter is empty.
    minFPSToChangeQuality = 35;
    minFPSInMenuToSlowQuality = 30;
    minFPSInMenuToMediumQuality = 45;
    slowQualityName = DevicePerformanceClass::Slow;
    mediumQualityName = DevicePerformanceClass::Medium_Fast;
    RAM_MemoryToSlowPerformance = 1400;
    RAM_MemoryToMediumPerformance = 2200;
    forceFPSMeasure = false;
    // Cleared before the two steps below, as both may complete inside this very call and finish
    // the initialization.
    isInitialized = performanceReady_ = sdkReady_ = false;
    DevicePerformance& performance = DevicePerformance::Instance();
    if (performance.IsInitialized()) {
        DevicePerformanceInitialized();
    } else {
        performance.PerformanceInitialized.Subscribe(this, &AndroidQualityChangeManager::DevicePerformanceInitialized);
    }
    if (sdk::Quorix::IsQuorixReady()) {
        UpdateParameters();
    } else {
        sdk::Quorix::QuorixIsReadyEvent->Subscribe(this, &AndroidQualityChangeManager::UpdateParameters);
    }
}

void AndroidQualityChangeManager::DevicePerformanceInitialized() {
    DevicePerformance::Instance().PerformanceInitialized.Unsubscribe(
        this, &AndroidQualityChangeManager::DevicePerformanceInitialized);
    const int stored = StoredSettings::GetInt(kQualitySelected, -1);
    currentQuality = static_cast<DevicePerformanceClass>(stored);
    // -1 means that nothing is stored yet. The first choice is only between Slow and Fast; the
    // medium class can come later from the memory check or the menu test.
    if (stored == -1) {
        currentQuality = DevicePerformance::Instance().ClassSlowerEqual(DevicePerformanceClass::Slow)
                             ? DevicePerformanceClass::Slow
                             : DevicePerformanceClass::Fast;
        StoredSettings::SetInt(kQualitySelected, static_cast<int>(currentQuality));
    }
    performanceReady_ = true;
    CheckDone();
}

void AndroidQualityChangeManager::UpdateParameters() {
    sdk::Quorix::QuorixIsReadyEvent->Unsubscribe(this, &AndroidQualityChangeManager::UpdateParameters);
    minFPSToChangeQuality = ReadFloatParameter("MIN_FPS_TO_CHANGE_QUALITY", minFPSToChangeQuality);
    RAM_MemoryToSlowPerformance = ReadIntParameter("RAM_MEMORY_TO_SLOW_PERFORMANCE", RAM_MemoryToSlowPerformance);
    RAM_MemoryToMediumPerformance = ReadIntParameter("RAM_MEMORY_TO_MEDIUM_PERFORMANCE", RAM_MemoryToMediumPerformance);
    forceFPSMeasure = ReadBoolParameter("FORCE_FPS_MEASURE", forceFPSMeasure);
    sdkReady_ = true;
    CheckDone();
}

// Both steps end here, and the one that finishes last gets through. isInitialized keeps
// InitializeDone from running twice and subscribing twice.
void AndroidQualityChangeManager::CheckDone() {
    if (!performanceReady_ || !sdkReady_ || isInitialized) return;
    isInitialized = true;
    InitializeDone();
}

void AndroidQualityChangeManager::InitializeDone() {
    // The stored class is applied before the subscription, so restoring it does not come back as a
    // change to be saved. The event is raised last, when listeners can rely on the class.
    if (currentQuality != CurrentClass()) SetClass(currentQuality);
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(
        this, &AndroidQualityChangeManager::PerformanceClassChangedHandler);
    IsInitializedEvent.Raise();
}

// Saves a change whoever made it, be it a test or a button.
void AndroidQualityChangeManager::PerformanceClassChangedHandler() {
    currentQuality = CurrentClass();
    StoredSettings::SetInt(kQualitySelected, static_cast<int>(currentQuality));
}

float AndroidQualityChangeManager::ReadFloatParameter(const std::string& parameterName, float startValue) {
    const std::string text = sdk::Quorix::GetRemoteParameter(parameterName);
    // Empty text keeps startValue, but text that is no number gives 0. As minFPSToChangeQuality, 0
    // means that the game test never lowers the class, since no average is below it.
    return text.empty() ? startValue : TryParseFloat(Trim(text)).value_or(0);
}

int AndroidQualityChangeManager::ReadIntParameter(const std::string& parameterName, int startValue) {
    const std::string text = sdk::Quorix::GetRemoteParameter(parameterName);
    // As with the floats, unreadable text gives 0. For the memory limits that turns the check off,
    // because Initialize compares only sizes above 0.
    return text.empty() ? startValue : TryParseInt(Trim(text)).value_or(0);
}

bool AndroidQualityChangeManager::ReadBoolParameter(const std::string& parameterName, bool valueToChange) {
    const std::string text = sdk::Quorix::GetRemoteParameter(parameterName);
    // Only the word "true", in upper or lower case, switches it on; "1" counts as false.
    return text.empty() ? valueToChange : ToUpper(text) == "TRUE";
}

// ---- The tests

void FPSQualityChanger::OnCreate() {
    AndroidQualityChangeManager& manager = AndroidQualityChangeManager::Instance();
    manager.Init();
    // Init may already have raised IsInitializedEvent before returning, and a subscription made
    // now would miss it; hence the direct call.
    if (manager.isInitialized) {
        Initialize();
    } else {
        manager.IsInitializedEvent.Subscribe(this, &FPSQualityChanger::Initialize);
    }
}

void FPSQualityChanger::OnDestroy() {
    // An orderly quit during the tests lets them run again next time, rather than count as a device that died.
    if (StoredFirstRunState() != FirstRunState::FirstRunDone) Store(FirstRunState::FirstRun);
}

void FPSQualityChanger::Initialize() {
    AndroidQualityChangeManager& manager = AndroidQualityChangeManager::Instance();
    manager.IsInitializedEvent.Unsubscribe(this, &FPSQualityChanger::Initialize);
    const FirstRunState state = StoredFirstRunState();
    if (state == FirstRunState::FirstRunNotInGame) {
        // The last run began a test and never ended it: take the device to be too slow for them.
        SetSlowDevice();
        return Store(FirstRunState::FirstRunDone);
    }
    if (state == FirstRunState::FirstRun) {
        const int memory = Device::Facts().memoryMb;
        // With the default limits, 1400 MB or less is slow and 1401 to 2200 MB is medium, so 2000
        // MB gives medium. A size of 0 or less is taken as unknown and decides nothing.
        if (memory > 0 && memory <= manager.RAM_MemoryToSlowPerformance) {
            SetSlowDevice();
        } else if (memory > 0 && memory <= manager.RAM_MemoryToMediumPerformance) {
            SetMediumDevice();
        }
    }
    if (!manager.forceFPSMeasure && state != FirstRunState::FirstRun) return;
    // A device that its memory has made slow arms no test, and so is measured, and made slow, on every start.
    if (DevicePerformance::Instance().ClassSlowerEqual(manager.slowQualityName)) return;
    // Written before any test begins. If the process dies before the game test ends, this mark is
    // what the next launch finds, and it then settles on the slow class.
    Store(FirstRunState::FirstRunNotInGame);
    KalderSceneManager::LoadSceneFinished->Subscribe(this, &FPSQualityChanger::HandleLoadSceneFinished);
}

void FPSQualityChanger::HandleLoadSceneFinished(const std::string& obj) {
    // The menu comes with its garage, and the pair goes by the garage's name.
    if (KalderSceneManager::SceneEquals(obj, KalderSceneManager::MenuSceneName())) StartRoutine(StartMemuTest());
    // Once a GameManager exists, the scene events are no longer needed and the vehicle's loading
    // starts the second test. Until then the subscription stays, and each load of the menu starts
    // a menu test.
    if (const Ref<GameManager> session = GameManager::Instance()) {
        KalderSceneManager::LoadSceneFinished->Unsubscribe(this, &FPSQualityChanger::HandleLoadSceneFinished);
        session->VehicleLoaded.Subscribe(this, &FPSQualityChanger::HandleGameStarted);
    }
}

void FPSQualityChanger::HandleGameStarted() {
    StartRoutine(StartGameTest());
    if (const Ref<GameManager> session = GameManager::Instance())
        session->VehicleLoaded.Unsubscribe(this, &FPSQualityChanger::HandleGameStarted);
}

Routine FPSQualityChanger::StartMemuTest() {
    const AndroidQualityChangeManager& manager = AndroidQualityChangeManager::Instance();
    co_await WaitForSecondsRealTime(kMenuTestDelay);
    // Must be true before FPS() starts, because its loop ends as soon as it sees false.
    mesureFPS = true;
    StartRoutine(FPS());
    co_await WaitForSecondsRealTime(kTestLength);
    mesureFPS = false;
    // With the limits of 30 and 45, an average of 28 gives slow, 40 gives medium, and 45 or more
    // leaves the class alone.
    if (averageFPS < manager.minFPSInMenuToSlowQuality) {
        SetSlowDevice();
    } else if (averageFPS < manager.minFPSInMenuToMediumQuality) {
        SetMediumDevice();
    }
    // Clears the menu's figures so that they do not weigh on the game test's average.
    ResetStatistics();
}

Routine FPSQualityChanger::StartGameTest() {
    const AndroidQualityChangeManager& manager = AndroidQualityChangeManager::Instance();
    // Unlike in the menu test, counting begins before the delay, so the first sample that FPS()
    // takes includes the frames of those two seconds.
    mesureFPS = true;
    co_await WaitForSecondsRealTime(kGameTestDelay);
    StartRoutine(FPS());
    co_await WaitForSecondsRealTime(kTestLength);
    mesureFPS = false;
    if (CurrentClass() != DevicePerformanceClass::None) {
        if (averageFPS < manager.minFPSToChangeQuality && CurrentClass() != manager.slowQualityName) {
            // With a menu configured the decision is left to it; otherwise the class drops to slow
            // at once.
            if (!qualityChangeMenuName.empty()) {
                MenuManager::Instance().OpenMenu(qualityChangeMenuName, true);
            } else {
                SetSlowDevice();
            }
        }
        ResetStatistics();
    }
    // Reached whatever the outcome, even for the class None. It replaces the mark that would make
    // the next launch take the device for a slow one.
    Store(FirstRunState::FirstRunDone);
}

void FPSQualityChanger::OnFrame() {
    if (!mesureFPS || Time::RealDelta() <= 0) return;
    // Sums the rate of single frames: frames of 20 ms and 40 ms add 50 and 25, which FPS()
    // averages to 37.5.
    accum += 1 / Time::RealDelta();
    ++frames;
}

Routine FPSQualityChanger::FPS() {
    for (;;) {
        if (!mesureFPS) co_return;
        if (frames > 0) {
            fps = accum / frames;
            accum = 0;
            frames = 0;
            const int n = secondsCounter;
            // A running mean in which each sample weighs the same: after two samples averaging 45,
            // one of 30 gives (30 + 45 * 2) / 3 = 40. secondsCounter counts samples, which are
            // seconds only if frequency is 1.
            averageFPS = (fps + averageFPS * n) / (n + 1);
            secondsCounter = n + 1;
            // 0 stands for no minimum yet; without that test the first sample could never replace
            // it.
            if (fps < minFPS || minFPS == 0) minFPS = fps;
            if (fps > maxFPS) maxFPS = fps;
        }
        // Both branches suspend. Without a positive frequency a sample is taken each frame, and a
        // loop that did not wait would never return control.
        if (frequency > 0) {
            co_await WaitForSecondsRealTime(frequency);
        } else {
            co_await NextFrame();
        }
    }
}

void FPSQualityChanger::ResetStatistics() {
    accum = fps = averageFPS = minFPS = maxFPS = 0;
    frames = secondsCounter = 0;
}

void FPSQualityChanger::SetSlowDevice() {
    Log::Error("++++++++++++++++++++++++++++++++++ SetSlowDevice ++++++++++++++++++++++++++ ");
    SetClass(AndroidQualityChangeManager::Instance().slowQualityName);
}

void FPSQualityChanger::SetMediumDevice() {
    Log::Error("++++++++++++++++++++++++++++++++++ SetMediumDevice ++++++++++++++++++++++++++ ");
    SetClass(AndroidQualityChangeManager::Instance().mediumQualityName);
}

void FPSQualityChanger::SetHighDevice() { SetClass(DevicePerformanceClass::Fast); }

// ---- The buttons

void QualityChangeButtonCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this, &QualityChangeButtonCommand::Refresh);
    button->Init.Subscribe(this, &QualityChangeButtonCommand::HandleInit);
}

void QualityChangeButtonCommand::HandleInit(SwitchButton& switchButton) {
    switchButton.Init.Unsubscribe(this, &QualityChangeButtonCommand::HandleInit);
    Refresh();
    // Set after Refresh, so that a state change caused by this first refresh is not taken for a
    // press.
    initialized = true;
}

void QualityChangeButtonCommand::changeQualityState(DevicePerformanceClass qualityState) {
    if (qualityState == CurrentClass()) {
        // SetState may lead back into HandleButtonStateChange, and the flag marks the change as
        // made by code. It is cleared again below in case the handler was not called.
        dontChangeQuality = true;
        button->defaultState = true;
        button->SetState(true);
        dontChangeQuality = false;
    } else {
        button->defaultState = false;
    }
}

void QualityChangeButtonCommand::HandleButtonStateChange(bool, SwitchButton&) {
    if (!initialized) return;
    if (dontChangeQuality) {
        dontChangeQuality = false;
        return;
    }
    if (setPerformanceTo != CurrentClass()) {
        // A second press replaces a switch still in progress, so only the latest routine sets the
        // class.
        handler_.Stop();
        handler_ = StartRoutine(SetPerformanceClassHandler());
    }
}

Routine QualityChangeButtonCommand::SetPerformanceClassHandler() {
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) {
        // A routine restarted in mid-switch finds holdsScreen_ already true and does not dim
        // again, which keeps one EnableDimm to one DisableDimm.
        if (!holdsScreen_) dimmer->EnableDimm(true, DimmLayer::Everything);
        holdsScreen_ = true;
    }
    // Gives the dimming time to take hold before the class changes, which may be visible or cause
    // a hitch.
    co_await RealSeconds(kButtonDimming);
    SetClass(setPerformanceTo);
    ReleaseScreen();
    co_await RealSeconds(kButtonDimming);
}

void QualityChangeButtonCommand::ReleaseScreen() {
    // Reads and clears the flag in one step, so the routine and OnDestroy can both call this and
    // the screen is given back only once.
    if (!std::exchange(holdsScreen_, false)) return;
    if (const Ref<DimmManager> dimmer = DimmManager::Instance()) dimmer->DisableDimm(true, DimmLayer::Everything);
}

void QualityChangeButtonCommand::OnDestroy() {
    // Whatever it is waiting for, the screen it dimmed is given back.
    handler_.Stop();
    ReleaseScreen();
}

REGISTER_ENUM(FirstRunState, FirstRun, FirstRunNotInGame, FirstRunDone);
REGISTER(FPSQualityChanger, Component) { FIELDS(qualityChangeMenuName, frequency); }
REGISTER(QualityChangeButtonCommand, SwitchButtonCommand) { FIELDS(setPerformanceTo); }

}  // namespace game
