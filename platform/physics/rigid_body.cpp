/*
 * Keeps a body's authored values in the component and its simulated state in the `physics::Body`
 * that it owns. Setters that affect mass store the value and mark the mass as changed; the next
 * `Current()` brings the body up to date before anything is read from it. Pushes end in
 * `Body::Push` as a force and a twist about the centre of mass. Enabling and disabling add the
 * body to the simulation or take it out, and then reshape the colliders.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/internal/simulation.h"
#include "platform/reflect/register.h"

namespace platform {

using physics::FromBullet;
using physics::Simulation;
using physics::ToBullet;

namespace {

constexpr float kLeastMass = 1e-6f;

// The four modes are two separate choices: here, whether a push acts at once or through the step;
// below, whether it is given without regard to mass.
bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

Vector3 Finite(Vector3 value, const char* what) {
    if (!IsFinite(value)) Fail("a body's {} cannot be {}", what, value);
    return value;
}

}  // namespace

// The body exists from construction on, so setters can use it before the component is enabled.
RigidBody::RigidBody() : body_(std::make_unique<physics::Body>(*this)) {}
// Defined here because the header only declares `physics::Body`, and `unique_ptr` needs the whole
// type to destroy it.
RigidBody::~RigidBody() = default;

// An enabled body catches up together with the simulation; any other just takes its object's pose.
// The mass comes last, so callers can read its distribution straight away.
physics::Body& RigidBody::Current() const {
    if (IsActiveAndEnabled()) {
        Simulation::Current().CatchUp();
    } else {
        body_->TakeObjectPose();
    }
    body_->UpdateMass();
    return *body_;
}

void RigidBody::SetMass(float mass) {
    // Zero and negative masses become 0.000001, so the mass stays above zero.
    mass_ = Max(mass, kLeastMass);
    body_->MassChanged();
}

void RigidBody::SetKinematic(bool kinematic) {
    // Setting the same value again must not halt a moving body.
    if (kinematic == kinematic_) return;
    // Comes before `kinematic_` changes, so that the body is brought up to date as the kind it was
    // until now.
    if (IsActiveAndEnabled()) Current().Show(1);
    kinematic_ = kinematic;
    body_->MassChanged();
    body_->Halt();
    body_->Wake();
    // What it may touch has changed.
    for (physics::Shape* shape : body_->shapes) shape->collider.Reshape();
}

void RigidBody::SetUseGravity(bool useGravity) {
    // Wakes only on the change from off to on: a body asleep in mid-air has to start falling,
    // while one that loses gravity can rest on.
    if (!std::exchange(useGravity_, useGravity) && useGravity) body_->Wake();
}

void RigidBody::SetConstraints(Freeze constraints) {
    if (std::exchange(constraints_, constraints) == constraints) return;
    body_->MassChanged();
    body_->Wake();
}

Vector3 RigidBody::CenterOfMass() const { return Current().MassDistribution().center; }
Vector3 RigidBody::WorldCenterOfMass() const { return FromBullet(Current().rigid.getCenterOfMassPosition()); }
Vector3 RigidBody::InertiaTensor() const { return Current().MassDistribution().moments; }
Quaternion RigidBody::InertiaTensorRotation() const { return Current().MassDistribution().axes; }

void RigidBody::SetCenterOfMass(Vector3 center) {
    centerOfMass_ = Finite(center, "centre of mass");
    body_->MassChanged();
}

void RigidBody::SetInertiaTensor(Vector3 moments) {
    inertiaTensor_ = Finite(moments, "inertia");
    body_->MassChanged();
}

void RigidBody::SetInertiaTensorRotation(Quaternion rotation) {
    inertiaTensorRotation_ = rotation.Normalized();
    body_->MassChanged();
}

Vector3 RigidBody::Position() const { return FromBullet(Current().Pose().getOrigin()); }
Quaternion RigidBody::Rotation() const { return FromBullet(Current().Pose().getRotation()); }
// Writes the object, not the body. `Position()` sees the new pose because `Current()` catches up
// with the move or, for a body that is not enabled, copies the object's pose.
void RigidBody::SetPosition(Vector3 position) { Owner().SetPosition(Finite(position, "position")); }
void RigidBody::SetRotation(Quaternion rotation) { Owner().SetRotation(rotation); }

Vector3 RigidBody::Velocity() const { return FromBullet(body_->rigid.getLinearVelocity()); }
Vector3 RigidBody::AngularVelocity() const { return FromBullet(body_->rigid.getAngularVelocity()); }
Vector3 RigidBody::PointVelocity(Vector3 point) const { return FromBullet(Current().PointVelocity(ToBullet(point))); }

void RigidBody::SetVelocity(Vector3 velocity) {
    if (kinematic_) return;
    body_->rigid.setLinearVelocity(ToBullet(Finite(velocity, "velocity")));
    // Setting zero does not wake the body, so one that sleeps can be stopped without disturbing
    // it.
    if (velocity != Vector3::Zero()) body_->Wake();
}

void RigidBody::SetAngularVelocity(Vector3 velocity) {
    if (kinematic_) return;
    body_->rigid.setAngularVelocity(ToBullet(Finite(velocity, "angular velocity")));
    if (velocity != Vector3::Zero()) body_->Wake();
}

// At the centre of mass the arm is zero, so the push turns nothing.
void RigidBody::AddForce(Vector3 force, ForceMode mode) { AddForceAtPosition(force, WorldCenterOfMass(), mode); }

void RigidBody::AddForceAtPosition(Vector3 force, Vector3 point, ForceMode mode) {
    if (!IsActiveAndEnabled()) return;
    // Modes that ignore mass are turned into a force or impulse here: an acceleration of 3 on a
    // mass of 2 becomes a push of 6.
    const btVector3 push = ToBullet(Finite(force, "force")) * (IgnoresMass(mode) ? mass_ : 1);
    // The twist is arm x push: a push of (0, 0, 10) applied 2 metres along x gives (0, -20, 0).
    const btVector3 arm = ToBullet(Finite(point, "point of force") - WorldCenterOfMass());
    body_->Push(push, arm.cross(push), IsInstant(mode));
}

void RigidBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!IsActiveAndEnabled()) return;
    btVector3 twist = ToBullet(Finite(torque, "torque"));
    physics::Body& body = Current();
    if (IgnoresMass(mode)) {
        const btMatrix3x3& axes = body.rigid.getWorldTransform().getBasis();
        // `twist * axes` multiplies by the transpose, which brings the twist into the body's own
        // axes. There each component is scaled by its moment of inertia, and `axes` turns the
        // result back to world space. With all moments at 2, an angular acceleration of 3 becomes
        // a torque of 6.
        twist = axes * (body.rigid.getLocalInertia() * (twist * axes));
    }
    body.Push(physics::Splat(0), twist, IsInstant(mode));
}

void RigidBody::AddExplosionForce(float force, Vector3 center, float radius, float upwards, ForceMode mode) {
    const Vector3 target = WorldCenterOfMass();
    // Fades in a straight line: 4 metres away with a radius of 10 leaves 0.6 of the force. A
    // radius of zero or less means no fading. `upwards` tilts the direction only and does not
    // count in the distance.
    const float share = radius > 0 ? Clamp01(1 - Distance(target, center) / radius) : 1;
    AddForce((target - center + Vector3::Up() * upwards).Normalized() * (force * share), mode);
}

bool RigidBody::IsSleeping() const { return !Current().IsAwake(); }
void RigidBody::Sleep() { Current().Sleep(); }
void RigidBody::WakeUp() { body_->Wake(); }

void RigidBody::OnEnable() {
    Simulation::Current().Add(*body_);
    ReassignColliders();
}

void RigidBody::OnDisable() {
    Simulation::Current().Remove(*body_);
    ReassignColliders();
}

void RigidBody::OnParentChanged() {
    if (IsActiveAndEnabled()) Simulation::Current().NoteHierarchyChanged();
}

void RigidBody::OnMoved() {
    if (IsActiveAndEnabled()) Simulation::Current().NoteMoved(*body_);
}

// Which body a collider belongs to depends on the bodies that are enabled, so this runs after the
// body has been added or removed. Inactive colliders are included.
void RigidBody::ReassignColliders() {
    for (const Ref<Collider>& collider : Owner().GetAllInChildren<Collider>(Include::Inactive)) collider->Reshape();
}

template <class Builder>
void RigidBody::Describe(Builder& type) {
    type.Property("mass", &RigidBody::Mass, &RigidBody::SetMass);
    type.Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic);
    type.Property("useGravity", &RigidBody::UsesGravity, &RigidBody::SetUseGravity);
    type.Property("constraints", &RigidBody::Constraints, &RigidBody::SetConstraints);
    FIELDS(drag, angularDrag, maxAngularVelocity, interpolate, continuous, detectCollisions);
    // Listed as the optional fields themselves: the getters would answer with a computed value,
    // and an unset one could no longer be told from one that was set.
    type.Field("centerOfMass", &RigidBody::centerOfMass_).Field("inertiaTensor", &RigidBody::inertiaTensor_);
    type.Field("inertiaTensorRotation", &RigidBody::inertiaTensorRotation_);
    type.Probe("velocity", &RigidBody::Velocity).CreatedFirst();
}

REGISTER_FLAGS(Freeze, None, PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, Position, Rotation, All);
REGISTER(RigidBody, Component) { RigidBody::Describe(type); }

}  // namespace platform
