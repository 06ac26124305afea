#pragma once

#include "platform/core/json.h"
#include "tools/bake/mesh/shape.h"

namespace tools {

/// A box collider.
struct Solid {
    Bounds box;
    Quaternion rotation;  ///< About the box's centre.
    bool isRoad = false;  ///< To be driven on: it goes on the layer "Road".
};

/// A piece of scenery: how it looks, and what stops a car.
struct Prop {
    Shape shape;
    Shape ground;  ///< Lies flat, and so casts no shadow.
    Shape detail;  ///< Small things such as lamps and benches, which are drawn only near the camera.
    std::vector<Solid> solids;

    Prop& Add(const Prop& other);
    Prop& Place(Vector3 position, Quaternion rotation = {});
    Prop& Place(Vector3 position, float yaw) { return Place(position, Quaternion::Euler(0, yaw, 0)); }
    Prop& MirrorX();
    /// Makes an upright box solid.
    Prop& Block(const Bounds& box, bool isRoad = false);

    /// One object with a `BoxCollider` for each solid.
    Json::Array ColliderObjects() const;
};

}  // namespace tools
