#pragma once

#include "game/audio_performance/performance/device_performance.h"
#include "game/ui/controls/control_commands.h"

// The device's class after start-up: the one the player chose on an earlier run, or one lowered by a check of the
// memory and two measures of the frame rate, in the menu and once a car has loaded. The tests run on the first start
// only, unless the remote configuration asks for them every time.

namespace game {

/// Where the first-run tests stand, stored under "FirstRunFPSCheck".
enum class FirstRunState { FirstRun, FirstRunNotInGame, FirstRunDone };

/// Restores the stored class and stores every change after that. One a run.
class AndroidQualityChangeManager : public Referable {
public:
    static AndroidQualityChangeManager& Instance();

    // Thresholds, set by `Init` and partly by the remote configuration.
    float minFPSToChangeQuality = 35;        ///< In a level: an average below it picks the slow class.
    float minFPSInMenuToSlowQuality = 30;    ///< In the menu: below it the slow class ...
    float minFPSInMenuToMediumQuality = 45;  ///< ... and below this the medium one.
    DevicePerformanceClass slowQualityName = DevicePerformanceClass::Slow;
    DevicePerformanceClass mediumQualityName = DevicePerformanceClass::Medium_Fast;
    int RAM_MemoryToSlowPerformance = 1400;    ///< Megabytes of memory at or below which the device is slow ...
    int RAM_MemoryToMediumPerformance = 2200;  ///< ... and at or below which it is medium.
    bool forceFPSMeasure = false;              ///< Run the tests at every start.

    DevicePerformanceClass currentQuality = DevicePerformanceClass::Fast;
    bool isInitialized = false;
    /// Device performance and the SDK are both ready, and the stored class applies.
    Event<> IsInitializedEvent;

    void Init();

    void DevicePerformanceInitialized();
    void UpdateParameters();
    void InitializeDone();
    void PerformanceClassChangedHandler();

    /// A remote value that is set replaces `startValue`, with 0 when it cannot be read.
    static float ReadFloatParameter(const std::string& parameterName, float startValue);
    static int ReadIntParameter(const std::string& parameterName, int startValue);
    /// Only "TRUE", in any case, is true.
    static bool ReadBoolParameter(const std::string& parameterName, bool valueToChange);

private:
    bool performanceReady_ = false, sdkReady_ = false;
    void CheckDone();
};

/// Measures the frame rate in the menu and in the first level, and lowers the class when it is low.
class FPSQualityChanger : public Component {
public:
    std::string qualityChangeMenuName;  ///< Opened instead of lowering the class after the level's test; empty: lower.
    float frequency = 0.5f;             ///< Seconds of real time between samples.

    float AverageFPS() const { return averageFPS; }
    float MinFPS() const { return minFPS; }
    float MaxFPS() const { return maxFPS; }
    float Fps() const { return frames > 0 ? accum / frames : 0; }

    void SetSlowDevice();
    void SetMediumDevice();
    /// Sets `Fast`; the tests never use it.
    void SetHighDevice();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void Initialize();
    void HandleLoadSceneFinished(const std::string& obj);
    void HandleGameStarted();
    Routine StartMemuTest();
    Routine StartGameTest();
    Routine FPS();
    static Wait WaitForSecondsRealTime(float waitSeconds) { return RealSeconds(waitSeconds); }
    void ResetStatistics();

    bool mesureFPS = true;
    float accum = 0;
    int frames = 0;
    float fps = 0, averageFPS = 0, minFPS = 0, maxFPS = 0;
    int secondsCounter = 0;
    Ref<Object> gameManager_;  ///< The session whose first car the level's test waits for.
};

/// Sets its switch's class when pressed, and shows which class is current.
class QualityChangeButtonCommand : public SwitchButtonCommand {
public:
    DevicePerformanceClass setPerformanceTo = DevicePerformanceClass::Fast;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleInit(SwitchButton& button);
    void Refresh() { changeQualityState(setPerformanceTo); }
    void changeQualityState(DevicePerformanceClass qualityState);
    void HandleButtonStateChange(bool state, SwitchButton& button) override;
    Routine SetPerformanceClassHandler();
    void ReleaseScreen();

    bool initialized = false;
    bool dontChangeQuality = false;
    bool holdsScreen_ = false;  ///< It has dimmed the screen and blocked touches.
    RoutineHandle handler_;
};

}  // namespace game
