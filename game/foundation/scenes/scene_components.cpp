/*
 * Applies per-device adjustments when a scene's components start: frame rate, camera aspect,
 * sprite scale and shaders. Apart from the focus handler, which answers each change of focus, each
 * acts once and does not follow later changes.
 */
#include "game/foundation/scenes/scene_components.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/audio_performance/performance/shader_swaps.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"

namespace game {

void KalderFocusFix::OnApplicationFocus(bool focused) {
    if (focused) {
        StartRoutine(RestoreFrameRate());
    } else {
        // A target of 60 becomes 30.
        Screen::SetTargetFrameRate(DevicePerformance::TargetFramerate() / 2);
    }
}

Routine KalderFocusFix::RestoreFrameRate() {
    co_await NextFrame();
    Screen::SetTargetFrameRate(DevicePerformance::TargetFramerate());
}

void SetFPS::OnFirstFrame() { Screen::SetTargetFrameRate(DevicePerformance::TargetFramerate()); }

void SetCameraViewPort::OnFirstFrame() {
    if (cam) cam->fixedAspect = 1;
}

float SetSpriteScaleToAspect::ScaleFor(float aspect) const {
    const float low = aspectMin.x / aspectMin.y;
    const float high = aspectMax.x / aspectMax.y;
    // Linear and not clamped. For 4:3 to 16:9 and scales 1 to 1.2, an aspect of 1.5 gives 1.075
    // and an aspect of 2 gives 1.3. The two limiting aspects must differ, or the division is by
    // zero.
    return (aspect - low) / (high - low) * (scaleMax - scaleMin) + scaleMin;
}

void SetSpriteScaleToAspect::OnCreate() {
    if (!sprite) return;
    const float scale = ScaleFor(Screen::Aspect());
    Object& object = sprite->Owner();
    // Replaces the width and height scale set in the scene instead of multiplying it; only z is
    // kept.
    object.SetLocalScale(Vector3(scale, scale, object.LocalScale().z));
}

void UpdateShadersOnSceneEnter::OnFirstFrame() {
    if (changeShadersOnTargetPerformance) changeShadersOnTargetPerformance->SceneLoaded();
}

REGISTER(KalderFocusFix, Component) {}
REGISTER(SetFPS, Component) {}
REGISTER(SetCameraViewPort, Component) { FIELDS(cam); }
REGISTER(SetSpriteScaleToAspect, Component) { FIELDS(sprite, aspectMin, aspectMax, scaleMin, scaleMax); }
REGISTER(UpdateShadersOnSceneEnter, Component) { FIELDS(changeShadersOnTargetPerformance); }
REGISTER(TriangleChecker, Component) {}
REGISTER(Vorsa::Analytics::GAManager, Component) {}

}  // namespace game
