#pragma once

#include <glm/mat4x4.hpp>

#include "platform/math/quaternion.h"

namespace platform {

/// Column-major: m[3] is the translation. Matrix4(1) is the identity; a default one is not initialised.
using Matrix4 = glm::mat4;

/// Scales, then rotates, then moves.
Matrix4 Trs(Vector3 position, Quaternion rotation, Vector3 scale = Vector3::One());
Matrix4 Inverse(const Matrix4& m);

/// Projections look along +z and map the near and far planes to -1 and +1. The field of view is vertical, in degrees.
Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

/// Transforms a direction: the translation is left out.
inline Vector3 MultiplyVector(const Matrix4& m, Vector3 v) {
    return {m[0].x * v.x + m[1].x * v.y + m[2].x * v.z, m[0].y * v.x + m[1].y * v.y + m[2].y * v.z,
            m[0].z * v.x + m[1].z * v.y + m[2].z * v.z};
}

/// Transforms a point, dividing by w where the matrix is a projection.
inline Vector3 MultiplyPoint(const Matrix4& m, Vector3 p) {
    const Vector3 point = MultiplyVector(m, p) + Vector3(m[3].x, m[3].y, m[3].z);
    const float w = m[0].w * p.x + m[1].w * p.y + m[2].w * p.z + m[3].w;
    return w == 1 || w == 0 ? point : point / w;
}

}  // namespace platform
