#pragma once

#include "game/cameras/car_cameras.h"

namespace game {

/// The chase camera of the flying levels. It follows its target in step with the flight model's physics: behind it at
/// a damped distance, turning with its pitch and heading but never with its bank, its aim point raised on the ground
/// and led by the pitch stick in the air.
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

    float PlaneAltitude() const { return planeAltitude; }
    float CurrentDistanceFlight() const { return currentDistance_flight; }

protected:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override {}  ///< It follows in the physics step alone.

private:
    float Altitude() const;
    float FitDistance() const;

    float dt = 0;
    float currentDistance_flight = 0;
    float planeAltitude = 0;
    float zRotBackCam = 0;
    Quaternion rotation_flight;
    Vector3 positionJ;
    Quaternion getTargetRotation;
    Ref<Object> fittedTarget_;  ///< The target for which the nearest distance was last fitted.
};

}  // namespace game
