/*
 * Casts rays from the camera's target each frame and, while something is hit, holds the camera in
 * front of it. `OnFrame` first notes the distance the player wants, then lets `FindFreeDistance`
 * write `bufferDistance_`, which `TakeOver` and `HoldInFront` read. `isForcingDistance_` tells a
 * hold from a free camera: the camera's own values are saved when it turns true and given back by
 * `Release`. The vehicle's materials reach the transparency controller by a separate path, once
 * the device's performance and the vehicle are known.
 */
#include "game/cameras/obstacles_check.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/session/game_manager.h"
#include "game/vehicles/trailer.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/physics.h"

namespace game {

void ObstaclesCheck::OnCreate() {
    if (!carCamera) carCamera = Owner().Get<CarCameras>();
    carCamera->DistanceChanged.Subscribe(this, &ObstaclesCheck::HandleDistanceChanged);

    // The field is the starting value and is overwritten with the result. With 0 set, probes at
    // depths of -2 and -4 and a ratio of 0.3, it becomes 4 and then 1.2.
    for (const Ref<Object>& probe : cameraColliders) {
        maxLerpDistance = Max(maxLerpDistance, std::abs(probe->LocalPosition().z));
    }
    maxLerpDistance *= maxLerpDistanceRatio;

    DevicePerformance& performance = DevicePerformance::Instance();
    if (performance.IsInitialized()) {
        SetUpTransparency();
    } else {
        // Until this event comes there is no controller, so holds work but leave the vehicle
        // opaque.
        performance.PerformanceInitialized.Subscribe(this, &ObstaclesCheck::SetUpTransparency);
    }
    // The next vehicle has limits of its own, and the intro flight widens them while the check is off: a hold kept
    // over either would give back the limits saved before, which would then stay for the whole level.
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelPreload.Subscribe(this, &ObstaclesCheck::Release);
        session.GameRestart.Subscribe(this, &ObstaclesCheck::Release);
    });
}

void ObstaclesCheck::SetUpTransparency() {
    if (DevicePerformance::Instance().ClassSlowerEqual(DevicePerformanceClass::Medium_Slow)) return;
    transparencyController_ = Owner().Add<ObjectTransparencyController>();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &ObstaclesCheck::HandleVehicleLoaded);
        // The vehicle may have been loaded before this subscription, in which case the event for
        // it has already passed.
        if (session.GetVehicle()) HandleVehicleLoaded();
    });
}

void ObstaclesCheck::HandleVehicleLoaded() {
    const GameManager& session = *GameManager::Instance();
    std::vector<Ref<Object>> objects{session.GetVehicle()->Owner()};
    for (const Ref<Trailer>& trailer : session.Trailers()) {
        if (trailer) objects.push_back(trailer->Owner());
    }
    transparencyController_->Init(objects);
}

// The camera's distance is ours meanwhile, so a zoom counts only when it brings the camera nearer than it was.
void ObstaclesCheck::HandleDistanceChanged(bool allowIncrease) {
    // An accepted distance becomes the length searched in the next frame and the one given back by
    // `Release`. Holding from 20 with a minimum of 10, a request for 15 is taken, while 25 needs
    // `allowIncrease`.
    const float asked = carCamera->distance;
    const bool isZoomIn = asked > preferedMinDistance_ && asked < preferedDistance_;
    if (isForcingDistance_ && (allowIncrease || isZoomIn)) preferedDistance_ = asked;
}

void ObstaclesCheck::OnFrame() {
    if (!carCamera->target) return;
    // During a hold the camera's distance is the one set by `HoldInFront`; noting it here would
    // lose the player's choice and make the camera creep inwards.
    if (!isForcingDistance_) preferedDistance_ = carCamera->distance;
    if (CameraSettingsManager::Instance().CurrentCamType() == CameraType::Cabin || !FindFreeDistance()) {
        return Release();
    }
    // Once per hold only: a second call would save the forced limits as if they were the camera's
    // own.
    if (!isForcingDistance_) TakeOver();
    HoldInFront();
}

