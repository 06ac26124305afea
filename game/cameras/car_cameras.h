#pragma once

#include "platform/engine.h"
#include "platform/render/camera.h"

namespace game {

enum class CameraMode {
    WorldRelative,   ///< Follows the target's heading and roll, but not its pitch.
    TargetRelative,  ///< The angles count in the target's own axes.
};

/// The share of the remaining way that something damped at `rate` per second covers in `seconds`.
inline float DampingFactor(float rate, float seconds) { return 1 - std::exp(-rate * seconds); }

/// The outside camera: a rig, with the camera as its child, that orbits a target and trails it smoothly. Others steer
/// it by writing its settings. At time scale 0 it goes on in real time, so the player can look round a frozen scene.
class CarCameras : public Component {
public:
    CameraMode cameraMode = CameraMode::WorldRelative;
    Ref<Object> target;  ///< Without one the rig stays where it is.
    float distance = 10;
    float yawAngle = 0;  ///< Degrees, added to the target's heading.
    float pitchAngle = 0;
    /// Of the followed point: x and z along the target's own axes, y along the world's. The rig settles about half way.
    Vector3 targetOffset_2;

    // Rates, per second. The followed point trails a moving target by its speed over `targetPositionDampening`.
    float rotationDampening = 4;
    float targetPositionDampening = 5;
    float distanceDamping = 5;

    float pitchAngleMin = -2;
    float pitchAngleMax = 90;
    float distanceMin = 5;       ///< For `SetDistance`, and for those who zoom.
    float distanceMax = 100;     ///< The same; it also bounds the distance and the trailing together.
    bool forceDistance = false;  ///< Lifts the bound on the trailing.

    Ref<Camera> camera;  ///< The first below the rig, found at creation.

    /// Either of the two look animations has ended.
    Event<> LookAtAnimationFinished;
    /// Somebody has chosen another distance: true for a new view, false for the player's zoom.
    Event<bool> DistanceChanged;

    /// Jumps to a distance, within the limits.
    void SetDistance(float value);
    /// The smoothed distance.
    float CurrentDistance() const { return currentDistance_; }
    /// Skips whatever smoothing is left.
    void SetInPlaceImmediately();
    void OnDistanceChanged(bool allowIncrease) { DistanceChanged.Raise(allowIncrease); }

    /// Turns the camera, not the rig, towards a point for at most some real seconds.
    void StartLookAtAnimation(Vector3 crashPosition, float animationDuration);
    /// Turns it back.
    void StartLookFromAnimation();
    bool IsAnimatingLook() const { return lookAt_.IsRunning() || lookFrom_.IsRunning(); }
    void OnCrashAnimationFinished() { LookAtAnimationFinished.Raise(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAfterFrame() override { Place(); }

private:
    void Place();
    Vector3 FollowedPoint() const;
    Quaternion GoalRotation() const;
    Vector3 SmoothApproach(Vector3 pastPosition, Vector3 pastTarget, Vector3 newTarget, float speed) const;
    Routine LookAt(Vector3 point, float duration);
    Routine LookFrom();
    void EndLook();

    Vector3 targetPosition_;      ///< The smoothed followed point.
    Vector3 lastTargetPosition_;  ///< Without the offset: the intro flights are tuned to that.
    float currentDistance_ = 0;
    double previosTime_ = 0;  ///< The real time of the last placing.
    RoutineHandle lookAt_, lookFrom_;
};

}  // namespace game
