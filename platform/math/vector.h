/*
 * Defines small value types for two, three and four floats, with arithmetic that returns new
 * vectors and compound operators built on the plain ones. Equality has a tolerance, and Normalized
 * uses the same limit to return zero for very short vectors, so code can normalise first and then
 * compare with Zero() to detect a missing direction. The free functions combine these operators
 * with the scalar helpers, while those declared without a body are built on the Vector3 versions
 * or on quaternions. One formatter template serves all three types through fmt.
 */
#pragma once

#include <fmt/format.h>

#include "platform/math/scalar.h"

namespace platform {

/// Vectors nearer to each other than this are equal.
inline constexpr float kVectorTolerance = 1e-5f;

/// A point or direction in a plane. `*` and `/` between vectors work component by component.
struct Vector2 {
    // Components start at 0, which Zero() relies on.
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static constexpr Vector2 Up() { return {0, 1}; }
    static constexpr Vector2 Down() { return {0, -1}; }
    static constexpr Vector2 Right() { return {1, 0}; }
    static constexpr Vector2 Left() { return {-1, 0}; }

    // Returns a changed copy; the vector itself stays as it was.
    constexpr Vector2 WithX(float value) const { return {value, y}; }
    constexpr Vector2 WithY(float value) const { return {x, value}; }

