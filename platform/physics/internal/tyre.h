#pragma once

#include "platform/physics/internal/body.h"
#include "platform/physics/wheel_collider.h"

namespace platform::physics {

/// A `WheelCollider` as the simulation sees it. Its spring and its grip are solved as impulses together with those of
/// the other wheels, starting from the last step's, so a braked car comes to a true standstill, also on a slope.
class Tyre {
public:
    explicit Tyre(WheelCollider& wheel) : wheel_(wheel) {}

    /// The body that it carries; null when there is none or it is kinematic.
    Body* FindBody();
    /// Feels for the ground. Answers whether there is any, and so anything to solve.
    bool Prepare(double step);
    /// One round of finding the impulses.
    void Solve();
    /// Rolls the wheel, and pushes back on the ground, if that is a body.
    void Finish(double step);

    std::optional<CastHit> hit;
    float drop = kInfinity;  ///< How far the ground lets the centre hang below the object.
    float rollDegrees = 0;

private:
    /// One direction in which the wheel pushes its body.
    struct Row {
        void Aim(btRigidBody& body, const btVector3& direction, const btVector3& point,
                 const btVector3& groundVelocity);
        double Speed(const btRigidBody& body) const;
        void Apply(btRigidBody& body, double change) const;
        /// Moves the impulse, within limits, to where speed + softness x impulse = target.
        void Solve(btRigidBody& body, double target, double softness, double least, double most);

        btVector3 direction, lever, spinPerImpulse;
        double speedPerImpulse = 0;
        double groundSpeed = 0;
        double impulse = 0;
    };

    void PrepareSpring(double step);

    WheelCollider& wheel_;
    Ref<RigidBody> carried_;
    btRigidBody* rigid_ = nullptr;  ///< Set for a step in which it is on the ground.
    Row up_, along_, across_;
    double springTarget_ = 0, springSoftness_ = 0;
    double motorImpulse_ = 0, brakeImpulse_ = 0;
};

}  // namespace platform::physics
