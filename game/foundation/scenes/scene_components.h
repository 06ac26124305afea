#pragma once

#include "platform/engine.h"

// Small adjustments that a scene makes for the device it runs on.

namespace platform {
class Camera;
class Sprite;
}  // namespace platform

namespace game {

class ChangeShadersOnTargetPerformance;

/// Halves the frame rate while the game is out of focus, and gives the device's rate back a frame after it returns.
class KalderFocusFix : public Component {
private:
    void OnApplicationFocus(bool focused) override;
    Routine RestoreFrameRate();
};

/// Sets the device's frame rate at the scene's first frame.
class SetFPS : public Component {
private:
    void OnFirstFrame() override;
};

/// Makes a camera draw square, whatever the screen.
class SetCameraViewPort : public Component {
public:
    Ref<Camera> cam;

private:
    void OnFirstFrame() override;
};

/// Scales a sprite along with the screen's shape: `scaleMin` at `aspectMin`, `scaleMax` at `aspectMax`, and beyond
/// them in proportion. Aspects are width and height, as 4 and 3.
class SetSpriteScaleToAspect : public Component {
public:
    Ref<Sprite> sprite;
    Vector2 aspectMin{4, 3};
    Vector2 aspectMax{16, 9};
    float scaleMin = 1;
    float scaleMax = 1;

    float ScaleFor(float aspect) const;

private:
    void OnCreate() override;
};

/// Has the scene's shader switcher take in the materials of a scene as it is entered.
class UpdateShadersOnSceneEnter : public Component {
public:
    Ref<ChangeShadersOnTargetPerformance> changeShadersOnTargetPerformance;

private:
    void OnFirstFrame() override;
};

/// A component that the editor runs while a scene is edited; in the game it does nothing.
template <typename T>
class EditModeBehaviour : public Component {};

/// Marks a model whose triangles the editor checks; in the game it does nothing.
class TriangleChecker : public Component {};

}  // namespace game

namespace Vorsa::Analytics {

/// Stands where an analytics manager was once placed; the SDK's providers carry the events, and it does nothing.
class GAManager : public platform::Component {};

}  // namespace Vorsa::Analytics
