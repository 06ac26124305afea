#pragma once

#include <memory>
#include <optional>

#include "platform/scene/object.h"

namespace platform {

namespace physics {
class Body;
}

/// What the amount of a push means.
enum class ForceMode {
    Force,           ///< Newtons, through the next step.
    Acceleration,    ///< The same, whatever the mass.
    Impulse,         ///< Newton-seconds, at once.
    VelocityChange,  ///< The same, whatever the mass.
};

/// Ways in which a body may not move: along the world's axes, and about its own.
enum class Freeze {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};

constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<int>(a) | static_cast<int>(b));
}

/// Lets physics move its object. It is made of the colliders on and below the object, down to the next body. Writing
/// the object's pose teleports it and keeps its velocity, also while time stands still. Vectors are in world space
/// unless their name says otherwise; angular velocities are radians a second.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float drag = 0;  ///< Each step multiplies the velocity by 1 - drag x step.
    float angularDrag = 0.05f;
    float maxAngularVelocity = 7;
    /// Outside the physics steps, shows the object between its last two poses, so that it moves evenly on screen.
    bool interpolate = true;
    /// Stops a fast body at what lies in its way, rather than let it jump through in one step.
    bool continuous = true;
    /// Off, its colliders touch and trigger nothing.
    bool detectCollisions = true;

    /// Kilograms.
    float Mass() const { return mass_; }
    void SetMass(float mass);
    /// A kinematic body has no velocity and yields to nothing; it goes where its object is put.
    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    Freeze Constraints() const { return constraints_; }
    void SetConstraints(Freeze constraints);

    // ---- Mass distribution. Each value follows the colliders until it is set. Setting one is cheap, moves nothing and
    // leaves the others alone.

    /// Metres from the object's origin, along its axes.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 center);
    Vector3 WorldCenterOfMass() const;
    /// The moments of inertia, in kg m², about the axes that `InertiaTensorRotation` gives.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(Vector3 moments);
    Quaternion InertiaTensorRotation() const;
    void SetInertiaTensorRotation(Quaternion rotation);

    // ---- Motion

    /// The pose after the last step. The object's lags behind it when it is interpolated.
    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    /// Of the centre of mass.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    /// The velocity of the part of the body that is at a point.
    Vector3 PointVelocity(Vector3 point) const;

    // ---- Pushes. Any but zero wakes the body; one that is not finite is a fault.

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 point, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Along the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force) { AddForce(Rotation() * force, mode); }
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force) { AddTorque(Rotation() * torque, mode); }
    /// Pushes away from `center`, fading to nothing at `radius`, as if the blast came from `upwards` metres lower.
    void AddExplosionForce(float force, Vector3 center, float radius, float upwards = 0,
                           ForceMode mode = ForceMode::Force);

    // ---- Sleep. A body that has been still for half a second is not simulated until something disturbs it.

    bool IsSleeping() const;
    /// Also stops it.
    void Sleep();
    void WakeUp();

    /// Lists the authored members, some of which are private.
    template <class Builder>
    static void Describe(Builder& type);

private:
    friend class physics::Body;

    void OnEnable() final;
    void OnDisable() final;
    void OnParentChanged() final;
    void OnMoved() final;

    /// The simulated body, brought up to date with what has been done to the scene.
    physics::Body& Current() const;
    void ReassignColliders();

    std::unique_ptr<physics::Body> body_;
    std::optional<Vector3> centerOfMass_;
    std::optional<Vector3> inertiaTensor_;
    std::optional<Quaternion> inertiaTensorRotation_;
    float mass_ = 1;
    Freeze constraints_ = Freeze::None;
    bool kinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace platform
