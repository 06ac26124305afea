#pragma once

#include "platform/engine.h"

// Every curve but the straight line, in the order of their stored numbers.
// clang-format off
#define KALDER_EASES(X)                                                            \
    X(EaseInQuad) X(EaseOutQuad) X(EaseInOutQuad) X(EaseOutInQuad)                 \
    X(EaseInCubic) X(EaseOutCubic) X(EaseInOutCubic) X(EaseOutInCubic)             \
    X(EaseInQuart) X(EaseOutQuart) X(EaseInOutQuart) X(EaseOutInQuart)             \
    X(EaseInQuint) X(EaseOutQuint) X(EaseInOutQuint) X(EaseOutInQuint)             \
    X(EaseInSine) X(EaseOutSine) X(EaseInOutSine) X(EaseOutInSine)                 \
    X(EaseInExpo) X(EaseOutExpo) X(EaseInOutExpo) X(EaseOutInExpo)                 \
    X(EaseInCirc) X(EaseOutCirc) X(EaseInOutCirc) X(EaseOutInCirc)                 \
    X(EaseInElastic) X(EaseOutElastic) X(EaseInOutElastic) X(EaseOutInElastic)     \
    X(EaseInBack) X(EaseOutBack) X(EaseInOutBack) X(EaseOutInBack)                 \
    X(EaseInBounce) X(EaseOutBounce) X(EaseInOutBounce) X(EaseOutInBounce)
// clang-format on

namespace common {

/// `Linear`, then ten families of curves in four forms each: `EaseInQuad` starts slowly, `EaseOutQuad` ends slowly,
/// `EaseInOutQuad` does both and `EaseOutInQuad` is slowest in the middle.
enum class Ease {
    Linear,
#define KALDER_ENUMERATOR(name) name,
    KALDER_EASES(KALDER_ENUMERATOR)
#undef KALDER_ENUMERATOR
};

/// The value of a tween after `time` of its `duration`, going from `start` by `change` (the end less the start). The
/// time is not clamped. A duration of 0 or less gives the end, and an `Ease` that names no curve gives zero.
struct Equations {
    static float ChangeFloat(float time, float start, float change, float duration, Ease ease);
    static Vector3 ChangeVector(float time, Vector3 start, Vector3 change, float duration, Ease ease);
    static Color ChangeColor(float time, Color start, Color change, float duration, Ease ease);

    // Each curve as a function of its own, named like its enumerator; `EaseNone` is the straight line.
#define KALDER_EQUATION_NAMED(function, name)                                      \
    static float function(float time, float start, float change, float duration) { \
        return ChangeFloat(time, start, change, duration, Ease::name);             \
    }
#define KALDER_EQUATION(name) KALDER_EQUATION_NAMED(name, name)
    KALDER_EQUATION_NAMED(EaseNone, Linear)
    KALDER_EASES(KALDER_EQUATION)
#undef KALDER_EQUATION
#undef KALDER_EQUATION_NAMED
};

}  // namespace common
