/*
 * Places the outside rig after each frame: the followed point, the rotation and the distance ease
 * towards their goals, and the pose is built from the three. Others write the goals into the
 * public fields and need no further call. The two look animations are routines that turn the child
 * camera while the rig keeps orbiting, and starting one stops the other.
 */
#include "game/cameras/car_cameras.h"

#include "game/cameras/camera_settings_manager.h"

namespace game {
namespace {

constexpr float kLookAtGain = 0.3f;       ///< The share turned in a frame grows by this each second.
constexpr float kLookAtTolerance = 0.1f;  ///< Square degrees.
constexpr float kLookFromSeconds = 0.5f;

// Takes off a single turn, so 370 becomes 10. An angle of 350 stays, and the clamp in `Place` then
// brings it to `pitchAngleMax`.
float WrapOnce(float angle) { return angle < -360 ? angle + 360 : angle > 360 ? angle - 360 : angle; }

}  // namespace

void CarCameras::OnCreate() {
    // Found before registering, because the manager uses the `camera` of its current rig without
    // testing it.
    camera = Owner().GetInChildren<Camera>();
    CameraSettingsManager::Instance().RegisterCarCam(this);
}

void CarCameras::OnDestroy() { CameraSettingsManager::Instance().UnregisterCarCam(*this); }

void CarCameras::SetDistance(float value) { distance = currentDistance_ = Clamp(value, distanceMin, distanceMax); }

void CarCameras::SetInPlaceImmediately() {
    currentDistance_ = distance;
    if (target) {
        // With the past and the goal made equal, `Place` has no way left to smooth.
        targetPosition_ = lastTargetPosition_ = FollowedPoint();
        Owner().SetRotation(GoalRotation());
    }
    Place();
}

void CarCameras::Place() {
    // The clock is read before the target is checked, so that time spent without a target does not
    // arrive later as one big step.
    const float realDelta =
        static_cast<float>(Time::RealNowExact() - std::exchange(previosTime_, Time::RealNowExact()));
    if (!target) return;

    const bool isFrozen = Time::Scale() == 0;
    if (!isFrozen) {
        targetPosition_ =
            SmoothApproach(targetPosition_, lastTargetPosition_, FollowedPoint(), targetPositionDampening);
    } else if (targetOffset_2 == Vector3::Zero()) {
        // In a frozen scene the point jumps to the target. With an offset it holds still instead.
        targetPosition_ = target->Position();
    }
    // Leaving out the offset makes `SmoothApproach` take it for fresh movement in each frame. At
    // rate 5 and 60 frames a second, an offset of 1 settles at about 0.51.
    lastTargetPosition_ = target->Position();

    const float deltaTime = isFrozen ? realDelta : Time::Delta();
    // Written back to the field, so that dragging past a limit does not pile up and have to be
    // undone.
    pitchAngle = Clamp(WrapOnce(pitchAngle), pitchAngleMin, pitchAngleMax);
    const Quaternion rotation = Lerp(Owner().Rotation(), GoalRotation(), DampingFactor(rotationDampening, deltaTime));
    currentDistance_ = Lerp(currentDistance_, distance, DampingFactor(distanceDamping, deltaTime));
    Owner().SetPose(targetPosition_ + rotation * Vector3(0, 0, -currentDistance_), rotation);
}

Vector3 CarCameras::FollowedPoint() const {
    return target->Position() + target->TransformDirection(targetOffset_2.WithY(0)) + Vector3(0, targetOffset_2.y, 0);
}

Quaternion CarCameras::GoalRotation() const {
    if (cameraMode == CameraMode::TargetRelative) {
        return target->Rotation() * Quaternion::Euler(pitchAngle, yawAngle, 0);
    }
    const Vector3 angles = target->EulerAngles();
    return Quaternion::Euler(pitchAngle, yawAngle + angles.y, angles.z);
}

// Exact for a target that moved in a straight line during the frame, so uneven frames do not make the vehicle shiver.
Vector3 CarCameras::SmoothApproach(Vector3 pastPosition, Vector3 pastTarget, Vector3 newTarget, float speed) const {
    const float t = Time::Delta() * speed;
    // Also keeps the next line from dividing by zero.
    if (t <= 0) return pastPosition;
    Vector3 lag = (newTarget - pastTarget) / t;
    // The trailing may use up what the distance leaves: with a `distanceMax` of 12 and a distance
    // of 10, at most 2. At 20 metres a second and rate 5 it would otherwise be 4.
    if (!IsAnimatingLook() && !forceDistance) lag = ClampLength(lag, Max(distanceMax - currentDistance_, 0.0f));
    return newTarget - lag + (pastPosition - pastTarget + lag) * std::exp(-t);
}

void CarCameras::StartLookAtAnimation(Vector3 crashPosition, float animationDuration) {
    lookFrom_.Stop();
    // A look that is already running keeps its first point and duration.
    if (!lookAt_.IsRunning()) lookAt_ = StartRoutine(LookAt(crashPosition, animationDuration));
}

void CarCameras::StartLookFromAnimation() {
    lookAt_.Stop();
    if (!lookFrom_.IsRunning()) lookFrom_ = StartRoutine(LookFrom());
}

Routine CarCameras::LookAt(Vector3 point, float duration) {
    const double start = Time::RealNowExact();
    for (float elapsed = 0; elapsed < duration; elapsed = static_cast<float>(Time::RealNowExact() - start)) {
        Object& eye = camera->Owner();
        const Quaternion look = Quaternion::LookRotation(point - Owner().Position());
        // Ends early once the angles are within about 0.32 degrees, the root of the tolerance.
        if ((look.EulerAngles() - eye.EulerAngles()).LengthSquared() <= kLookAtTolerance) break;
        // The share is applied anew in each frame and grows with time: none at the start, 0.3 of
        // the remaining turn after one second.
        eye.SetRotation(Lerp(eye.Rotation(), look, elapsed * kLookAtGain));
        co_await NextFrame();
    }
    EndLook();
}

Routine CarCameras::LookFrom() {
    const double start = Time::RealNowExact();
    const Quaternion from = camera->Owner().LocalRotation();
    for (float elapsed = 0; elapsed < kLookFromSeconds; elapsed = static_cast<float>(Time::RealNowExact() - start)) {
        camera->Owner().SetLocalRotation(Lerp(from, Quaternion::Identity(), elapsed / kLookFromSeconds));
        co_await NextFrame();
    }
    // The loop ends before its share reaches 1, so the last bit of the turn is made here.
    camera->Owner().SetLocalRotation(Quaternion::Identity());
    EndLook();
}

// The handles are dropped first, so that a handler can start the next look.
void CarCameras::EndLook() {
    lookAt_ = lookFrom_ = {};
    OnCrashAnimationFinished();
}

REGISTER_ENUM(CameraMode, WorldRelative, TargetRelative);

REGISTER(CarCameras, Component) {
    FIELDS(cameraMode, target, distance, yawAngle, pitchAngle, targetOffset_2, rotationDampening,
           targetPositionDampening, distanceDamping, pitchAngleMin, pitchAngleMax, distanceMin, distanceMax,
           forceDistance);
    type.Probe("currentDistance", &CarCameras::CurrentDistance);
}

}  // namespace game
