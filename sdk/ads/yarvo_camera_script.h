#pragma once

#include "sdk/facade/quorix_types.h"

namespace platform {
class Camera;
}

namespace sdk {

/// Keeps the SDK's overlay camera ("YarvoCamera") at one world unit a screen pixel, and has the overlays laid out again
/// when that changes.
class YarvoCameraScript : public Component {
public:
    /// Times the size is fitted after the start, one every `kRepeatSeconds`, while the screen settles.
    static constexpr int kStartRepeats = 50;
    static constexpr float kRepeatSeconds = 0.1f;

    /// The one script; absent while there is none.
    static Ref<YarvoCameraScript> Instance();

    /// Fits the size now.
    void RecalculateSizeNow();
    static void RecalculateCameraSizeNow();
    /// Fits it two frame ends from now, once the screen has its new size.
    static void RecalculateCameraSize();

    Ref<Camera> yarvoCamera;

private:
    void OnCreate() override { Initialize(); }
    void Initialize();

    Routine StartUpRepeat();
    Routine RecalculateAfterTwoFrames();
    Routine RepositionIconsAtFrameEnd();
};

}  // namespace sdk
