#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}  // namespace platform

namespace game {

/// Flies the helicopter. The collective builds up an engine force that lifts the body once it passes a share of its
/// maximum; the tail rotor and the cyclic turn the body by moving its spin, the tilt pushes it along, and the body
/// levels itself, keeps to a top speed and stays below a ceiling. There are no rotor aerodynamics: the model works on
/// the body's velocity and spin directly. A yaw-only pivot follows the body for the parts that must not tilt.
class HeliController : public Component {
public:
    bool EnableControls = true;  ///< Without it the engine winds down.
    bool MouseControl = false;   ///< Not used.
    float MaxHeight = 120;       ///< Metres; above it the body is pulled down.
    float MaxSpeed = 30;         ///< Metres a second.
    float MaxAngle = 30;         ///< Degrees of pitch and roll that the cyclic may command.
    float MaxEngineForce = 30000;
    float CurEngineForce = 0;
    float Acceleration = 60;         ///< Force along the tilt, per degree.
    float RotationSpeed = 1.2f;      ///< Yaw rate of the tail rotor, radians a second.
    float TiltSpeed = 1.5f;          ///< Of the cyclic, radians a second.
    float StabilizationForce = 3;    ///< How fast the yaw stops once the tail rotor is let go.
    bool HeliBladesHitting = false;  ///< Set by the rotors while their blades strike something.

    /// The registered controller, or else the first in the scene; absent when there is none.
    static Ref<HeliController> Instance();

    /// Moves the body's spin about the vertical towards one that grows with the engine; nothing with the engine off.
    void RotateAround(float force);
    /// Drains engine force while it is above three quarters of its maximum.
    void EngineSlowDown(float value);
    float GetEngineForceValue() const { return CurEngineForce / MaxEngineForce; }
    /// The engine force is past the share that lifts.
    bool TakeOff() const { return _takeOff; }
    float MinAngle() const { return _minAngle; }
    float CurAcceleration() const { return _curAcceleration; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    void Collective(RigidBody& body, float dt);
    void Attitude(RigidBody& body, float dt);
    void MoveSpinTowards(RigidBody& body, Vector3 target, float f) const;

    Ref<Object> _heliPivot;
    float _minAngle = 330;
    float _curAcceleration = 0;
    Vector3 _lastPos;
    float _forceToTakeOff = 0;
    bool _takeOff = false;
};

}  // namespace game
