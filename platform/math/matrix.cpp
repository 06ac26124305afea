/*
 * Builds transforms and projections with glm, using its left-handed functions with a depth range
 * of -1 to 1 to match the header.
 */
#include "platform/math/matrix.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

Matrix4 Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The glm constructor takes w first, whereas Quaternion stores it last.
    const glm::mat3 axes = glm::mat3_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    // Scaling the rotated axes column by column equals rotation times scale, without a second
    // matrix product.
    return {glm::vec4(axes[0] * scale.x, 0), glm::vec4(axes[1] * scale.y, 0), glm::vec4(axes[2] * scale.z, 0),
            glm::vec4(position.x, position.y, position.z, 1)};
}

Matrix4 Inverse(const Matrix4& m) { return glm::inverse(m); }

Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    return glm::perspectiveLH_NO(fieldOfView * kDegToRad, aspect, nearPlane, farPlane);
}

Matrix4 Orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    return glm::orthoLH_NO(left, right, bottom, top, nearPlane, farPlane);
}

}  // namespace platform
