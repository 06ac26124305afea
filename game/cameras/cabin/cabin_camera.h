#pragma once

#include "game/cameras/settings/vehicle_settings_data.h"
#include "platform/render/camera.h"

namespace game {

/// Any of them may be absent.
struct MirrorCameras {
    Ref<Camera> leftMirror;
    Ref<Camera> rightMirror;
    Ref<Camera> middleMirror;
};

/// On the renderer that shows a mirror's picture, below the mirror's camera. Each mirror draws the street once more,
/// so its camera rests while the driver does not see the glass.
class MirrorGlass : public Component {
private:
    void OnAfterFrame() override;
};

/// The rig of the cabin view. It rides in each vehicle that is loaded, and steps out before that is destroyed.
class CabinCamera : public Component {
public:
    Ref<Object> cabCam;  ///< Carries the driver's camera.
    MirrorCameras mirrorCameras;
    float angleX = 0;  ///< The pitch and the yaw, in degrees, that the driver's head turns to.
    float angleY = 0;
    float angleSpeed = 3;  ///< Per second.

    /// Does nothing without a vehicle.
    void PlaceCabinCamera(const CarCameraSettings& cameraPlacement);

private:
    void OnCreate() override;
    void OnFrame() override;
    /// Takes it off the vehicle, which is about to be destroyed, to the top of its scene.
    void Detach() { Owner().SetParent(nullptr); }
};

}  // namespace game
