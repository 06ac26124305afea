#include "game/vehicles/gadgets/unclamped_eulers.h"

namespace game {

Quaternion UnclampedEulers::Lerp(Quaternion start, const UnclampedEulers& end, float fraction) {
    const Vector3 turn = end.angles * fraction;
    return start * Quaternion::AngleAxis(turn.x, Vector3::Right()) * Quaternion::AngleAxis(turn.y, Vector3::Up()) *
           Quaternion::AngleAxis(turn.z, Vector3::Forward());
}

REGISTER(UnclampedEulers) { FIELDS(angles); }

}  // namespace game