    // There is no range check: any index but 0 means y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float LengthSquared() const { return x * x + y * y; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// The same direction at length 1; zero for a vector too short to have one.
    Vector2 Normalized() const {
        // The limit also keeps the division away from 0. A vector of length 0.00001 or less
        // becomes zero, not a unit vector made of rounding noise.
        const float length = Length();
        return length > kVectorTolerance ? *this / length : Vector2();
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(Vector2 b) const { return {x - b.x, y - b.y}; }
    // (2, 3) * (4, 5) is (8, 15); use Dot for the scalar product.
    constexpr Vector2 operator*(Vector2 b) const { return {x * b.x, y * b.y}; }
    // A zero component in `b` gives an infinity or NaN in that component alone, without an error.
    constexpr Vector2 operator/(Vector2 b) const { return {x / b.x, y / b.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Lets the number stand on the left, as in 2 * v.
    friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(Vector2 b) { return *this = *this * b; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // The tolerance is a fixed distance, not relative to size. Equality is therefore not
    // transitive: a can equal b and b equal c while a and c differ, which makes it unfit for
    // hashing or for finding unique values. A NaN component makes vectors unequal, even to
    // themselves.
    constexpr bool operator==(const Vector2& b) const {
        // Comparing squares saves the square root.
        return (*this - b).LengthSquared() < kVectorTolerance * kVectorTolerance;
    }
};

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
// Works on each component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Min(a.x, b.x), Min(a.y, b.y)}; }
constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Max(a.x, b.x), Max(a.y, b.y)}; }
inline Vector2 Abs(Vector2 v) { return {std::abs(v.x), std::abs(v.y)}; }
// A `t` outside 0..1 carries on along the line: 1.5 ends half the distance beyond `to`.
constexpr Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
// Lands exactly on the target once it is within `maxDistance`, so repeated calls do arrive.
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
// Keeps the direction and shortens only vectors longer than `maxLength`.
Vector2 ClampLength(Vector2 v, float maxLength);
/// Degrees, 0..180.
float Angle(Vector2 from, Vector2 to);
/// Degrees, -180..180, positive anticlockwise.
float SignedAngle(Vector2 from, Vector2 to);
// The caller keeps `velocity` from call to call, one variable for each value being smoothed.
// `maxSpeed` limits the motion as a whole, not each axis.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

/// A point or direction in space: x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // Explicit, so a Vector2 becomes a Vector3 only where the code asks for it.
    constexpr explicit Vector3(Vector2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    // Forward is +z, the direction that projections look along and that LookRotation turns.
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }

    constexpr Vector3 WithX(float value) const { return {value, y, z}; }
    constexpr Vector3 WithY(float value) const { return {x, value, z}; }
    constexpr Vector3 WithZ(float value) const { return {x, y, value}; }
    constexpr Vector2 XY() const { return {x, y}; }
    // The ground plane seen from above: z becomes the y of the result.
    constexpr Vector2 XZ() const { return {x, z}; }

    // Any index but 0 or 1 means z, including one out of range.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// The same direction at length 1; zero for a vector too short to have one.
    Vector3 Normalized() const {
        // Code that looks for parallel vectors normalises their cross product and relies on
        // getting zero here.
        const float length = Length();
        return length > kVectorTolerance ? *this / length : Vector3();
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(Vector3 b) const { return {x + b.x, y + b.y, z + b.z}; }
    constexpr Vector3 operator-(Vector3 b) const { return {x - b.x, y - b.y, z - b.z}; }
    constexpr Vector3 operator*(Vector3 b) const { return {x * b.x, y * b.y, z * b.z}; }
    constexpr Vector3 operator/(Vector3 b) const { return {x / b.x, y / b.y, z / b.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(Vector3 b) { return *this = *this * b; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Has the same fixed tolerance as Vector2, so comparing with Zero() also accepts vectors that
    // are merely very short.
    constexpr bool operator==(const Vector3& b) const {
        return (*this - b).LengthSquared() < kVectorTolerance * kVectorTolerance;
    }
};

// Positive when the vectors are less than 90 degrees apart, 0 at right angles, negative beyond.
// For unit vectors it is the cosine of the angle.
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
constexpr Vector3 Min(Vector3 a, Vector3 b) { return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z)}; }
constexpr Vector3 Max(Vector3 a, Vector3 b) { return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z)}; }
inline Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
constexpr Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
constexpr Vector3 Lerp(Vector3 from, Vector3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
// At right angles to both inputs, with a length of |a| |b| sin(angle), so parallel or zero inputs
// give zero. Right with Up gives Forward; swapping the arguments flips the sign, which SignedAngle
// uses to tell the two ways of turning apart.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
/// Mirrors a direction in the plane with this unit normal.
constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // Takes away the part along the normal twice. (1, -1, 0) on a floor with normal (0, 1, 0)
    // becomes (1, 1, 0). A normal of another length would scale that part by its square.
    return direction - normal * (2 * Dot(direction, normal));
}
/// The part of `v` along `onto`, which may have any length.
constexpr Vector3 Project(Vector3 v, Vector3 onto) {
    // Dividing by the square cancels the length of `onto` both in the dot product and in the final
    // factor. (3, 4, 0) onto (2, 0, 0) is (2, 0, 0) * (6 / 4) = (3, 0, 0).
    const float lengthSquared = onto.LengthSquared();
    // Projecting onto a zero vector gives zero instead of NaN.
    return lengthSquared > 0 ? onto * (Dot(v, onto) / lengthSquared) : Vector3();
}
// The normal may have any length, and a zero normal leaves `v` unchanged.
constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }
// One infinite or NaN component is enough to make this false.
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// Some unit vector at right angles to `v`.
Vector3 AnyPerpendicular(Vector3 v);
// Moves in a straight line and stops on the target. A negative `maxDistance` moves away from it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Compares squared lengths, so the square root is taken only when `v` has to be shortened.
Vector3 ClampLength(Vector3 v, float maxLength);
/// Degrees, 0..180; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);
/// Angle, negative when the turn runs against `axis`. About Up, a turn to the right is positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
/// Turns the direction evenly and blends the length. `t` is clamped to 0..1.
Vector3 Slerp(Vector3 from, Vector3 to, float t);
/// Turns by at most `maxRadians` and changes the length by at most `maxLengthChange`.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange);
/// As SmoothDamp for numbers.
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = kInfinity);

/// Four numbers, mostly for shaders and homogeneous points.
struct Vector4 {
    // w starts at 0 here, unlike in Quaternion, where it starts at 1.
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // With a `w` of 1 a matrix product moves the point by the translation; with 0 the translation
    // has no effect, as suits a direction.
    constexpr Vector4(Vector3 xyz, float w) : x(xyz.x), y(xyz.y), z(xyz.z), w(w) {}

