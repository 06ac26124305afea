#pragma once

#include "platform/engine.h"

namespace game {

/// A box that a layout gives an object, such as the room for an icon. The editor draws it; the game only reads it.
class DrawBounds : public Component {
public:
    Bounds bounds;  ///< In the object's own units, around its origin.

    /// The box in world units.
    Bounds WorldBounds() const;
};

}  // namespace game
