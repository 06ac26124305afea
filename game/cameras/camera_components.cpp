/*
 * Moves, turns and flips cameras and the things that face them. The camera settings manager holds
 * the current view: one component changes it by the vehicle's motion, another reads it to turn its
 * object. The mirrored view joins a button, the components beside the cameras and the player
 * input, whose reversed steering is the state that outlives a scene.
 */
#include "game/cameras/camera_components.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/screen.h"

namespace game {
namespace {

constexpr float kAlignedAngle = 3;
constexpr float kSlowDeviceFarClip = 1200;

/// The orbit rig rather than its camera, which shakes.
Ref<Object> ActiveViewpoint() {
    const CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    if (cameras.CurrentCamType() == CameraType::Cabin && cameras.CabCamera()) return cameras.CabCamera()->Owner();
    return cameras.CarCamera() ? Ref<Object>(cameras.CarCamera()->Owner()) : nullptr;
}

}  // namespace

void VehicleAutomaticCamera::OnCreate() { vehicle_ = Owner().Get<Vehicle>(); }

void VehicleAutomaticCamera::OnFrame() {
    using enum RelativeCameraPosition;
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    if (!vehicle_ || cameras.CurrentCamType() != CameraType::Outside) return;
    const RelativeCameraPosition position = cameras.CurrentCameraPosition();
    // Speeds from -1.1 to 1.1 change nothing, so a vehicle that rocks about a standstill does not
    // flip the view. `position` is read once, so a frame makes one switch at most.
    if (position == Front && vehicle_->DrivingDirection() > switchBuffer) cameras.SetOutsideCameraPosition(Back);
    if (position == Back && vehicle_->DrivingDirection() < -switchBuffer) cameras.SetOutsideCameraPosition(Front);
}

void SmartRotateToCamera::OnCreate() {
    CameraSettingsManager::Instance().CameraPositionChanged.Subscribe(this, &SmartRotateToCamera::Snap);
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.LevelLoaded.Subscribe(this, &SmartRotateToCamera::Snap); });
}

void SmartRotateToCamera::Snap() {
    if (const Ref<Object> viewpoint = ActiveViewpoint()) Owner().SetRotation(viewpoint->Rotation());
}

void SmartRotateToCamera::OnFrame() {
    const Ref<Object> viewpoint = ActiveViewpoint();
    if (!viewpoint) return;
    const float angle = Angle(Owner().Forward(), viewpoint->Forward());
    if (isRotating_) {
        Owner().SetRotation(Lerp(Owner().Rotation(), viewpoint->Rotation(), Time::RealDelta() * rotationDampening));
        // Turning starts above 20 degrees but goes on until the angle is below 3 and fell by less
        // than 3 since the last frame. A drop from 7 to 2 is 5, so one more frame follows; 2.5 to
        // 2 ends it.
        isRotating_ = angle >= kAlignedAngle || lastAngle_ - angle >= kAlignedAngle;
    } else {
        isRotating_ = angle > startRotationAngle;
    }
    lastAngle_ = angle;
}

void InvertCamera::OnEnable() {
    // Later enablings must not flip again, as that would undo a flip already in place.
    if (std::exchange(enabledBefore_, true)) return;
    camera_ = Owner().Get<Camera>();
    // The steering stays reversed from one level to the next, but the cameras come new with each scene: one that joins
    // a mirrored view starts mirrored, so that the picture and the steering agree.
    if (PlayerInput::Instance().ReverseSteering()) Invert();
}

void InvertCamera::Invert() {
    if (!camera_) return;
    invert = !invert;
    camera_->mirrored = !camera_->mirrored;
}

void InverseCameraCommand::OnCreate() {
    ButtonCommand::OnCreate();
    camerasToInvert_ = Find::All<InvertCamera>(Include::Inactive);
    if (camerasToInvert_.empty()) Log::Error("Any Camera don't have InvertCamera script");
}

void InverseCameraCommand::HandlePressed(Button&) {
    for (const Ref<InvertCamera>& camera : camerasToInvert_) {
        // A camera found inactive and not enabled yet ignores this call; it takes up the
        // steering's state when it is first enabled.
        if (camera) camera->Invert();
    }
    // Listeners still see the old steering here, as it is reversed after the event.
    OnInvert->Raise();
    PlayerInput::Instance().SetReverseSteering(!PlayerInput::Instance().ReverseSteering());
}

void CameraSmoothFollow::OnPhysicsStep() {
    if (!target) return;
    // By default 6 m above and 6 m behind in the target's own axes, so the place turns and tilts
    // with it.
    const Vector3 goal = target->TransformPoint({0, height, followBehind ? -distance : distance});
    Owner().SetPosition(Lerp(Owner().Position(), goal, Time::Delta() * damping));
    Owner().LookAt(target->Position(), target->Up());
}

void CameraQualitySettings::OnCreate() {
    if (checkForTestSlowDevice) Owner().Get<Camera>()->farClip = kSlowDeviceFarClip;
    Screen::SetTargetFrameRate(DevicePerformance::TargetFramerate());
}

REGISTER(VehicleAutomaticCamera, Component) { FIELDS(switchBuffer); }
REGISTER(SmartRotateToCamera, Component) { FIELDS(startRotationAngle, rotationDampening); }
REGISTER(InvertCamera, Component) {}
REGISTER(InverseCameraCommand, ButtonCommand) {}
REGISTER(CameraSmoothFollow, Component) {
    FIELDS(target, distance, height, damping, followBehind, smoothRotation, rotationDamping);
}
REGISTER(CameraQualitySettings, Component) { FIELDS(checkForTestSlowDevice); }

}  // namespace game
