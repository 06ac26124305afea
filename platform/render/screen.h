#pragma once

#include "platform/core/event.h"
#include "platform/math/vector.h"

namespace platform {

enum class ScreenOrientation { LandscapeLeft, Portrait };

/// How long the screen may sit untouched before the device dims it: the two special values below.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

/// The surface that the game is shown on, in pixels. 1280 by 720 until the device says otherwise.
class Screen {
public:
    static inline StaticEvent<> Resized;

    static int Width() { return state_->width; }
    static int Height() { return state_->height; }
    static Vector2 Size() { return Vector2(static_cast<float>(Width()), static_cast<float>(Height())); }
    static float Aspect() { return Size().x / Size().y; }
    /// Pixels per inch.
    static float Dpi() { return state_->dpi; }

    /// Follows the shape of the surface, unless rotation is switched off, which holds it in landscape.
    static ScreenOrientation Orientation() {
        return state_->autoRotation && Height() > Width() ? ScreenOrientation::Portrait
                                                          : ScreenOrientation::LandscapeLeft;
    }
    static void SetAutoRotation(bool allowed) { state_->autoRotation = allowed; }

    /// The most frames a second that the window shows. More than 60, or 0 and less, count as 60.
    static int TargetFrameRate() { return state_->frameRate; }
    static void SetTargetFrameRate(int rate) {
        state_->frameRate = rate > 0 ? Min(rate, kMaxFrameRate) : kMaxFrameRate;
    }

    /// 1 holds the window to `TargetFrameRate`; 0 shows each frame as soon as it is drawn.
    static int VSyncCount() { return state_->vSyncCount; }
    static void SetVSyncCount(int count) { state_->vSyncCount = Max(count, 0); }

    /// `SleepTimeout::SystemSetting` unless the game keeps the screen awake with `SleepTimeout::NeverSleep`.
    static int SleepTimeoutValue() { return state_->sleepTimeout; }
    static void SetSleepTimeout(int timeout) { state_->sleepTimeout = timeout; }

    /// For the device. Sizes below 1 count as 1.
    static void Resize(int width, int height);
    static void SetDpi(float dpi) { state_->dpi = dpi; }

private:
    static constexpr int kMaxFrameRate = 60;

    struct State {
        int width = 1280, height = 720;
        float dpi = 160;
        int frameRate = kMaxFrameRate;
        int vSyncCount = 1;
        bool autoRotation = true;
        int sleepTimeout = SleepTimeout::SystemSetting;
    };

    static RunLocal<State> state_;
};

}  // namespace platform
