#pragma once

#include "platform/math/vector.h"

namespace platform {

/// A rotation; none by default. Angles are degrees, and a positive turn about Up is to the right.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {}; }
    /// Turns about z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// No rotation when the axis is zero.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Points z along `forward`, with y as near to `up` as can be. No rotation when `forward` is zero.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// The shortest turn from one direction to another.
    static Quaternion FromTo(Vector3 from, Vector3 to);

    /// The angles that Euler takes, each in 0..360.
    Vector3 EulerAngles() const;
    /// `degrees` is 0..360.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    /// Of length 1; no rotation when all four numbers are zero.
    Quaternion Normalized() const;

    /// First `b`, then this.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    constexpr Vector3 operator*(Vector3 v) const {
        const Vector3 axis(x, y, z);
        const Vector3 twist = Cross(axis, v) * 2;
        return v + twist * w + Cross(axis, twist);
    }
    /// Compares the four numbers, as vectors are compared.
    constexpr bool operator==(const Quaternion& b) const { return Vector4(x, y, z, w) == Vector4(b.x, b.y, b.z, b.w); }
};

constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Degrees between two rotations, 0..180.
float Angle(Quaternion a, Quaternion b);
/// All blends take the short way round. Lerp is cheaper than Slerp, but not of even speed.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

}  // namespace platform
