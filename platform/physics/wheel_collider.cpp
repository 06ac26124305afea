/*
 * Holds a wheel's settings and leaves its simulated state to a `Tyre`, which is in the simulation
 * only while the component is enabled. The ground hit and the pose to show are read back from it.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/physics/internal/simulation.h"
#include "platform/physics/internal/tyre.h"
#include "platform/reflect/register.h"

namespace platform {

WheelCollider::WheelCollider() : tyre_(std::make_unique<physics::Tyre>(*this)) {}
WheelCollider::~WheelCollider() = default;

const std::optional<CastHit>& WheelCollider::GroundHit() const { return tyre_->hit; }

Vector3 WheelCollider::WheelPosition() const {
    // A drop of 0.5 with a suspension of 0.3 shows the wheel 0.3 below its object.
    return Owner().Position() - Owner().Up() * Min(tyre_->drop, suspensionDistance);
}

Quaternion WheelCollider::WheelRotation() const {
    return Owner().Rotation() * Quaternion::Euler(tyre_->rollDegrees, steerAngle, 0);
}

void WheelCollider::OnEnable() { physics::Simulation::Current().Add(*tyre_); }

void WheelCollider::OnDisable() {
    physics::Simulation::Current().Remove(*tyre_);
    // A new tyre forgets the last hit, drop and roll, so a disabled wheel does not go on reporting
    // ground.
    tyre_ = std::make_unique<physics::Tyre>(*this);
}

REGISTER(WheelCollider, Component) {
    FIELDS(radius, suspensionDistance, spring, damper, forwardGrip, sidewaysGrip, motorTorque, brakeTorque, steerAngle);
}

}  // namespace platform
