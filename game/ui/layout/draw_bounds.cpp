/*
 * Converts a box to world units by the object's position and scale; the object's rotation is not
 * applied.
 */
#include "game/ui/layout/draw_bounds.h"

namespace game {

Bounds DrawBounds::WorldBounds() const {
    Bounds world = bounds;
    world.center = Owner().Position() + bounds.center * Owner().WorldScale();
    world.extents = bounds.extents * Owner().WorldScale();
    return world;
}

REGISTER(DrawBounds, Component) { FIELDS(bounds); }

}  // namespace game
