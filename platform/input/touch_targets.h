#pragma once

#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace platform {

class Object;

/// For the component that receives the touches on a collider. Without one beside it, a collider always takes touches.
class TouchReceiver {
public:
    virtual ~TouchReceiver() = default;
    /// False while a finger would pass through it or be ignored, as when all touches are blocked.
    virtual bool TakesTouches() const = 0;
};

/// Where a finger has to go to touch an object, or why none can.
struct TouchAim {
    enum class Problem { None, Hidden, Untouchable, OffScreen, Covered };

    Problem problem = Problem::None;
    Vector2 point;      ///< Pixels from the bottom left of the screen.
    Ref<Object> cover;  ///< What is in the way when it is `Covered`; absent when that is a dialog or the debug GUI.

    explicit operator bool() const { return problem == Problem::None; }
};

/// The touchable object that is in front at a point of the screen, if any: a graphic of a canvas, or a collider on
/// one of the `InputSettings::touchLayers`.
Ref<Object> TouchedAt(Vector2 point);

/// Aims at an object's own touchable area, or else at the first one below it: at its middle when that is free, or else
/// at another part of it.
TouchAim AimAt(const Object& object);

}  // namespace platform
