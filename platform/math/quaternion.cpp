/*
 * Builds, converts and blends rotations. Euler, LookRotation and FromTo rest on AngleAxis or on a
 * matrix of axes, while the blends all end in Blend, which picks the short way and restores length
 * 1. Inverse only flips the sign of x, y and z, so Angle, and the slerps that use it, expect
 * inputs of length 1.
 */
#include "platform/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

/// Degrees in 0..360, where rounding noise just below zero reads as 0.
float PositiveDegrees(double radians) {
    const auto degrees = static_cast<float>(glm::degrees(radians));
    // -90 becomes 270, but -0.00001 becomes 0 rather than a number just under 360.
    return degrees < -1e-4f ? degrees + 360 : Max(degrees, 0.0f);
}

// The weights need not add up to 1, since the sum is normalised.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    // A quaternion and its negative are the same rotation; flipping one keeps the blend on the
    // shorter arc.
    if (Dot(a, b) < 0) weightB = -weightB;
    const Vector4 sum = Vector4(a.x, a.y, a.z, a.w) * weightA + Vector4(b.x, b.y, b.z, b.w) * weightB;
    return Quaternion(sum.x, sum.y, sum.z, sum.w).Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, hence z, x, y.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float length = axis.Length();
    if (length == 0) return {};
    const float half = degrees * kDegToRad / 2;
    // Dividing by the length lets the axis have any length. 90 degrees about Up gives about (0,
    // 0.707, 0, 0.707).
    axis *= std::sin(half) / length;
    return {axis.x, axis.y, axis.z, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    forward = forward.Normalized();
    const Vector3 right = Cross(up.Normalized(), forward).Normalized();
    // `right` is zero when `forward` is zero or runs along `up`. FromTo then gives some valid
    // turn, or none for a zero `forward`.
    if (right == Vector3::Zero()) return FromTo(Vector3::Forward(), forward);
    up = Cross(forward, right);
    const glm::quat q =
        glm::quat_cast(glm::mat3(right.x, right.y, right.z, up.x, up.y, up.z, forward.x, forward.y, forward.z));
    return {q.x, q.y, q.z, q.w};
}

Quaternion Quaternion::FromTo(Vector3 from, Vector3 to) {
    const Vector3 axis = Cross(from.Normalized(), to.Normalized());
    // Parallel directions have no cross product. For opposite ones the half turn still needs an
    // axis, and any perpendicular will do.
    return AngleAxis(Angle(from, to), axis == Vector3::Zero() ? AnyPerpendicular(from) : axis);
}

Vector3 Quaternion::EulerAngles() const {
    // m[2] is the turned forward axis, and `level` is the length of its horizontal part.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(w, x, y, z)));
    const double level = std::hypot(m[2].x, m[2].z);
    const float pitch = PositiveDegrees(std::atan2(-m[2].y, level));
    // Looking straight up or down, yaw and roll turn about one axis: yaw takes it all.
    if (level < 1e-5) return {pitch, PositiveDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, PositiveDegrees(std::atan2(m[2].x, m[2].z)), PositiveDegrees(std::atan2(m[0].y, m[1].y))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const float sine = Vector3(x, y, z).Length();
    // The sine is never negative, so atan2 gives 0..180 and doubling it gives 0..360.
    degrees = 2 * std::atan2(sine, w) * kRadToDeg;
    axis = sine > 0 ? Vector3(x, y, z) / sine : Vector3::Right();
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    return length > 0 ? Quaternion(x / length, y / length, z / length, w / length) : Quaternion();
}

float Angle(Quaternion a, Quaternion b) {
    const Quaternion turn = a.Inverse() * b;
    const float sine = Vector3(turn.x, turn.y, turn.z).Length();
    // The absolute w treats a quaternion and its negative alike. Noise reads as exactly 0, which
    // RotateTowards tests for.
    return sine < 1e-6f ? 0 : 2 * std::atan2(sine, std::abs(turn.w)) * kRadToDeg;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t) { return Blend(from, 1 - t, to, t); }

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
    const float arc = Angle(from, to) * kDegToRad / 2;
    // For tiny arcs both sines approach 0 and the weights lose their meaning, while a plain blend
    // is practically the same.
    if (arc < 1e-3f) return LerpUnclamped(from, to, t);
    // The usual division by sin(arc) is left out because Blend normalises anyway.
    return Blend(from, std::sin((1 - t) * arc), to, std::sin(t * arc));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Testing for 0 first avoids dividing by it when `maxDegrees` is negative. At 90 degrees
    // apart, a limit of 30 gives t = 1/3.
    return angle == 0 || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

}  // namespace platform
