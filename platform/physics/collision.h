#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace platform {

/// One place where two colliders touch.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;  ///< Out of the other collider, towards the own one.
    Ref<Collider> ownCollider;
    Ref<Collider> otherCollider;
};

/// Two bodies touching, or a body and one collider of the scenery, as the side that is told sees it. It may be kept.
struct Collision {
    Ref<Object> object;      ///< What was hit: the other body's object, or the other collider's when it has no body.
    Ref<RigidBody> body;     ///< The other body; absent for scenery.
    Ref<Collider> collider;  ///< The other collider of the first contact.
    Ref<Collider> ownCollider;
    /// The other's velocity less the own, before the impact: a car that hits a wall sees it point backwards.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  ///< Empty when the collision ends.
};

}  // namespace platform
