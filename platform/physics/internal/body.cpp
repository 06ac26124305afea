/*
 * Keeps one body's pose, mass and velocities, and carries them between the scene object and
 * Bullet. `Accelerate` turns the collected forces into velocities, `Advance` turns the solved
 * velocities into a new pose, and `Show` writes a blend of the last two poses to the object. What
 * the object then reads is remembered, so that `FollowObject` can tell a foreign write from the
 * body's own. Changes of shape or mass only set flags; `UpdateMass` does the work.
 */
#include "platform/physics/internal/body.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransformUtil.h>

#include "platform/physics/internal/shape.h"

namespace platform::physics {
namespace {

constexpr double kStillSpeed = 0.03;  ///< Metres, and radians, a second.
constexpr double kSecondsToSleep = 0.5;
// Keeps a tiny body from getting a moment of zero, which would lock its rotation.
constexpr float kLeastMoment = 1e-6f;

// The box round the shape times the share of it that is filled. Sides count as at least 1 cm, so a
// flat box of 2 by 2 by 0 still gives 0.04.
double VolumeOf(const Geometry& geometry) {
    const btVector3 size = ToBullet(Max(geometry.extents * 2, Vector3::One() * 0.01f));
    const double filled = geometry.kind == Geometry::Kind::Box      ? 1
                          : geometry.kind == Geometry::Kind::Sphere ? 0.52
                                                                    : 0.7;
    return filled * size.x() * size.y() * size.z();
}

/// The inertia of one kilogram at `arm`.
btMatrix3x3 PointInertia(const btVector3& arm) {
    // The parallel axis theorem: an arm of (2, 0, 0) gives 0 about x and 4 about y and z.
    return btMatrix3x3::getIdentity() * arm.length2() - btMatrix3x3(arm * arm.x(), arm * arm.y(), arm * arm.z());
}

}  // namespace

Body::Body(RigidBody& component) : component(component), rigid(1, nullptr, nullptr) {
    rigid.setFlags(0);  // No gyroscopic torque: the vehicles are tuned without it.
}

Body* Body::On(const Object& object) {
    const Ref<RigidBody> found = object.Get<RigidBody>();
    return found && found->IsActiveAndEnabled() ? &Of(*found) : nullptr;
}

Body* Body::Above(const Object& object) {
    for (const Object* link = &object; link; link = link->Parent().Get()) {
        if (Body* body = On(*link)) return body;
    }
    return nullptr;
}

void Body::TakeObjectPose() {
    NoteShown();
    previousPosition_ = shownPosition_;
    previousRotation_ = shownRotation_;
    pose_ = ToBullet(shownPosition_, shownRotation_);
    PlaceRigid();
}

bool Body::FollowObject() {
    const Object& owner = component.Owner();
    if (owner.PoseVersion() == shownVersion_) return false;
    // Only what was written is taken over: the other half may be showing an interpolated value.
    const bool moved = owner.Position() != shownPosition_;
    const bool turned = owner.Rotation() != shownRotation_;
    if (!moved && !turned) return false;
    // Overwrites what the two comparisons read, so it has to follow them. The previous pose is set
    // along with the new one below, so that `Show` does not blend across the jump.
    NoteShown();
    if (moved) pose_.setOrigin(ToBullet(previousPosition_ = shownPosition_));
    if (turned) pose_.setRotation(ToBullet(previousRotation_ = shownRotation_));
    PlaceRigid();
    Wake();
    return true;
}

void Body::Show(float fraction) {
    Object& owner = component.Owner();
    // True only from the second showing in sleep on, so the first still puts the object at its
    // resting pose.
    const bool shownAtRest = std::exchange(shownAsleep_, asleep_) && asleep_;
    if (shownAtRest && owner.PoseVersion() == shownVersion_) return;

    Vector3 position = FromBullet(pose_.getOrigin());
    Quaternion rotation = FromBullet(pose_.getRotation());
    if (fraction < 1) {
        position = Lerp(previousPosition_, position, fraction);
        rotation = Lerp(previousRotation_, rotation, fraction);
    }
    if (owner.Position() != position || owner.Rotation() != rotation) owner.SetPose(position, rotation);
    NoteShown();
}

void Body::NoteShown() {
    const Object& owner = component.Owner();
    shownPosition_ = owner.Position();
    shownRotation_ = owner.Rotation();
    shownVersion_ = owner.PoseVersion();
}

void Body::Shift(const btVector3& offset) {
    pose_.getOrigin() += offset;
    PlaceRigid();
}

void Body::ShapesChanged() {
    shapesStale_ = massStale_ = true;
    asleep_ = false;
}

Body::Distribution Body::DistributionOfShapes() const {
    double volume = 0;
    btVector3 center = Splat(0);
    btMatrix3x3 inertia = btMatrix3x3::getIdentity() * 0;
    for (const Shape* shape : shapes) {
        if (!shape->IsSolid()) continue;
        const double share = VolumeOf(shape->geometry);
        const btMatrix3x3& axes = shape->offset.getBasis();
        btVector3 moments;
        shape->Volume().calculateLocalInertia(share, moments);
        volume += share;
        center += shape->offset.getOrigin() * share;
        // Turns the shape's moments into the object's axes and moves them to the object's origin,
        // where they can be added up.
        inertia += axes.scaled(moments).timesTranspose(axes) + PointInertia(shape->offset.getOrigin()) * share;
    }
    if (volume == 0) return {{}, Vector3::One() / 6, {}};  // A cube of one metre.

    center /= volume;
    // Now per kilogram and about the centre of mass. Two points of share 1 at x = 0 and x = 2 sum
    // to 4 about y; halved that is 2, and less 1 for the centre at x = 1 it is 1.
    inertia = inertia * (1 / volume) - PointInertia(center);
    btMatrix3x3 axes;
    inertia.diagonalize(axes, 1e-6, 20);
    btQuaternion rotation;
    axes.getRotation(rotation);
    return {FromBullet(center), FromBullet(btVector3(inertia[0][0], inertia[1][1], inertia[2][2])),
            FromBullet(rotation)};
}

void Body::UpdateMass() {
    if (!std::exchange(massStale_, false)) return;
    // `ShapesChanged` sets both flags, so the test above misses nothing. After `MassChanged` alone
    // the last result for one kilogram is used again.
    if (std::exchange(shapesStale_, false)) ofShapes_ = DistributionOfShapes();
    distribution_ = {component.centerOfMass_.value_or(ofShapes_.center),
                     component.inertiaTensor_.value_or(ofShapes_.moments * component.mass_),
                     component.inertiaTensorRotation_.value_or(ofShapes_.axes)};

    btVector3 moments = ToBullet(Max(distribution_.moments, Vector3::One() * kLeastMoment));
    massFrame_ = ToBullet(distribution_.center, distribution_.axes);
    if (static_cast<int>(component.constraints_) & static_cast<int>(Freeze::Rotation)) {
        // Frozen axes are the object's own, so the inertia is taken about those.
        const btMatrix3x3 axes = massFrame_.getBasis();
        const btMatrix3x3 inertia = axes.scaled(moments).timesTranspose(axes);
        for (int axis = 0; axis < 3; ++axis)
            moments[axis] = IsFrozen(Freeze::RotationX, axis) ? 0 : inertia[axis][axis];
        // With the frame along the object's axes, a zero moment locks just the one axis that is
        // frozen.
        massFrame_.getBasis().setIdentity();
    }
    btVector3 freedom;
    for (int axis = 0; axis < 3; ++axis) freedom[axis] = IsFrozen(Freeze::PositionX, axis) ? 0 : 1;

    // To Bullet, a mass or a moment of zero is an immovable one.
    rigid.setMassProps(IsDynamic() ? component.mass_ : 0, IsDynamic() ? moments : Splat(0));
    rigid.setLinearFactor(freedom);
    PlaceRigid();
}

bool Body::IsFrozen(Freeze first, int axis) const {
    // Relies on the flags for x, y and z being neighbouring bits in that order.
    return (static_cast<int>(component.constraints_) & static_cast<int>(first) << axis) != 0;
}

bool Body::IsDrowsy() const { return stillSeconds_ >= kSecondsToSleep; }

void Body::Wake() {
    asleep_ = false;
    stillSeconds_ = 0;
}

void Body::Sleep() {
    Halt();
    // Makes the next `Show` write the object once more, since `Halt` has ended the blend.
    shownAsleep_ = false;
    asleep_ = true;
    // It stays drowsy, so being roused by a neighbour does not start the wait anew.
    stillSeconds_ = kSecondsToSleep;
}

void Body::Halt() {
    force_ = torque_ = approachVelocity = Splat(0);
    rigid.setLinearVelocity(Splat(0));
    rigid.setAngularVelocity(Splat(0));
    previousPosition_ = FromBullet(pose_.getOrigin());
    previousRotation_ = FromBullet(pose_.getRotation());
}

void Body::Push(const btVector3& linear, const btVector3& angular, bool atOnce) {
    // A push of zero does not wake the body, so one applied in every step lets it sleep.
    if (!IsDynamic() || (linear.isZero() && angular.isZero())) return;
    Wake();
    if (atOnce) {
        rigid.applyCentralImpulse(linear);
        rigid.applyTorqueImpulse(angular);
    } else {
        force_ += linear;
        torque_ += angular;
    }
}

void Body::Accelerate(const btVector3& gravity, double step) {
    if (component.useGravity_) force_ += gravity * component.mass_;
    // Emptied as it is used, so a force acts for one step only. Gravity of -9.81 over a step of
    // 0.02 adds -0.1962 to the velocity, whatever the mass.
    rigid.applyCentralImpulse(std::exchange(force_, Splat(0)) * step);
    rigid.applyTorqueImpulse(std::exchange(torque_, Splat(0)) * step);
    // A drag of 60 with a step of 0.02 would give a factor of -0.2 and reverse the motion; the
    // floor of 0 stops the body instead.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * std::max(1 - component.drag * step, 0.0));
    rigid.setAngularVelocity(rigid.getAngularVelocity() * std::max(1 - component.angularDrag * step, 0.0));
    LimitVelocities();
    approachVelocity = rigid.getLinearVelocity();
    freeFraction = 1;
}

void Body::LimitVelocities() {
    // A vector times a matrix applies the transpose, which takes the spin into the object's frame,
    // where the frozen axes lie. It is turned back below.
    btVector3 spin = rigid.getAngularVelocity() * pose_.getBasis();
    for (int axis = 0; axis < 3; ++axis) {
        if (IsFrozen(Freeze::RotationX, axis)) spin[axis] = 0;
    }
    if (const double speed = spin.length(); speed > std::abs(component.maxAngularVelocity))
        spin *= std::abs(component.maxAngularVelocity) / speed;
    rigid.setAngularVelocity(pose_.getBasis() * spin);
    rigid.setLinearVelocity(rigid.getLinearVelocity() * rigid.getLinearFactor());
}

void Body::Advance(double step) {
    previousPosition_ = FromBullet(pose_.getOrigin());
    previousRotation_ = FromBullet(pose_.getRotation());

    const btVector3& velocity = rigid.getLinearVelocity();
    const btVector3& spin = rigid.getAngularVelocity();
    btTransform next;
    // A free fraction of 0.25 covers a quarter of the way, while the velocity stays whole for the
    // next step.
    btTransformUtil::integrateTransform(rigid.getWorldTransform(), velocity, spin, step * freeFraction, next);
    rigid.setCenterOfMassTransform(next);
    pose_ = next * massFrame_.inverse();

    const bool still = velocity.length() < kStillSpeed && spin.length() < kStillSpeed;
    stillSeconds_ = still ? stillSeconds_ + step : 0;
}

}  // namespace platform::physics
