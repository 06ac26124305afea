#pragma once

// The two overlays that testers switch on through the remote configuration.

#include <array>

#include "platform/debug_gui/gui_style.h"
#include "platform/engine.h"
#include "platform/render/screen.h"

namespace sdk {

enum class DisplayPositionEnum {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// Reports the fingers, and the mouse, that are lifted inside a part of the screen.
class TouchArea : public Component {
public:
    Event<> AreaTouchUpEvent;
    Rect monitoredArea;  ///< In pixels from the top left.

    void SetAreaToMonitor(float x, float y, float width, float height);
    /// A rectangle of no size keeps the area there is.
    void Initialize(Rect areaToMonitor);
    void Enable() { SetEnabled(true); }
    void Disable() { SetEnabled(false); }

    /// `position` is in pixels from the bottom left, as a touch's is.
    bool IsTouchInArea(Vector2 position) const { return monitoredArea.Contains(GetPosition4GUI(position)); }
    /// The same point in pixels from the top left.
    static Vector2 GetPosition4GUI(Vector2 position);

private:
    void OnFrame() override;
    void OnAreaTouchUp();

    bool initialized_ = false;
    Vector2 position4GUI_;  ///< Where the last finger lifted, from the top left.
};

/// A box of text at one of nine places on the screen. A tap on it resets it.
class Counter : public Component {
public:
    virtual void Reset() = 0;
    bool IsInitialized() const { return isInitialized_; }
    bool IsShown() const { return show; }
    const std::string& DisplayString() const { return displayString; }
    /// The box on the screen, in pixels from the top left.
    Rect BackgroundRect() const { return backgroundRect_; }

protected:
    virtual void UpdateParameters() = 0;
    void OnCreate() override;
    void OnFrame() override;
    /// Runs once.
    virtual void Initialize();
    virtual void Show();
    void Hide();
    void Enable() { Owner().SetActive(true); }
    void Disable() { Owner().SetActive(false); }

    /// Lays the box out again two frames from now, once the screen has settled.
    void RecalculateScreen();
    void RecalculateCounterPosition(DisplayPositionEnum position);
    /// Reads one of the remote position codes; a missing or unknown one gives the default.
    DisplayPositionEnum GetDisplayPosition(const std::string& remoteParameterName);
    bool IsScreenSizeChanged() const { return Screen::Size() != screenSize_; }

    std::string displayString;
    int displayLinesCount = 4;  ///< The box is one line higher than this, for its margins.
    bool show = false;
    DisplayPositionEnum displayPosition = DisplayPositionEnum::BottomLeft;
    DisplayPositionEnum defaultPosition = DisplayPositionEnum::BottomLeft;
    float counterWidthRatio = 0.2f;  ///< Of the screen's width.

private:
    void OnDebugGui() override;
    Routine RecalculateScreenSteps();
    void GetScreenSize();
    void SetCounterScreenPosition(DisplayPositionEnum position);
    void SetCounterStyle();

    bool isInitialized_ = false;
    bool initializing_ = false;  ///< Showing may ask for the set-up that is under way.
    bool recalculatingScreen_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    Vector2 screenSize_;
    Vector2 offset_;  ///< The box's corner as shares of the screen, from the top left.
    Rect backgroundRect_;
    GuiStyle counterStyle_;
    float counterOpacity_ = 0.8f;
    float counterHeightRatio_ = 0;
    float counterPixelHeight_ = 0;
    Color counterColor_{0, 0.5f, 0.5f, 1};
    Ref<TouchArea> touchArea_;
};

/// Measures the frame rate, shown or not. The providers are started at a pace it sets.
class FPSCounter : public Counter {
public:
    static constexpr const char* fpsCounterName = "FPSCounter";

    /// Absent until one has been made.
    static Ref<FPSCounter> Instance();
    /// Makes a counter when there is none.
    static void ShowFPS();
    static void HideFPS();
    static bool IsFpsShown() { return Instance() && Instance()->IsShown(); }
    /// Forgets the lowest rate every `delay` seconds of game time, `times` times; at once when `delay` is 0.
    static void ResetMinimumFPS(float delay, int times);
    /// After the screen's resolution has changed.
    static void RecalculateScreenSize();

    /// Starts the sampling.
    void Initialize(Ref<Object> parent);
    void Reset() override;
    /// Frames a second over the last 40 samples, or since start-up before the first.
    float GetAverageFps() const;

    /// Since the last sample.
    float Fps() const { return timePassed_ > 0 ? frames_ / timePassed_ : 0; }
    float AverageFPS() const { return averageFPS_; }
    /// The lowest and the highest sample since the last reset.
    float MinFPS() const { return minFPS_; }
    float MaxFPS() const { return maxFPS_; }
    /// The lowest of the last 40 samples.
    float GetMinFpsT() const;

private:
    static constexpr int measurePointsCount = 40;
    struct FrameTime {
        int frames = 0;
        float time = 0;
    };

    void OnFrame() override;
    void Initialize() override;
    void UpdateParameters() override;
    void HandleSdkReady();
    void ResetMinFPS(float delay, int times);
    Routine ResetMinFPSLater(float delay, int times);
    Routine KeepSampling();
    void TakeSample();

    bool initializingFps_ = false;
    float refreshFrequency_ = 0.5f;  ///< Real seconds from one sample to the next.
    int frames_ = 0;
    float lastRealTime_ = 0, timePassed_ = 0;
    float currentFps_ = 0, averageFPS_ = 0, minFPS_ = 0, minFPSt_ = 0, maxFPS_ = 0;
    std::array<FrameTime, measurePointsCount> frameTimeTable_{};  ///< A ring of sample instants.
    int frameTimeIndex_ = 0;                                      ///< The newest instant.
    int frameTimesNoted_ = 0;
    std::array<float, measurePointsCount> fpsTable_{};  ///< A ring of sample rates.
    int fpsTableIndex_ = 0;                             ///< The next one to write.
};

/// Shows the device's memory size.
class MemoryCounter : public Counter {
public:
    void Reset() override;

private:
    void OnCreate() override;
    void UpdateParameters() override;
    void Show() override;
    void StartCounter();
    void StopCounter() { StopRoutine(kRefreshRoutine); }
    Routine RefreshCounter();
    void Display();

    static constexpr const char* kRefreshRoutine = "RefreshCounter";
    int physicalMemory_ = 0;  ///< Megabytes.
};

}  // namespace sdk
