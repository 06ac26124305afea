#pragma once

#include "platform/engine.h"

namespace game {

/// A turn whose angles may go beyond a full circle, or below 0.
struct UnclampedEulers {
    Vector3 angles;  ///< Degrees.

    // The axes that the angles turn about, in this order: x about right, y about up, z about forward.
    static constexpr Vector3 up{0, 1, 0};
    static constexpr Vector3 right{1, 0, 0};
    static constexpr Vector3 forward{0, 0, 1};

    /// `start`, turned by a fraction of the angles about x, then y, then z. The fraction is not clamped.
    static Quaternion Lerp(Quaternion start, const UnclampedEulers& end, float fraction);
};

}  // namespace game
