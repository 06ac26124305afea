/*
 * Turns drags on the surface into camera movement. A touch joins `touches_` when its drag begins,
 * is followed there while it moves and leaves when it ends or is cancelled. The first two in that
 * list pinch, which changes the outside camera's distance; other movement turns the driver's head
 * in the cabin view and the orbit otherwise. The head gets a goal that the cabin camera eases to,
 * whereas the orbit angles change directly.
 */
#include "game/cameras/camera_free_move.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/input/player_input.h"
#include "platform/sprites/sprite_plane.h"

namespace game {
namespace {

constexpr float kPixelsPerOrbitDegree = 3;
constexpr float kPixelsPerPanDegree = 10;
constexpr float kSquarePixelsPerMetre = 100;

}  // namespace

Ref<CameraFreeMove> CameraFreeMove::Instance() { return SceneSingleton<CameraFreeMove>(); }

void CameraFreeMove::OnFirstFrame() {
    TouchSurface::OnFirstFrame();
    if (!carCamera) carCamera = CameraSettingsManager::Instance().CarCamera();
    if (!cabinCamera) cabinCamera = Find::First<CabinCamera>();
}

void CameraFreeMove::HandleColliderBeginMove(ObserverTouch& touch) {
    TouchSurface::HandleColliderBeginMove(touch);
    touches_.push_back({&touch, touch.position});
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    // A flying level brings a rig of its own, which puts the one found at the start aside.
    if (const Ref<CarCameras> live = cameras.CarCamera(); live && !(carCamera && carCamera->Owner().IsActive())) {
        carCamera = live;
    }
    // Free keeps a drag from being undone, because the automatic switch between front and back
    // acts on those two positions alone. The bonnet view stays as it is.
    if (cameras.CurrentCameraPosition() != RelativeCameraPosition::Bonnet) {
        cameras.SetCameraPosition(RelativeCameraPosition::Free);
    }
    // A new pair needs its own starting spread, or its first step would be measured from the last
    // pinch.
    if (touches_.size() == 2) lastSqrMagnitude_ = SquaredSpread();
}

void CameraFreeMove::HandleColliderMoving(ObserverTouch& touch) {
    if (const auto finger = std::ranges::find(touches_, &touch, &Finger::touch); finger != touches_.end()) {
        finger->position = touch.position;
        // A third finger does not pinch but goes on below and turns the camera.
        if (touches_.size() >= 2 && finger - touches_.begin() < 2) return Pinch();
    }

    const Vector2 step = StepOf(touch);
    if (cabinCamera && CameraSettingsManager::Instance().CurrentCamType() == CameraType::Cabin) {
        cabinCamera->angleY = Clamp(cabinCamera->angleY + step.x / kPixelsPerPanDegree, cabinPanYMin, cabinPanYMax);
        cabinCamera->angleX = Clamp(cabinCamera->angleX + step.y / kPixelsPerPanDegree, cabinPanXMin, cabinPanXMax);
    } else {
        carCamera->yawAngle += step.x / kPixelsPerOrbitDegree;
        carCamera->pitchAngle += step.y / kPixelsPerOrbitDegree;
    }
    TouchSurface::HandleColliderMoving(touch);
}

// Limits each step, so a jump of 80 pixels counts as 30: 10 degrees of orbit or 3 of the head.
// With reversed steering the sideways part changes sign to match the mirrored picture.
Vector2 CameraFreeMove::StepOf(const ObserverTouch& touch) const {
    const Vector2 pixels = touch.deltaWorldPosition * kPixelsPerUnit;
    const float limit = maxCameraRotationIncrease;
    const float side = PlayerInput::Instance().ReverseSteering() ? -1 : 1;
    return {side * Clamp(pixels.x, -limit, limit), -Clamp(pixels.y, -limit, limit)};
}

// Closing the fingers moves the camera away. From 100 to 90 apart the squares fall by 1900, which
// asks for 19 m more, held within the camera's limits; a frame of 1/60 s then covers 0.8 / 60 of
// that, about 0.25 m.
void CameraFreeMove::Pinch() {
    CarCameras& camera = *carCamera;
    const float spread = SquaredSpread();
    const float change = (std::exchange(lastSqrMagnitude_, spread) - spread) / kSquarePixelsPerMetre;
    const float goal = Clamp(camera.distance + change, camera.distanceMin, camera.distanceMax);
    camera.distance = Lerp(camera.distance, goal, Time::Delta() * distanceChangeSpeed);
    camera.OnDistanceChanged(false);
}

void CameraFreeMove::HandleColliderEndMove(ObserverTouch& touch) {
    TouchSurface::HandleColliderEndMove(touch);
    if (cabinCamera) {
        const CarCameraSettings& settings = VehicleSettingsManager::Instance().CurrentVehicleSettings().cameraSettings;
        const Vector3 rest = settings.cabCameraPlacement.cabSensorOffset.Rotation();
        // The head goes back to the vehicle's resting angles as soon as any finger lets go.
        cabinCamera->angleX = rest.x;
        cabinCamera->angleY = rest.y;
    }
    std::erase_if(touches_, [&touch](const Finger& finger) { return finger.touch == &touch; });
    OnCameraMoved();
}

void CameraFreeMove::HandleColliderTouchCancel(ObserverTouch& touch) {
    TouchSurface::HandleColliderTouchCancel(touch);
    // Ends the drag like a release, so the finger leaves `touches_` and cannot turn a later single
    // touch into a pinch.
    HandleColliderEndMove(touch);
}

REGISTER(CameraFreeMove, TouchSurface) { FIELDS(carCamera, cabinCamera, maxCameraRotationIncrease); }

}  // namespace game
