#pragma once

#include "platform/canvas/controls.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

namespace game {

/// A tuning panel over the driving scenes for testers: view range, shadows and frame pacing. It wakes once the SDK's
/// tester screen has been opened in this run and stays for the rest of it. The canvas controls call its operations.
class DebugMode : public Component {
public:
    // Kept across scenes for the rest of the run.
    static inline float cameraFarClipPlane = 200;
    static inline bool shadowToogle = true;
    static inline bool showSkidmarks = false;
    static inline int shadowRange = 50;

    Ref<canvas::Slider> slider;        ///< The shadow range.
    Ref<canvas::Slider> cameraSlider;  ///< The view range.
    Ref<Camera> carCamera, interiorCamera;
    Ref<Object> debugCanvas;
    bool showDebug = false;

    void ShadowToogle();
    void ShdowChange();
    void ShadowRange(int range);
    void UpdateSkidmark();
    void ShadowRangeChange();
    void UpdateShadowSlider();
    void SetupCameraView();
    void CameraVievChange();
    void TesterGUIShown();

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnDebugGui() override;
    void SetUpDebugCanvas();

    bool subscribed = false;
};

}  // namespace game
