/*
 * Holds the screen's state, and raises `Resized` only when the size after clamping really differs.
 */
#include "platform/render/screen.h"

namespace platform {

RunLocal<Screen::State> Screen::state_;

void Screen::Resize(int width, int height) {
    const Vector2 before = Size();
    state_->width = Max(width, 1);
    state_->height = Max(height, 1);
    if (Size() != before) Resized->Raise();
}

}  // namespace platform
