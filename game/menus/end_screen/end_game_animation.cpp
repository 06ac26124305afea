#include "game/menus/end_screen/end_game_animation.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/session/game_manager.h"
#include "game/vehicles/car_proximity_sensor.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"

namespace game {

void EndGameAnimation::OnFirstFrame() {
    carCamera_ = CameraSettingsManager::Instance().CarCamera();
    GameManager::Instance()->LevelLoaded.Subscribe(this, [this] { BlockTouches(false); });
}

void EndGameAnimation::Play() {
    // A show that is begun again must not take its own slow motion for the speed to return to.
    if (!std::exchange(animate_, true)) preAnimationTimeScale_ = Time::Scale();
    // A flying level brings a rig of its own.
    carCamera_ = CameraSettingsManager::Instance().CarCamera();
    lastTime_ = finishAnimationStartTime_ = Time::RealNowExact();
    StopAllRoutines();
    StartRoutine(SlowDown(finishAnimationTimeLimit * animationTimeScaleReductionTimeMultiplier));
    CameraSettingsManager::Instance().ChangeCameraType(CameraType::Outside);
    BlockTouches(true);
    AimAtVehicle();
    AnimationStarted.Raise();
}

// The middle of the car, where it has a sensor there; otherwise the car itself.
void EndGameAnimation::AimAtVehicle() {
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<Vehicle> vehicle = session ? session->GetVehicle() : nullptr;
    if (!carCamera_) return;
    // Without a vehicle the camera keeps its target, and still pulls away at the show's pace.
    if (vehicle) {
        carCamera_->target = vehicle->Owner();
        for (const Ref<CarProximitySensor>& sensor : vehicle->Sensors()) {
            if (sensor && sensor->relativePosition == RelativeCameraPosition::Center) {
                carCamera_->target = sensor->Owner();
                break;
            }
        }
    }
    carCamera_->forceDistance = true;
}

void EndGameAnimation::Stop() {
    if (animate_) {
        StopAllRoutines();
        Time::SetScale(preAnimationTimeScale_);
        // Its listeners still see the show playing.
        AnimationCanceled.Raise();
        animate_ = false;
        if (carCamera_) carCamera_->forceDistance = false;
    }
    lastTime_ = Time::RealNowExact();
}

void EndGameAnimation::OnFrame() {
    if (!animate_ || isPaused_) return;
    // A pause holds the last time, so the first frame after it makes up the whole paused interval.
    const double now = Time::RealNowExact();
    const float passed = now - lastTime_;
    if (carCamera_) {
        carCamera_->yawAngle += passed * animationYawChange;
        carCamera_->distance += passed * animationDistanceChange;
        carCamera_->pitchAngle += passed * animationPitchChange;
    }
    if (now - finishAnimationStartTime_ > finishAnimationTimeLimit) return EndShow();
    lastTime_ = now;
}

void EndGameAnimation::EndShow() {
    Stop();
    BlockTouches(false);
    StopAllRoutines();
    Time::SetScale(preAnimationTimeScale_);
    AnimationFinished.Raise();
}

void EndGameAnimation::BlockTouches(bool block) { Owner().Get<Collider>()->SetEnabled(block); }

Routine EndGameAnimation::SlowDown(float seconds) {
    if (seconds <= 0) co_return;
    for (float passed = 0; passed < seconds;
         passed = static_cast<float>(Time::RealNowExact() - finishAnimationStartTime_)) {
        Time::SetScale(Lerp(preAnimationTimeScale_, animationRequiredTimeScale, passed / seconds));
        co_await NextFrame();
    }
    Time::SetScale(animationRequiredTimeScale);
}

REGISTER(EndGameAnimation, Component) {
    FIELDS(animationPitchChange, animationYawChange, animationDistanceChange, finishAnimationTimeLimit,
           animationRequiredTimeScale, animationTimeScaleReductionTimeMultiplier);
}

}  // namespace game
