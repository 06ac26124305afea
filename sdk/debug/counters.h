#pragma once

// The two overlays that testers switch on through the remote configuration.

#include "platform/engine.h"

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

/// Reports the fingers that are lifted inside a part of the screen.
class TouchArea : public Component {
public:
    Event<> AreaTouchUpEvent;
    Rect monitoredArea;  ///< In pixels from the top left.

    /// `position` is in pixels from the bottom left, as a touch's is.
    bool IsTouchInArea(Vector2 position) const;

private:
    void OnFrame() override;
};

/// A box of text at one of nine places on the screen. A tap on it resets it.
class Counter : public Component {
public:
    virtual void Reset() = 0;
    bool IsShown() const { return show_; }
    const std::string& DisplayString() const { return displayString_; }
    /// The box on the screen as it is now, in pixels from the top left.
    Rect BackgroundRect() const;

protected:
    /// The box's width is a share of the screen's.
    Counter(int displayLinesCount, float counterWidthRatio, DisplayPositionEnum defaultPosition)
        : displayLinesCount_(displayLinesCount),
          counterWidthRatio_(counterWidthRatio),
          defaultPosition_(defaultPosition),
          displayPosition_(defaultPosition) {}

    void OnCreate() override;
    virtual void UpdateParameters() = 0;
    /// Places the counter, and shows or hides it, as two remote parameters say.
    void FollowParameters(const std::string& positionKey, std::string_view showKey);
    virtual void Show();
    virtual void Hide();

    std::string displayString_;

private:
    void OnDebugGui() override;
    DisplayPositionEnum GetDisplayPosition(const std::string& remoteParameterName) const;

    int displayLinesCount_;
    float counterWidthRatio_;
    DisplayPositionEnum defaultPosition_, displayPosition_;
    Ref<TouchArea> touchArea_;
    bool show_ = false;
};

/// Measures the frame rate, shown or not.
class FPSCounter : public Counter {
public:
    FPSCounter() : Counter(5, 0.21f, DisplayPositionEnum::BottomRight) {}

    /// Absent until one has been made.
    static Ref<FPSCounter> Instance();
    /// Makes a counter when there is none.
    static void ShowFPS();
    static void HideFPS();
    static bool IsFpsShown() { return Instance() && Instance()->IsShown(); }
    /// Forgets the lowest rate every `delay` seconds of game time, `times` times; at once when `delay` is 0.
    static void ResetMinimumFPS(float delay, int times);

    /// Starts the sampling.
    void Initialize(Ref<Object> parent);
    void Reset() override;

    /// Since the last sample.
    float Fps() const { return timePassed_ > 0 ? frames_ / timePassed_ : 0; }
    /// Over the last 40 samples.
    float AverageFPS() const { return averageFPS_; }
    /// The lowest and the highest sample since the last reset.
    float MinFPS() const { return minFPS_; }
    float MaxFPS() const { return maxFPS_; }

private:
    struct Sample {
        int frame;
        float time;
        float fps;
    };

    void OnCreate() override;
    void OnFrame() override;
    void UpdateParameters() override;
    void HandleSdkReady();
    Routine KeepSampling();
    void TakeSample();
    float GetAverageFps() const;
    Routine ResetMinFPS(float delay, int times);

    float refreshFrequency_ = 0.5f;  ///< Real seconds from one sample to the next.

    std::vector<Sample> samples_;
    int frames_ = 0;
    float lastRealTime_ = 0, timePassed_ = 0;
    float averageFPS_ = 0, minFPS_ = 0, maxFPS_ = 0;
};

/// Shows the device's memory size.
class MemoryCounter : public Counter {
public:
    MemoryCounter() : Counter(1, 0.2f, DisplayPositionEnum::BottomCenter) {}

    void Reset() override { Display(0); }

private:
    void UpdateParameters() override;
    void Show() override;
    void Hide() override;
    void Display(int physicalMemory);
    Routine RefreshCounter();
};

}  // namespace sdk