bool ObstaclesCheck::FindFreeDistance() {
    const Vector3 origin = carCamera->target->Position();
    bufferDistance_ = preferedDistance_;
    for (const Ref<Object>& probe : cameraColliders) {
        const Ray ray(origin, probe->Position() - origin);
        // A probe at depth -2 makes the ray 22 long for a wanted distance of 20. A hit at 21 is
        // still ignored below, as it lies beyond the wanted distance.
        const auto hit = Physics::Raycast(ray, preferedDistance_ - probe->LocalPosition().z, collisionLayerMask);
        if (!hit || hit->distance >= bufferDistance_) continue;
        // With a gap of 0.1, a hit at 12 leaves 11.9, and one at 0.05 stays 0.05 instead of
        // turning negative.
        bufferDistance_ = hit->distance < bufferExtraOffset ? hit->distance : hit->distance - bufferExtraOffset;
    }
    return bufferDistance_ < preferedDistance_;
}

float ObstaclesCheck::GetLimitedDistance() const {
    // With a `maxLerpDistance` of 1.2, a free way of 8 gives 6.8, but one of 1 stays 1, since
    // subtracting would put the camera past the target.
    return bufferDistance_ >= maxLerpDistance ? bufferDistance_ - maxLerpDistance : bufferDistance_;
}

void ObstaclesCheck::TakeOver() {
    CarCameras& camera = *carCamera;
    isForcingDistance_ = camera.forceDistance = true;
    preferedMinDistance_ = camera.distanceMin;
    preferedMaxDistance_ = camera.distanceMax;
    preferedDistanceDampeningSpeed_ = std::exchange(camera.distanceDamping, distanceDampeningSpeed);
    camera.SetDistance(bufferDistance_);
}

void ObstaclesCheck::HoldInFront() {
    CarCameras& camera = *carCamera;
    // Compared with the saved minimum, because the camera's own may already have been lowered by
    // an earlier frame of the same hold.
    const bool isTooNear = bufferDistance_ <= preferedMinDistance_;
    camera.distanceMax = GetLimitedDistance();
    // Too near, the camera is still brought in front of the wall, where the car turns see-through, rather than left
    // behind it at the last distance held.
    if (!isTooNear || disableRenderers) camera.distance = camera.distanceMax;
    if (!disableRenderers) return;
    // With a saved minimum of 10 and 8 free, both limits and the distance become 6.8. Once more
    // than 10 is free, the saved minimum returns and the vehicle is opaque again.
    camera.distanceMin = isTooNear ? camera.distanceMax : preferedMinDistance_;
    SetTransparency(isTooNear);
}

void ObstaclesCheck::Release() {
    // Called in every frame with a free way as well as by events, so it must do nothing unless a
    // hold is on; otherwise it would write stale values over the camera's.
    if (!std::exchange(isForcingDistance_, false) || !carCamera) return;
    CarCameras& camera = *carCamera;
    camera.distanceMax = preferedMaxDistance_;
    if (disableRenderers) {
        camera.distanceMin = preferedMinDistance_;
        SetTransparency(false);
    }
    camera.forceDistance = false;
    // Not necessarily the distance from before the hold: zooms accepted by `HandleDistanceChanged`
    // are included.
    camera.distance = preferedDistance_;
    camera.distanceDamping = preferedDistanceDampeningSpeed_;
}

void ObstaclesCheck::SetTransparency(bool isTransparent) {
    if (transparencyController_) transparencyController_->SetTransparency(isTransparent);
}

REGISTER(ObstaclesCheck, Component) {
    FIELDS(collisionLayerMask, cameraColliders, disableRenderers, distanceDampeningSpeed, bufferExtraOffset,
           maxLerpDistance, maxLerpDistanceRatio, carCamera);
    type.Probe("isForcingDistance", &ObstaclesCheck::IsForcingDistance);
}

}  // namespace game
