#pragma once

#include "platform/math/vector.h"

namespace platform {
class Mesh;
}

namespace platform::physics {

/// A collider's volume along its object's axes, in metres.
struct Geometry {
    enum class Kind { None, Box, Sphere, Capsule, Hull, Triangles };

    Kind kind = Kind::None;
    Vector3 center;
    Vector3 extents;  ///< Half the size of the box round it.
    int axis = 0;     ///< Of a capsule.
    const Mesh* mesh = nullptr;

    /// Of a sphere or a capsule.
    float Radius() const { return extents[(axis + 1) % 3]; }
};

}  // namespace platform::physics
