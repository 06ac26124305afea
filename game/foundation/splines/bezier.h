/*
 * Evaluates single Bezier segments and their derivatives from bare control points, by the
 * Bernstein weights.
 */
#pragma once

#include "platform/engine.h"

namespace game {

/// Quadratic and cubic Bezier curves. `t` is clamped to 0..1, but for the quadratic derivative.
struct Bezier {
    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
        t = Clamp01(t);
        const float u = 1 - t;
        return u * u * p0 + 2 * u * t * p1 + t * t * p2;
    }

    // Outside 0..1 this extrapolates, as `t` is used as given.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
        return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
    }

    static Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        t = Clamp01(t);
        const float u = 1 - t;
        return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }

    // A cubic's derivative is three times the quadratic through the differences of its points.
    // That `GetPoint` clamps, so beyond the ends the end value holds.
    static Vector3 GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
        return 3 * GetPoint(p1 - p0, p2 - p1, p3 - p2, t);
    }
};

}  // namespace game
