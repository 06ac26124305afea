#pragma once

#include "platform/math/vector.h"

namespace platform {

/// One of nine points of a box: where a sprite hangs from its object, or where a text sits in its rectangle.
enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The point as fractions of the box, from (0, 0) at the bottom left to (1, 1) at the top right.
constexpr Vector2 AnchorFraction(Anchor anchor) {
    const int index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(index / 3) / 2};
}

}  // namespace platform
