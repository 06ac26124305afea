#pragma once

#include "platform/physics/physics.h"

namespace platform {

namespace physics {
class Tyre;
}

/// A simple sprung wheel for the nearest body above it, as traffic uses. Its object marks the top of the wheel centre's
/// travel, and does not move. It feels for the ground with a ray, and grips without creeping. It keeps its body awake.
class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    float radius = 0.35f;
    float suspensionDistance = 0.3f;  ///< How far the centre can drop below the object.
    float spring = 35000;             ///< Newtons per metre that the wheel is pressed up from its lowest place.
    float damper = 4500;              ///< Newtons per metre a second.
    float forwardGrip = 1.2f;         ///< The most force along the wheel, over its load.
    float sidewaysGrip = 1;           ///< The most force across it, over its load.

    float motorTorque = 0;  ///< Newton-metres; positive drives forwards.
    float brakeTorque = 0;
    float steerAngle = 0;  ///< Degrees; positive is to the right.

    /// What it stood on in the last step; nothing in the air.
    const std::optional<CastHit>& GroundHit() const;
    bool IsGrounded() const { return GroundHit().has_value(); }
    /// Where to show the wheel: sprung, steered and rolled.
    Vector3 WheelPosition() const;
    Quaternion WheelRotation() const;

private:
    void OnEnable() final;
    void OnDisable() final;

    std::unique_ptr<physics::Tyre> tyre_;
};

}  // namespace platform
