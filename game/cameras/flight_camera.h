#pragma once

#include "game/cameras/car_cameras.h"

namespace game {

/// The outside camera rig. While the level's vehicle flies (an airplane, the helicopter or the spaceship) it follows
/// in step with the flight model's physics: behind the aircraft at a damped distance, turning with its pitch and
/// heading but never with its bank, its aim point raised on the ground and led by the pitch stick in the air. With
/// anything else it is the car's camera.
class FlightCamera : public CarCameras {
public:
    float changePitchHeight = 5;  ///< Below this altitude the aim point takes its height on the ground.
    Vector3 offsetCamera;         ///< Of the aim point from the target; y is driven.
    float offsetYonLand = 5;
    float moveCameraUpDown = 0.3f;  ///< Height of the aim point in flight with the stick centred.

    /// The rotation that the camera turns towards: the target's pitch and heading with the camera's own angles, and
    /// the camera's fixed roll.
    Quaternion GetTargetRotation();
    void SetOffsetCam();
    /// Wraps an angle once into -360..360, then clamps it.
    static float ClampAngle(float angle, float min, float max);

    /// Whether it follows an aircraft now.
    bool IsFlying() const;
    float PlaneAltitude() const { return planeAltitude; }
    float CurrentDistanceFlight() const { return currentDistance_flight; }

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;

private:
    static bool Flies(const Object& target);
    float Altitude() const;
    float FitDistance() const;

    float dt = 0;
    float currentDistance_flight = 0;
    float planeAltitude = 0;
    float zRotBackCam = 0;
    Quaternion rotation_flight;
    Vector3 positionJ;
    Quaternion getTargetRotation;
    Ref<Object> fittedTarget_;           ///< The target for which the nearest distance was last fitted.
    mutable Ref<Object> checkedTarget_;  ///< The target that `isFlying_` is of.
    mutable bool isFlying_ = false;
};

}  // namespace game
