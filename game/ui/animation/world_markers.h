#pragma once

#include "game/cameras/camera_types.h"
#include "platform/engine.h"

namespace game {

/// Keeps a GUI object over a point of the world, as the driving camera that is on sees it.
class TranslatePosition : public Component {
public:
    Ref<Camera> guiCam;       ///< None: the GUI camera.
    Ref<Camera> worldCam;     ///< Follows the kind of view.
    Ref<Object> worldTarget;  ///< Without one it does nothing.
    Vector3 targetOffset;     ///< In the world; one of the next two, by the kind of view.
    Vector3 targetOffsetCabCam;
    Vector3 targetOffsetOutsideCam;
    float guiCamDepthOffset = 0.5f;  ///< How far in front of the GUI camera it stands.
    bool clampToScreen = false;
    bool isPointer = false;  ///< Its picture points down, and is turned towards the edge that holds it.
    bool scaleWithDistance = false;

    void SetWorldCamera(CameraType cameraType);
    /// Where the object belongs. Also turns a pointer.
    Vector3 CalculatePosition();
    /// With `scaleWithDistance`, scales the object by one over the distance to the target.
    void SetScale();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HandleCameraPositionChanged(RelativeCameraPosition, CameraType cameraType) { SetWorldCamera(cameraType); }
    Vector3 ToTarget() const;
};

/// Turns its object as the outside camera's rig is turned, so that a flat sign faces the view.
class RotateAsCamera : public Component {
private:
    void OnFrame() override;
};

}  // namespace game
