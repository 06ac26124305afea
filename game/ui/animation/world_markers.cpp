/*
 * Places GUI objects from what the driving cameras see. Each frame the marker's target is
 * projected to the screen by the world camera, adjusted if it lies behind or off the screen, and
 * carried into the GUI camera's space. Camera change events choose the world camera and the target
 * offset together, so the two match the view. The other component copies the rotation of the
 * outside camera's rig.
 */
#include "game/ui/animation/world_markers.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/ui/layout/placement_manager.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace game {
namespace {

/// Nearer than this a marker grows no more, so that its scale stays finite.
constexpr float kNearestDistance = 0.001f;

/// The turn about z that makes a picture which points down point at the edge or corner where a screen point lies.
float AngleToEdge(Vector2 point) {
    // The limits themselves count as outside, because a clamped point lies exactly on 0 or on the
    // screen size.
    const auto side = [](float value, float size) { return value <= 0 ? -1.0f : value >= size ? 1.0f : 0.0f; };
    const Vector2 outwards(side(point.x, Screen::Size().x), side(point.y, Screen::Size().y));
    // The right edge gives (1, 0) and so 90 degrees, the top 180, the bottom 0 and the upper right
    // corner 135. The zero case is split off because atan2(0, -0) would give 180 and turn the
    // picture over.
    return outwards == Vector2::Zero() ? 0 : std::atan2(outwards.x, -outwards.y) * 180 / kPi;
}

}  // namespace

void TranslatePosition::OnFirstFrame() {
    if (!guiCam) guiCam = PlacementManager::Instance().Cam();
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    // The event reports only changes, so the view already in use has to be applied by hand.
    SetWorldCamera(cameras.CurrentCamType());
    cameras.CameraPositionChanged.Subscribe(this, &TranslatePosition::HandleCameraPositionChanged);
}

void TranslatePosition::SetWorldCamera(CameraType cameraType) {
    const CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    // With no car camera, or for another camera type, the previous camera and offset both stay.
    if (cameraType == CameraType::Outside && cameras.CarCamera()) {
        worldCam = cameras.CarCamera()->camera;
        targetOffset = targetOffsetOutsideCam;
    } else if (cameraType == CameraType::Cabin) {
        worldCam = cameras.CabCamera();
        targetOffset = targetOffsetCabCam;
    }
}

void TranslatePosition::OnFrame() {
    if (!worldTarget || !worldCam || !guiCam) return;
    Owner().SetPosition(CalculatePosition());
    SetScale();
}

Vector3 TranslatePosition::ToTarget() const {
    return worldTarget->Position() + targetOffset - worldCam->Owner().Position();
}

Vector3 TranslatePosition::CalculatePosition() {
    Vector3 point = worldCam->WorldToScreenPoint(worldTarget->Position() + targetOffset);
    const Vector3 forward = worldCam->Owner().Forward();
    if (Dot(forward, ToTarget()) < 0) {
        // What lies behind the camera is projected through it to the wrong side.
        point.y = Cross(forward, ToTarget()).x > 0 ? Screen::Size().y : 0;
        point.x = -point.x;
    }
    if (clampToScreen) {
        point.x = Clamp(point.x, 0.0f, Screen::Size().x);
        point.y = Clamp(point.y, 0.0f, Screen::Size().y);
        // Must come after the clamping, which puts a point from off the screen exactly on an edge.
        if (isPointer) Owner().SetLocalEulerAngles({0, 0, AngleToEdge(point.XY())});
    }
    // The projected depth is replaced, so all targets, near or far, land on one plane: with the
    // GUI camera at z -10 and an offset of 0.5, that is z -9.5.
    return guiCam->ScreenToWorldPoint(point).WithZ(guiCam->Owner().Position().z + guiCamDepthOffset);
}

void TranslatePosition::SetScale() {
    // At distance 4 the scale is 0.25. The lower bound on the distance caps it at 1000.
    if (scaleWithDistance) Owner().SetLocalScale(Vector3::One() / Max(ToTarget().Length(), kNearestDistance));
}

void RotateAsCamera::OnFrame() {
    if (const auto rig = CameraSettingsManager::Instance().CarCamera()) Owner().SetRotation(rig->Owner().Rotation());
}

REGISTER(TranslatePosition, Component) {
    FIELDS(guiCam, worldCam, worldTarget, targetOffset, targetOffsetCabCam, targetOffsetOutsideCam, guiCamDepthOffset,
           clampToScreen, isPointer, scaleWithDistance);
}
REGISTER(RotateAsCamera, Component) {}

}  // namespace game
