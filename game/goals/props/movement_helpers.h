#pragma once

#include "game/session/levels/movement_helper.h"

namespace platform {
class BoxCollider;
class SphereCollider;
}  // namespace platform

// The ways of standing an object on the road. Without a road, or without its shape, each leaves the object's height.

namespace game {

/// By its own box collider.
class ColliderMovementHelper : public MovementHelper {
public:
    Color gizmoColorBase{1, 1, 1, 0.5f};  ///< Of the box that the editor draws.

    float CalculateGroundOffset() override;
    /// The object's collider when it is a box, found once.
    Ref<BoxCollider> GetCollider();

private:
    Ref<BoxCollider> collider_;
};

/// By its own sphere collider, whose centre comes to lie half a radius above the road.
class ColliderSphereMovementHelper : public MovementHelper {
public:
    Color gizmoColorBase{1, 1, 1, 0.5f};  ///< Of the sphere that the editor draws.

    float CalculateGroundOffset() override;
    /// The object's collider when it is a sphere, found once.
    Ref<SphereCollider> GetCollider();

private:
    Ref<SphereCollider> collider_;
};

/// By its origin.
class ChildColliderMovementHelper : public MovementHelper {
public:
    Color gizmoColorBase{1, 1, 1, 0.1f};  ///< Of the box that the editor draws.
    Bounds gizmoBounds;                   ///< What the editor draws.

    float CalculateGroundOffset() override;
    /// The object's collider when it is a box, found once.
    Ref<BoxCollider> GetCollider();

private:
    Ref<BoxCollider> collider_;
};

/// By the lowest point of the renderers on it and below it.
class ChildRendererMovementHelper : public MovementHelper {
public:
    float CalculateGroundOffset() override;
    /// Measures `rendererBounds` and `boundsOffset`.
    virtual void CalculateBounds();

    Bounds rendererBounds;  ///< Around the renderers below the object, in the world.
    Vector3 boundsOffset;   ///< From the middle of `rendererBounds` to the object.
};

/// As the base does.
class FixedHeightMovementHelper : public MovementHelper {};

}  // namespace game
