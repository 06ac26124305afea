/*
 * Applies a scaled turn to a rotation, one axis at a time.
 */
#include "game/vehicles/gadgets/unclamped_eulers.h"

namespace game {

Quaternion UnclampedEulers::Lerp(Quaternion start, const UnclampedEulers& end, float fraction) {
    // Scaling comes before the quaternions, so 720 degrees at 0.25 still gives a half turn.
    const Vector3 turn = end.angles * fraction;
    return start * Quaternion::AngleAxis(turn.x, right) * Quaternion::AngleAxis(turn.y, up) *
           Quaternion::AngleAxis(turn.z, forward);
}

REGISTER(UnclampedEulers) { FIELDS(angles); }

}  // namespace game
