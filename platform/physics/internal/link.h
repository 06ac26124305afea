#pragma once

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include "platform/physics/internal/body.h"
#include "platform/physics/joint.h"

namespace platform::physics {

/// A `Joint` as the simulation sees it.
class Link {
public:
    explicit Link(Joint& joint) : joint(joint) {}

    /// Finds the two bodies for this step. False when the joint holds nothing.
    bool Connect(btRigidBody& world);
    /// The constraint, set up from the joint's settings and the bodies' masses as they are now.
    btTypedConstraint& Prepare();
    /// Moves the body back when it has strayed further than the joint allows.
    void Project();

    Joint& joint;
    Body* own = nullptr;
    Body* other = nullptr;  ///< Null for the world.

private:
    btTransform OtherPose() const { return other ? other->Pose() : btTransform::getIdentity(); }
    void ApplyRange(int axis, const Joint::Range& range);

    Lifeline boundOwn_, boundOther_;  ///< The bodies that the constraint was made for.
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
    btTransform rest_;  ///< The own object in the other's frame.
    btVector3 ownPivot_, otherPivot_;
};

}  // namespace platform::physics
