/*
 * Stateless helpers: inverse interpolation, a search for a power of two, a sampler that walks a
 * triangle row by row, and a table that turns an enum value into a comparison function.
 */
#include "game/ui/layout/math_utils.h"

namespace game {

float MathUtils::InverseLerp(float from, float to, float value) {
    // A reversed range swaps the ends: from 10 to 0, a value of -1 gives 1 and a value of 12 gives
    // 0.
    if (value < Min(from, to)) return from < to ? 0 : 1;
    if (value > Max(from, to)) return from < to ? 1 : 0;
    return InverseLerpUnclamped(from, to, value);
}

// Counts up from 2^0, so 5 passes 1, 2 and 4 and stops at 8 with 3. Anything up to 1 gives 0.
int MathUtils::WhichPowerOfTwo(float value) {
    int exponent = 0;
    while (std::ldexp(1.0f, exponent) < value) ++exponent;
    return exponent;
}

std::vector<Vector2> MathUtils::IterateOverTriangle(Vector3 point1, Vector3 point2, Vector3 point3, float precision) {
    const auto unitsBetween = [](Vector3 a, Vector3 b) { return std::floor(Distance(a, b)) + 1; };
    const float interval1 = 1 / (precision * unitsBetween(point1, point2));
    const float interval2 = Max(1 / unitsBetween(point1, point3), 1 / unitsBetween(point2, point3)) / precision;
    // A step too small to change 1 in float arithmetic would leave the loops below stuck. The
    // negated test also rejects negative steps and NaN.
    if (!(1 + interval1 > 1 && 1 + interval2 > 1)) Fail("a precision of {} never gets across the triangle", precision);

    std::vector<Vector2> samples;
    for (float i = 0; i < 1; i += interval1) {
        for (float j = 0; j < 1; j += interval2) samples.emplace_back(i, j);
        // Ends each row at exactly 1, wherever the steps of j happened to stop.
        samples.emplace_back(i, 1);
    }
    samples.emplace_back(1, 1);
    return samples;
}

Comparer CompareOperators::FromType(CompareOperatorType type) {
    // Indexed by the enum's value, so the order must match CompareOperatorType.
    constexpr Comparer kComparers[] = {None, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual};
    const auto index = static_cast<size_t>(type);
    return index < std::size(kComparers) ? kComparers[index] : None;
}

REGISTER_ENUM(CompareOperatorType, None, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual);

}  // namespace game
