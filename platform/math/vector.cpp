/*
 * Holds the vector functions that need square roots, trigonometry or quaternions. The Vector2
 * versions set z to 0, call the Vector3 ones and drop z again. Slerp and RotateTowards handle
 * direction and length apart: Turned gives a unit direction, which is then multiplied by the new
 * length.
 */
#include "platform/math/vector.h"

#include "platform/math/quaternion.h"

namespace platform {
namespace {

/// The direction of `from`, turned towards `to`.
Vector3 Turned(Vector3 from, Vector3 to, float degrees) {
    Vector3 axis = Cross(from.Normalized(), to.Normalized()).Normalized();
    // Directions that are the same or opposite define no axis, so any perpendicular one serves.
    if (axis == Vector3::Zero()) axis = AnyPerpendicular(from);
    return Quaternion::AngleAxis(degrees, axis) * from.Normalized();
}

}  // namespace

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return MoveTowards(Vector3(current), Vector3(target), maxDistance).XY();
}

Vector2 ClampLength(Vector2 v, float maxLength) { return ClampLength(Vector3(v), maxLength).XY(); }

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3(from), Vector3(to)); }

// Turning from Right to Up gives +90, as their cross product points Forward.
float SignedAngle(Vector2 from, Vector2 to) { return SignedAngle(Vector3(from), Vector3(to), Vector3::Forward()); }

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    Vector3 speed(velocity);
    const Vector3 next = SmoothDamp(Vector3(current), Vector3(target), speed, smoothTime, deltaTime, maxSpeed);
    velocity = speed.XY();
    return next.XY();
}

Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 direction = v.Normalized();
    // Up would leave almost nothing after the projection if `v` were nearly vertical, so Right is
    // used there. A zero `v` gives Up.
    return ProjectOnPlane(std::abs(direction.y) < 0.9f ? Vector3::Up() : Vector3::Right(), direction).Normalized();
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const float distance = Distance(current, target);
    // The test for 0 protects the division when `maxDistance` is negative, which moves away from
    // the target.
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

Vector3 ClampLength(Vector3 v, float maxLength) {
    // An infinite limit leaves `v` as it is; SmoothDamp relies on this by default.
    return v.LengthSquared() > maxLength * maxLength ? v * (maxLength / v.Length()) : v;
}

float Angle(Vector3 from, Vector3 to) {
    if (from.LengthSquared() == 0 || to.LengthSquared() == 0) return 0;
    // atan2 stays accurate near 0 and 180, where an arccosine would not, and the inputs need not
    // be of length 1.
    return std::atan2(Cross(from, to).Length(), Dot(from, to)) * kRadToDeg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    // A zero vector has no direction to turn, so the blend runs straight.
    if (from == Vector3::Zero() || to == Vector3::Zero()) return Lerp(from, to, t);
    return Turned(from, to, Angle(from, to) * Clamp01(t)) * Lerp(from.Length(), to.Length(), t);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthChange) {
    if (current == Vector3::Zero() || target == Vector3::Zero()) return MoveTowards(current, target, maxLengthChange);
    // Capping at the angle between the two stops the turn at the target.
    const float degrees = Min(Angle(current, target), maxRadians * kRadToDeg);
    return Turned(current, target, degrees) * MoveTowards(current.Length(), target.Length(), maxLengthChange);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    // With no time passed, `velocity` is left alone too.
    if (deltaTime <= 0) return current;
    smoothTime = Max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Shortening the offset limits the speed: the spring chases a point at most `maxSpeed` *
    // `smoothTime` away.
    const Vector3 offset = ClampLength(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + offset * frequency) * deltaTime;
    // The exact motion of a critically damped spring, so large steps stay stable. From rest at 0
    // towards 10, with `smoothTime` 1 and `deltaTime` 0.5, the offset and drift are both -10 and
    // decay is 0.368, giving about 2.64 and a velocity of 7.36.
    const Vector3 next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * frequency) * decay;
    // A positive product means `next` lies beyond the target; the motion then ends there with no
    // velocity.
    if (Dot(target - current, next - target) <= 0) return next;
    velocity = {};
    return target;
}

}  // namespace platform
