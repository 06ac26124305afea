#pragma once

#include "game/session/levels/movement_helper.h"

// The ways of standing an object on the road. Without a road, or without its shape, each leaves the object's height.

namespace game {

/// By its own box collider.
class ColliderMovementHelper : public MovementHelper {
public:
    float CalculateGroundOffset() override;
};

/// By its own sphere collider, whose centre comes to lie half a radius above the road.
class ColliderSphereMovementHelper : public MovementHelper {
public:
    float CalculateGroundOffset() override;
};

/// By its origin.
class ChildColliderMovementHelper : public MovementHelper {
public:
    float CalculateGroundOffset() override;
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
