#pragma once

#include "platform/math/vector.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame. It is listed from the frame in which it begins to the one in which it ends.
struct Touch {
    int fingerId = 0;       ///< The lowest number that was free when the finger came down.
    Vector2 position;       ///< Pixels from the bottom left of the screen.
    Vector2 deltaPosition;  ///< Since the last frame.
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace platform
