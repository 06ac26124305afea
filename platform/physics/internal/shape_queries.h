#pragma once

#include "platform/physics/internal/shape.h"

class btConvexShape;

namespace platform::physics {

/// Where something on its way meets a shape.
struct Meeting {
    double fraction = 0;  ///< Of the whole way.
    btVector3 point;
    btVector3 normal;  ///< Out of the shape.
};

/// A ray, or a sphere when `radius` is above 0. One that starts in the shape does not meet it.
std::optional<Meeting> Cast(const Shape& shape, const btVector3& from, const btVector3& motion, double radius);

/// How much of `motion` the convex `mover` can make and sink no further into `obstacle` than contacts can mend.
double FreeFraction(const Shape& mover, const btVector3& motion, const Shape& obstacle);

bool Overlaps(const Shape& shape, const btConvexShape& volume, const btTransform& pose);
/// `convex` is no triangle mesh.
bool Overlaps(const Shape& shape, const Shape& convex);

}  // namespace platform::physics
