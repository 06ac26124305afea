#pragma once

#include "platform/engine.h"

namespace game {

/// A turn whose angles may go beyond a full circle, or below 0.
struct UnclampedEulers {
    Vector3 angles;  ///< Degrees.

    /// `start`, turned by a fraction of the angles about x, then y, then z. The fraction is not clamped.
    static Quaternion Lerp(Quaternion start, const UnclampedEulers& end, float fraction);
};

}  // namespace game
