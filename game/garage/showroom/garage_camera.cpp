/*
 * Moves the showroom's camera and turntable. GarageCamera flies its camera to a pose in a
 * coroutine, GarageRotation turns the stand or a camera parent, SpectatorCameraHandler orbits the
 * shown vehicle, and PaintingAnchors holds car and camera at fixed poses. The flight, the orbit
 * and the paint poses write the same camera transform, so the last two stop a running flight
 * before they take over. When the orbit's window closes, a new flight returns the camera to the
 * vehicle's anchor; closing the paint window restores the saved poses at once.
 */
#include "game/garage/showroom/garage_camera.h"

#include "game/garage/showroom/garage_manager.h"
#include "game/garage/showroom/garage_vehicles_list.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/ui/animation/object_animation.h"
#include "platform/render/screen.h"

namespace game {
namespace {

RunLocal<Ref<GarageCamera>> latest;
RunLocal<Ref<PaintingAnchors>> paintingAnchors;

// Empty when there is no vehicle list or nothing is on show; callers then leave the scene as it
// is.
Ref<Object> ShownVehicle() {
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    const Ref<GarageVehicle> vehicle = list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>();
    return vehicle ? Ref<Object>(&vehicle->Owner()) : Ref<Object>();
}

// The share of the remaining gap in turning speed closed per frame. Slowing from 10 towards 0.15,
// the first idle frame gives 10 - 9.85 * 0.04 = 9.606 degrees.
constexpr float kIdleEasing = 0.04f;
constexpr float kDragEasing = 0.2f;
constexpr float kStillPixels = 0.1f;  ///< A finger that moves less in a frame holds the stand.
constexpr const char* kStandName = "Showroom/Stand";

}  // namespace

Ref<GarageCamera> GarageCamera::Instance() { return *latest; }

void GarageCamera::OnCreate() {
    *latest = this;
    // Inactive children are searched too, so the camera is found even while its object is switched
    // off.
    camera_ = Owner().GetInChildren<Camera>(Include::Inactive);
}

void GarageCamera::AnimateMovement(Vector3 position, Quaternion rotation, common::Ease ease) {
    // Two flights at once would both write the camera's pose and pull it between two targets.
    flight_.Stop();
    flight_ = StartRoutine(Fly(position, rotation, ease));
}

// Past its time the flight is at its end: read beyond their end, the out curves turn back, and the flight would
// then never end and drift back to where it began.
Routine GarageCamera::Fly(Vector3 toPosition, Quaternion toRotation, common::Ease ease) {
    const Ref<Object> moved = CameraTransform();
    if (!moved) co_return;
    const Vector3 fromPosition = moved->Position();
    const Quaternion fromRotation = moved->Rotation();
    float elapsed = 0;
    progress_ = 0;
    // SkipAnimation ends the flight through this condition: it sets progress_ to 1 from outside,
    // and the loop stops without another move.
    while (progress_ < 1) {
        elapsed += Time::Delta();
        // The curve runs from 0 to animationTime, so dividing by animationTime turns it into a
        // share of the path. Halfway through a 0.8 second flight, EaseInOutCubic gives 0.4, which
        // is 0.5 of the way.
        const float eased = common::Equations::ChangeFloat(elapsed, 0, animationTime, animationTime, ease);
        // The clamp keeps curves that swing past their ends on the path between the two poses.
        // With an animationTime of 0 the first step lands on the target.
        progress_ = elapsed < animationTime ? Clamp(eased / animationTime, 0.0f, 1.0f) : 1;
        moved->SetPosition(Lerp(fromPosition, toPosition, progress_));
        moved->SetRotation(Lerp(fromRotation, toRotation, progress_));
        co_await EndOfFrame();
    }
}

void GarageRotation::OnCreate() {
    TouchSurface::OnCreate();
    // Despite its name this is a speed: it is handed to Rotate anew each frame, as degrees to turn
    // in that frame.
    platformRotationAngle_ = defaultAngle;
    axis_ = switchRotationDirection ? Vector3::Up() : Vector3::Down();
    switch (rotableObject) {
        case RotableObjects::Platform: trans_ = platformParent ? platformParent : Find::Named(kStandName); break;
        case RotableObjects::OutsideCamera: trans_ = outsideCameraParent; break;
        // trans_ stays empty here, which makes OnAfterFrame do nothing.
        case RotableObjects::None: platformRotationAngle_ = 0; break;
    }
}

void GarageRotation::OnFirstFrame() {
    if (!zoomCamera) return;
    if (const Ref<GarageManager> garage = GarageManager::Instance())
        garage->GarageVehicleChanged.Subscribe(this, &GarageRotation::ZoomCamera);
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    // The subscription brings later changes only, so the vehicle already on show is zoomed to
    // here.
    if (const Ref<GarageVehicle> shown = list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>()) {
        Log::Info("{}", shown->Owner().Name());
        ZoomCamera(*shown);
    }
}

// Rewrites the tween's first animation to start from the camera's present place, so a vehicle
// change in mid-move carries on without a jump. The target has x and y of 0, so any sideways
// offset is eased away too.
void GarageRotation::ZoomCamera(GarageVehicle& vehicle) {
    const Ref<ObjectAnimation> tween = outsideCamera ? outsideCamera->Get<ObjectAnimation>() : Ref<ObjectAnimation>();
    if (!tween || tween->animationData.empty()) return;
    tween->Stop();
    AnimationData& move = tween->animationData.front();
    move.positionFromType = TweenData::PositionType::LocalPosition;
    move.positionFrom = outsideCamera->LocalPosition();
    move.positionToType = TweenData::PositionType::LocalPosition;
    move.positionTo = Vector3(0, 0, vehicle.cameraZPos);
    tween->Play();
}

void GarageRotation::HandleColliderTouchDown(ObserverTouch& touch) {
    if (rotableObject == RotableObjects::None) return;
    dragging_ = true;
    touchX_ = touch.position.x;
}

void GarageRotation::OnAfterFrame() {
    if (!trans_) return;
    dragging_ ? Drag() : Idle();
}

void GarageRotation::Idle() {
    // Marks that there is no earlier finger position. The first frame of the next drag then just
    // records one, instead of measuring a jump from the old drag.
    lastTouchPos_ = -1;
    platformRotationAngle_ += (defaultAngle - platformRotationAngle_) * kIdleEasing;
    trans_->Rotate(axis_, platformRotationAngle_);
}

void GarageRotation::Drag() {
    if (lastTouchPos_ > 0) {
        const float delta = touchX_ - lastTouchPos_;
        // A move of a tenth of the screen's width in one frame gives full speed. On a screen 1000
        // pixels wide with maxAngle 10, 30 pixels give 3 degrees, 100 or more give 10, and 1 pixel
        // is raised from 0.1 to the default 0.15.
        const float step = Clamp(maxAngle * std::abs(delta) / (float(Screen::Width()) / 10), defaultAngle, maxAngle);
        // A finger held still asks for 0, so the stand eases to a stop under it rather than back
        // to its idle turn.
        const float wanted = delta > kStillPixels ? step : delta < -kStillPixels ? -step : 0;
        platformRotationAngle_ += (wanted - platformRotationAngle_) * kDragEasing;
    }
    // touchX_ changes with touch events alone, so a frame without one measures a move of 0.
    lastTouchPos_ = touchX_;
    trans_->Rotate(axis_, platformRotationAngle_);
}

void SpectatorCameraHandler::OnCreate() {
    TouchSurface::OnCreate();
    if (!window) window = Owner().GetInParents<ObjectAnimation>();
    if (!window) return;
    window->AnimationStarted.Subscribe(this, &SpectatorCameraHandler::InitSpectatorMode);
    window->AnimationReverseStarted.Subscribe(this, &SpectatorCameraHandler::HandleWindowClosed);
}

// Works out the orbit's angles and distance from where the camera is now, so the orbit starts
// without a jump and eases to its limits.
void SpectatorCameraHandler::InitSpectatorMode(ObjectAnimation&) {
    const Ref<GarageCamera> camera = GarageCamera::Instance();
    target_ = ShownVehicle();
    cameraTransform_ = camera ? camera->CameraTransform() : Ref<Object>();
    // Clearing target_ keeps the orbit off when either part is missing, as OnAfterFrame and
    // IsOrbiting both go by it. The comma with void() lets the assignment stand in the return of a
    // void function.
    if (!target_ || !cameraTransform_) return target_ = {}, void();
    const Vector3 toCar = target_->Position() - cameraTransform_->Position();
    // A camera straight behind the car gives 0 degrees and one straight in front gives 180.
    // Rounding can push the dot product just past 1, where acos gives NaN, which would spread into
    // the camera's pose; hence the clamp.
    yawAngle_ = kRadToDeg * (std::acos(Clamp(Dot(target_->Forward().Normalized(), toCar.Normalized()), -1.0f, 1.0f)));
    // The camera's height angle above the car: 2 metres up and 2 behind gives 45 degrees.
    pitchAngle_ = kRadToDeg * (std::asin(Clamp(Dot(target_->Up().Normalized(), (-toCar).Normalized()), -1.0f, 1.0f)));
    // Only the target is held to the pitch limits. A camera that starts at 5 degrees therefore
    // glides up to 15 instead of snapping there.
    targetRotation_ = Vector2(yawAngle_, Clamp(pitchAngle_, kMinPitch, kMaxPitch));
    distance_ = toCar.Length();
    targetDistance = kOrbitDistance;
    // A flight still running would write its own pose over the orbit's.
    camera->StopAnimation();
}

void SpectatorCameraHandler::HandleColliderMoving(ObserverTouch& touch) {
    // Yaw is left unbounded on purpose of continuity: wrapping it at 360 would make the easing
    // turn back the long way round.
    targetRotation_.x += touch.deltaWorldPosition.x;
    targetRotation_.y = Clamp(targetRotation_.y - touch.deltaWorldPosition.y, kMinPitch, kMaxPitch);
}

void SpectatorCameraHandler::OnAfterFrame() {
    if (!target_ || !cameraTransform_) return;
    // Closes the same share of the gap per second at any frame rate; at 1/60 second a frame it is
    // about 15 percent.
    const float k = 1 - std::exp(-10 * Time::Delta());
    yawAngle_ = Lerp(yawAngle_, targetRotation_.x, k);
    pitchAngle_ = Lerp(pitchAngle_, targetRotation_.y, k);
    const Quaternion yaw = Quaternion::AngleAxis(yawAngle_, target_->Up());
    // The tilt axis is the car's right turned by the yaw, so it stays level across the view. About
    // the car's own right axis, a view from the side would roll instead of tilting.
    const Quaternion pitch = Quaternion::AngleAxis(pitchAngle_, yaw * target_->Right());
    const Quaternion rotation = pitch * (yaw * target_->Rotation());
    distance_ = Lerp(distance_, targetDistance, k);
    // Backs off by distance_ along the view direction, which keeps the car's origin in the middle
    // of the view.
    cameraTransform_->SetPosition(rotation * Vector3(0, 0, -distance_) + target_->Position());
    cameraTransform_->SetRotation(rotation);
}

void SpectatorCameraHandler::HandleWindowClosed(ObjectAnimation&) {
    // Cleared before the flight starts, or OnAfterFrame would go on placing the camera and fight
    // it.
    target_ = {};
    ResetCamera();
}

// Looks the vehicle up again, so after a change during the orbit the camera goes to the new
// vehicle's anchor. Without an anchor it stays where the orbit left it.
void SpectatorCameraHandler::ResetCamera() {
    const Ref<GarageCamera> camera = GarageCamera::Instance();
    const Ref<GarageVehiclesList> list = GarageVehiclesList::Instance();
    const Ref<GarageVehicle> shown = list ? list->CurrentGarageVehicle() : Ref<GarageVehicle>();
    if (camera && shown && shown->cameraAnchor) camera->AnimateMovement(*shown->cameraAnchor);
}

void PaintingAnchors::OnCreate() { *paintingAnchors = this; }

// The paint window opens and closes over the showroom: these are its fade.
void PaintingAnchors::OnFirstFrame() {
    // The handler goes through the static call, which acts on the PaintingAnchors created last,
    // not necessarily on this one.
    MenuManager::Instance().MenuOpen.Subscribe(this, [this](MenuWindow& window) {
        if (window.Name() == paintWindow) OnFadeIn();
    });
    MenuManager::Instance().MenuClose.Subscribe(this, [this](MenuWindow& window) {
        if (window.Name() == paintWindow) OnFadeOut();
    });
}

void PaintingAnchors::OnFadeIn() {
    if (const Ref<PaintingAnchors> anchors = *paintingAnchors) anchors->Open();
}

void PaintingAnchors::OnFadeOut() {
    if (const Ref<PaintingAnchors> anchors = *paintingAnchors) anchors->Close();
}

void PaintingAnchors::Open() {
    const Ref<Object> car = ShownVehicle();
    const Ref<GarageCamera> camera = GarageCamera::Instance();
    const Ref<Object> view = camera ? camera->CameraTransform() : Ref<Object>();
    // A second Open would save the anchor poses as the start poses, and Close could then no longer
    // put the car and camera back.
    if (!car || !view || open_) return;
    Log::Info("Car name: {}", car->Name());
    carStartPosition = car->Position();
    carStartRotation = car->Rotation();
    camStartPosition = view->Position();
    camStartRotation = view->Rotation();
    // Must come before the camera is placed, since a running flight would carry it off the anchor
    // in the next frame.
    camera->StopAnimation();
    if (carAnchor) {
        car->SetPosition(carAnchor->Position());
        car->SetRotation(carAnchor->Rotation());
    }
    if (cameraAnchor) {
        view->SetPosition(cameraAnchor->Position());
        view->SetRotation(cameraAnchor->Rotation());
    }
    open_ = true;
}

void PaintingAnchors::Close() {
    const Ref<Object> car = ShownVehicle();
    const Ref<GarageCamera> camera = GarageCamera::Instance();
    const Ref<Object> view = camera ? camera->CameraTransform() : Ref<Object>();
    // Without a matching Open there are no saved poses, and restoring would move the car and
    // camera to unset values.
    if (!car || !view || !open_) return;
    car->SetPosition(carStartPosition);
    car->SetRotation(carStartRotation);
    view->SetPosition(camStartPosition);
    view->SetRotation(camStartRotation);
    open_ = false;
}

REGISTER(PaintingAnchors, Component) { FIELDS(carAnchor, cameraAnchor, paintWindow); }
REGISTER(GarageCamera, Component) { FIELDS(defaultAnimationEase, animationTime); }
REGISTER_ENUM(GarageRotation::RotableObjects, None, OutsideCamera, Platform);
REGISTER(GarageRotation, TouchSurface) {
    FIELDS(rotableObject, platformParent, outsideCameraParent, switchRotationDirection, maxAngle, defaultAngle,
           outsideCamera, zoomCamera);
}
REGISTER(SpectatorCameraHandler, TouchSurface) {
    FIELDS(window);
    type.Probe("orbiting", &SpectatorCameraHandler::IsOrbiting)
        .Probe("pitch", &SpectatorCameraHandler::Pitch)
        .Probe("distance", &SpectatorCameraHandler::Distance);
}

}  // namespace game