    static constexpr Vector4 Zero() { return {}; }
    static constexpr Vector4 One() { return {1, 1, 1, 1}; }

    constexpr Vector2 XY() const { return {x, y}; }
    // Drops w without dividing by it; a projected point needs that division first.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    // Any index but 0, 1 or 2 means w.
    constexpr float& operator[](int i) { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }
    constexpr float operator[](int i) const { return i == 0 ? x : i == 1 ? y : i == 2 ? z : w; }

    constexpr float LengthSquared() const { return x * x + y * y + z * z + w * w; }
    float Length() const { return std::sqrt(LengthSquared()); }
    /// The same direction at length 1; zero for a vector too short to have one.
    Vector4 Normalized() const {
        // The length counts w as well, so this is not the division that turns a homogeneous point
        // back into an ordinary one.
        const float length = Length();
        return length > kVectorTolerance ? *this / length : Vector4();
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(Vector4 b) const { return {x + b.x, y + b.y, z + b.z, w + b.w}; }
    constexpr Vector4 operator-(Vector4 b) const { return {x - b.x, y - b.y, z - b.z, w - b.w}; }
    constexpr Vector4 operator*(Vector4 b) const { return {x * b.x, y * b.y, z * b.z, w * b.w}; }
    constexpr Vector4 operator/(Vector4 b) const { return {x / b.x, y / b.y, z / b.z, w / b.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(Vector4 b) { return *this = *this * b; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    // Quaternion compares through this operator too, so a rotation and its negated numbers count
    // as different although they turn things alike.
    constexpr bool operator==(const Vector4& b) const {
        return (*this - b).LengthSquared() < kVectorTolerance * kVectorTolerance;
    }
};

constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float Distance(Vector4 a, Vector4 b) { return (a - b).Length(); }
// The inner calls pick the float overloads from scalar.h.
constexpr Vector4 Min(Vector4 a, Vector4 b) { return {Min(a.x, b.x), Min(a.y, b.y), Min(a.z, b.z), Min(a.w, b.w)}; }
constexpr Vector4 Max(Vector4 a, Vector4 b) { return {Max(a.x, b.x), Max(a.y, b.y), Max(a.z, b.z), Max(a.w, b.w)}; }
inline Vector4 Abs(Vector4 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z), std::abs(v.w)}; }
constexpr Vector4 LerpUnclamped(Vector4 from, Vector4 to, float t) { return from + (to - from) * t; }
constexpr Vector4 Lerp(Vector4 from, Vector4 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// Formats a vector as "(x, y, z)". A format such as {:.1f} applies to each component.
template <class Vector, int kSize>
struct VectorFormatter : fmt::formatter<float> {
    // Parsing comes from the float formatter this derives from: it reads the format once, and the
    // loop applies it to each component. With {:.1f}, a Vector2 of 1 and 2.5 prints as "(1.0,
    // 2.5)".
    template <class Context>
    auto format(const Vector& v, Context& context) const {
        for (int i = 0; i < kSize; ++i) {
            // Each write returns the new end of the output. Handing it back to the context makes
            // the next write continue there rather than at an outdated position.
            context.advance_to(fmt::format_to(context.out(), "{}", i == 0 ? "(" : ", "));
            context.advance_to(fmt::formatter<float>::format(v[i], context));
        }
        return fmt::format_to(context.out(), ")");
    }
};

}  // namespace platform

// The specialisations belong to fmt's template, so they stand outside the platform namespace.
// Deriving from VectorFormatter brings in both parsing and formatting.
template <>
struct fmt::formatter<platform::Vector2> : platform::VectorFormatter<platform::Vector2, 2> {};
template <>
struct fmt::formatter<platform::Vector3> : platform::VectorFormatter<platform::Vector3, 3> {};
// The size must match the number of components: the index operators do not check it, so a larger
// one would print the last component again.
template <>
struct fmt::formatter<platform::Vector4> : platform::VectorFormatter<platform::Vector4, 4> {};
