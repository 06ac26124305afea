#pragma once

#include "common/easing.h"
#include "game/ui/touch/touch_surface.h"
#include "platform/render/camera.h"

namespace game {

class GarageVehicle;
class ObjectAnimation;

/// The showroom's camera: it flies to the pose of each vehicle that is shown, eased.
class GarageCamera : public Component {
public:
    common::Ease defaultAnimationEase = common::Ease::EaseInOutCubic;
    float animationTime = 0.8f;  ///< Seconds of every flight.

    /// The one made last; absent when there is none.
    static Ref<GarageCamera> Instance();
    Ref<Camera> GetCamera() const { return camera_; }
    Ref<Object> CameraTransform() const { return camera_ ? Ref<Object>(&camera_->Owner()) : Ref<Object>(); }
    float AnimationProgress() const { return progress_; }
    bool IsAnimatingCamera() const { return flight_.IsRunning(); }

    /// Flies from where the camera is; the first move comes at once. A flight under way is stopped first.
    void AnimateMovement(Vector3 position, Quaternion rotation) {
        AnimateMovement(position, rotation, defaultAnimationEase);
    }
    void AnimateMovement(Vector3 position, Quaternion rotation, common::Ease ease);
    void AnimateMovement(const Object& target) { AnimateMovement(target.Position(), target.Rotation()); }
    /// The camera stays where it is.
    void StopAnimation() { flight_.Stop(); }
    /// Ends the flight at its next step, where it has got to.
    void SkipAnimation() { progress_ = 1; }

private:
    void OnCreate() override;
    Routine Fly(Vector3 toPosition, Quaternion toRotation, common::Ease ease);

    Ref<Camera> camera_;
    RoutineHandle flight_;
    float progress_ = 1;
};

/// Turns the stand, or the outside camera's parent, slowly by itself and with a finger that drags across it.
class GarageRotation : public TouchSurface {
public:
    enum class RotableObjects { None, OutsideCamera, Platform };

    RotableObjects rotableObject = RotableObjects::Platform;
    Ref<Object> platformParent;  ///< None: the showroom's stand.
    Ref<Object> outsideCameraParent;
    bool switchRotationDirection = false;  ///< Turns about up rather than down.
    float maxAngle = 10;                   ///< Degrees a frame, at most.
    float defaultAngle = 0.15f;            ///< Degrees a frame at rest, and the least a drag turns.
    Ref<Object> outsideCamera;             ///< Moved along its forward axis to each vehicle's distance, by its tween.
    bool zoomCamera = true;

    /// Moves the outside camera to the vehicle's `cameraZPos`; nothing without the camera's tween.
    void ZoomCamera(GarageVehicle& vehicle);

    void HandleColliderTouchDown(ObserverTouch& touch) override;
    void HandleColliderTouchUp(ObserverTouch&) override { dragging_ = false; }
    void HandleColliderTouchCancel(ObserverTouch&) override { dragging_ = false; }
    void HandleColliderMoving(ObserverTouch& touch) override { touchX_ = touch.position.x; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void Idle();
    void Drag();

    Ref<Object> trans_;
    Vector3 axis_ = Vector3::Down();
    float platformRotationAngle_ = 0;
    float lastTouchPos_ = -1;
    float touchX_ = 0;
    bool dragging_ = false;
};

/// A free orbit round the vehicle on show while its window is open: a drag turns the view about the car and tilts it
/// between 15 and 75 degrees, and the camera follows smoothly. Closing the window flies the camera back.
class SpectatorCameraHandler : public TouchSurface {
public:
    static constexpr float kMinPitch = 15, kMaxPitch = 75;
    static constexpr float kOrbitDistance = 3.3f;  ///< Metres from the car that each orbit eases to.

    Ref<ObjectAnimation> window;  ///< None: the one on this object or above it.
    float targetDistance = kOrbitDistance;

    void InitSpectatorMode(ObjectAnimation&);
    void HandleWindowClosed(ObjectAnimation&);
    void ResetCamera();
    void HandleColliderMoving(ObserverTouch& touch) override;

    bool IsOrbiting() const { return bool(target_); }
    Vector2 TargetRotation() const { return targetRotation_; }
    float Pitch() const { return pitchAngle_; }
    float Distance() const { return distance_; }

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    Ref<Object> target_, cameraTransform_;
    float yawAngle_ = 0, pitchAngle_ = 0, distance_ = 0;
    Vector2 targetRotation_;
};

/// Puts the vehicle on show and the camera at fixed poses while the paint window is open, and back afterwards.
class PaintingAnchors : public Component {
public:
    Ref<Object> carAnchor, cameraAnchor;
    std::string paintWindow = "PaintingWindow";

    static void OnFadeIn();
    static void OnFadeOut();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Open();
    void Close();

    Vector3 carStartPosition, camStartPosition;
    Quaternion carStartRotation, camStartRotation;
    bool open_ = false;
};

}  // namespace game
