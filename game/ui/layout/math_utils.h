#pragma once

#include "platform/engine.h"

namespace game {

/// Interpolation and powers of two. The forms without "Unclamped" stop at their ends.
struct MathUtils {
    static float Lerp(float from, float to, float value) { return ClampedLerp(from, to, value); }
    static float LerpUnclamped(float from, float to, float value) { return to * value + (1 - value) * from; }

    /// Where `value` lies between the two, which may be in either order. Not a number when all three are equal.
    static float InverseLerp(float from, float to, float value);
    static float InverseLerpUnclamped(float from, float to, float value) { return (value - from) / (to - from); }

    static float SmoothStep(float from, float to, float value) { return SmoothStepUnclamped(from, to, Clamp01(value)); }
    static float SmoothStepUnclamped(float from, float to, float value) {
        return LerpUnclamped(from, to, value * value * (3 - 2 * value));
    }

    /// Carries `value` from the range `from2`..`to2` over to the range `from`..`to`.
    static float SuperLerp(float from, float to, float from2, float to2, float value) {
        return SuperLerpUnclamped(from, to, from2, to2, Clamp(value, Min(from2, to2), Max(from2, to2)));
    }
    static float SuperLerpUnclamped(float from, float to, float from2, float to2, float value) {
        return from + (to - from) * (value - from2) / (to2 - from2);
    }

    static Color ColorLerp(Color a, Color b, float value) { return ClampedLerp(a, b, value); }
    static Vector2 Vector2Lerp(Vector2 a, Vector2 b, float value) { return ClampedLerp(a, b, value); }
    static Vector3 Vector3Lerp(Vector3 a, Vector3 b, float value) { return ClampedLerp(a, b, value); }
    static Vector4 Vector4Lerp(Vector4 a, Vector4 b, float value) { return ClampedLerp(a, b, value); }
    static Color ColorLerpUnclamped(Color a, Color b, float value) { return platform::LerpUnclamped(a, b, value); }
    static Vector2 Vector2LerpUnclamped(Vector2 a, Vector2 b, float value) {
        return platform::LerpUnclamped(a, b, value);
    }
    static Vector3 Vector3LerpUnclamped(Vector3 a, Vector3 b, float value) {
        return platform::LerpUnclamped(a, b, value);
    }
    static Vector4 Vector4LerpUnclamped(Vector4 a, Vector4 b, float value) {
        return platform::LerpUnclamped(a, b, value);
    }

    /// The least k, from 0 up, for which 2^k is at least `value`.
    static int WhichPowerOfTwo(float value);
    static int GetNextPowerOfTwo(float value) { return TruncateToInt(std::exp2(WhichPowerOfTwo(value))); }
    /// The greatest power of two below `value`, and at least 1.
    static int GetPreviousPowerOfTwo(float value) {
        return TruncateToInt(std::exp2(Max(WhichPowerOfTwo(value) - 1, 0)));
    }

    /// Samples of a triangle as pairs of parameters, 0..1, along two of its edges: about `precision` for each unit of
    /// length. The last is (1, 1).
    static std::vector<Vector2> IterateOverTriangle(Vector3 point1, Vector3 point2, Vector3 point3, float precision);

private:
    template <class T>
    static T ClampedLerp(T from, T to, float value) {
        return value < 0 ? from : value > 1 ? to : platform::LerpUnclamped(from, to, value);
    }
};

enum class CompareOperatorType { None, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual };

using Comparer = bool (*)(float x, float y);

/// Comparisons that an author can choose by `CompareOperatorType`.
struct CompareOperators {
    static bool None(float, float) { return false; }
    static bool Equal(float x, float y) { return x == y; }
    static bool NotEqual(float x, float y) { return x != y; }
    static bool Greater(float x, float y) { return x > y; }
    static bool GreaterEqual(float x, float y) { return x >= y; }
    static bool Less(float x, float y) { return x < y; }
    static bool LessEqual(float x, float y) { return x <= y; }

    /// `None` for a value that names no comparison.
    static Comparer FromType(CompareOperatorType type);

    /// A point as seen from another origin.
    static Vector3 MoveAnchor(Vector3 input, Vector3 anchor) { return input - anchor; }
    static Vector3 Rotate(Vector3 input, Quaternion rotation) { return rotation * input; }
};

}  // namespace game
