/*
 * Seats the driver's camera and the mirrors in the current vehicle and turns the driver's head.
 * Each vehicle load hangs the rig below the vehicle and lays out its parts from that vehicle's
 * settings; the end, restart or change of a level takes it off again. In between, each frame eases
 * the camera towards `angleX` and `angleY`, which a drag can change from outside.
 */
#include "game/cameras/cabin/cabin_camera.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/utils/util.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

void Place(Object& object, const TransformValue& placement) {
    object.SetLocalPosition(placement.Position());
    object.SetLocalEulerAngles(placement.Rotation());
}

void EnableMirror(const Ref<Camera>& mirror, bool isUsed) {
    mirror->SetEnabled(isUsed);
    // The glass hangs below its camera.
    for (const Ref<Object>& child : mirror->Owner().Children()) child->SetActive(isUsed);
}

void PlaceMirror(const Ref<Camera>& mirror, bool isUsed, const TransformValue& placement) {
    if (!mirror) return;
    EnableMirror(mirror, isUsed);
    if (isUsed) Place(mirror->Owner(), placement);
}

// Reflects a placement in the plane x = 0: the offset changes side, yaw and roll change sign and
// pitch stays. Position (0.9, 1, 0.5) with rotation (5, 20, 0) becomes (-0.9, 1, 0.5) with (5,
// -20, 0).
TransformValue OnOtherSide(TransformValue placement) {
    placement.SetPosition(placement.Position() * Vector3(-1, 1, 1));
    placement.SetRotation(placement.Rotation() * Vector3(1, -1, -1));
    return placement;
}

}  // namespace

void MirrorGlass::OnAfterFrame() { Owner().GetInParents<Camera>()->SetEnabled(Owner().Get<Renderer>()->IsVisible()); }

void CabinCamera::OnCreate() {
    CameraSettingsManager::Instance().RegisterCabinCam(cabCam->Get<Camera>());
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, [this] {
            PlaceCabinCamera(VehicleSettingsManager::Instance().CurrentVehicleSettings().cameraSettings);
        });
        // As a child of the vehicle the rig would be destroyed with it, so it must leave on each
        // of these events.
        session.GameFinished.Subscribe(this, &CabinCamera::Detach);
        session.GameRestart.Subscribe(this, &CabinCamera::Detach);
        session.LevelPreload.Subscribe(this, &CabinCamera::Detach);
    });
}

void CabinCamera::PlaceCabinCamera(const CarCameraSettings& cameraPlacement) {
    const Ref<Vehicle> vehicle = GameManager::Instance()->GetVehicle();
    if (!vehicle) return;
    Owner().SetParent(vehicle->Owner());
    Util::ResetTransform(Owner());

    const CabCameraPlacement& placement = cameraPlacement.cabCameraPlacement;
    Place(*cabCam, placement.cabSensorOffset);
    // Starting from the placement's own angles keeps the head still until a drag changes them. A
    // roll is not kept, since `OnFrame` turns towards a roll of 0.
    angleX = placement.cabSensorOffset.Rotation().x;
    angleY = placement.cabSensorOffset.Rotation().y;

    const bool useMirrors = cameraPlacement.useMirrors;
    PlaceMirror(mirrorCameras.rightMirror, useMirrors, placement.mirrorPlacement);
    PlaceMirror(mirrorCameras.leftMirror, useMirrors, OnOtherSide(placement.mirrorPlacement));
    // The middle one takes its place even while it is not used.
    if (const Ref<Camera>& middle = mirrorCameras.middleMirror) {
        EnableMirror(middle, useMirrors && cameraPlacement.useMiddleMirror);
        Place(middle->Owner(), placement.mirrorPlacementMiddle);
    }
}

void CabinCamera::OnFrame() {
    const Quaternion goal = Quaternion::Euler(angleX, angleY, 0);
    // Covers a share of the remaining turn each frame: a speed of 3 at 60 frames a second gives
    // 0.05.
    cabCam->SetLocalRotation(Lerp(cabCam->LocalRotation(), goal, Time::Delta() * angleSpeed));
}

REGISTER(MirrorCameras) { FIELDS(leftMirror, rightMirror, middleMirror); }
REGISTER(MirrorGlass, Component) {}
REGISTER(CabinCamera, Component) { FIELDS(cabCam, mirrorCameras, angleX, angleY, angleSpeed); }

}  // namespace game
