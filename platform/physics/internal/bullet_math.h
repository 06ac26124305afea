#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/quaternion.h"

// Bullet's formulas do not depend on handedness, so values cross over unchanged. It works in doubles, which keeps
// contacts on large boxes and far from the origin steady.
namespace platform::physics {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w).normalized(); }
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

inline btVector3 Splat(double value) { return {value, value, value}; }

}  // namespace platform::physics
