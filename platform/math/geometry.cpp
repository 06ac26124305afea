/*
 * Answers questions about boxes, planes and view volumes: growing a box, hitting it or a plane
 * with a ray, and taking the six planes from a matrix. Ray results are multiples of the
 * direction's length.
 */
#include "platform/math/geometry.h"

namespace platform {

void Bounds::Encapsulate(Vector3 point) { Encapsulate({point, Vector3::Zero()}); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(platform::Min(Min(), other.Min()), platform::Max(Max(), other.Max()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const { return platform::Min(platform::Max(point, Min()), Max()); }

std::optional<float> Bounds::Raycast(const Ray& ray) const {
    float enter = -kInfinity;
    float leave = kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = center[axis] - ray.origin[axis];
        if (ray.direction[axis] == 0) {
            // A ray parallel to these two faces hits only if it starts between them; dividing by 0
            // is avoided.
            if (std::abs(offset) > extents[axis]) return std::nullopt;
            continue;
        }
        const float reach = extents[axis] * Sign(ray.direction[axis]);
        enter = platform::Max(enter, (offset - reach) / ray.direction[axis]);
        leave = platform::Min(leave, (offset + reach) / ray.direction[axis]);
    }
    // With extents of 1, a ray from 5 units before the middle enters at 4 and leaves at 6. From
    // the middle itself the answer is -1, the entry behind the origin.
    if (enter <= leave && leave >= 0) return enter;
    return std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    Vector3 reach;
    // Absolute values add up the furthest reach on each axis, so a unit cube turned by 45 degrees
    // gets a box about 1.41 wide.
    for (int axis = 0; axis < 3; ++axis) reach += Abs(Vector3(m[axis].x, m[axis].y, m[axis].z)) * extents[axis];
    return {MultiplyPoint(m, center), reach * 2};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    // Positive when the ray runs against the normal; a hit from the back has both signs turned, so
    // it counts too.
    const float approach = -Dot(ray.direction, normal);
    if (approach == 0) return std::nullopt;
    const float along = SignedDistance(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

Frustum::Frustum(const Matrix4& worldToClip) {
    const auto row = [&m = worldToClip](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    for (int i = 0; i < 6; ++i) {
        // Pairs of planes for x, y and z: w + x is 0 on the left side and w - x on the right, and
        // both are positive inside.
        const Vector4 side = row(3) + row(i / 2) * (i % 2 == 0 ? 1.0f : -1.0f);
        const float length = Max(side.XYZ().Length(), 1e-20f);
        planes[i].normal = side.XYZ() / length;
        planes[i].distance = side.w / length;
    }
}

}  // namespace platform
