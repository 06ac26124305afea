/*
 * Calls the numeric helpers and the compare operators with plain values, needing no scene.
 */
#include "game/ui/layout/math_utils.h"

#include <gmock/gmock.h>

namespace game {
namespace {

TEST(MathUtils, RangesMayDescend) {
    EXPECT_EQ(MathUtils::InverseLerp(10, 0, 12), 0);
    EXPECT_EQ(MathUtils::InverseLerp(10, 0, -1), 1);
    EXPECT_EQ(MathUtils::SuperLerp(0, 100, 10, 20, 25), 100);
    // On a falling range the share is (12 - 20) / (10 - 20) = 0.8, hence 80 of 100.
    EXPECT_EQ(MathUtils::SuperLerp(0, 100, 20, 10, 12), 80);
}

TEST(MathUtils, PowersOfTwo) {
    // The next power may be the value itself, but the previous one lies strictly below it (8 gives
    // 4), and neither drops under 1 for 0.3.
    for (const auto& [value, next, previous] : {std::tuple{0.3f, 1, 1}, {8.0f, 8, 4}, {9.0f, 16, 8}}) {
        EXPECT_EQ(MathUtils::GetNextPowerOfTwo(value), next);
        EXPECT_EQ(MathUtils::GetPreviousPowerOfTwo(value), previous);
    }
    EXPECT_EQ(MathUtils::GetNextPowerOfTwo(kInfinity), INT_MAX);
}

TEST(MathUtils, SamplesATriangle) {
    const std::vector<Vector2> expected = {{0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}, {1, 1}};
    EXPECT_EQ(MathUtils::IterateOverTriangle({}, {0.5f, 0, 0}, {0, 0.5f, 0}, 2), expected);
    EXPECT_THROW(MathUtils::IterateOverTriangle({}, {}, {}, -1), Fault);
}

TEST(CompareOperators, AreFoundByType) {
    std::string results;
    // Types -1, 0 and 7 name no comparison, yet must still yield something callable that answers
    // false.
    for (int type = -1; type <= 7; ++type) {
        for (const float x : {1, 2, 3})
            results += CompareOperators::FromType(static_cast<CompareOperatorType>(type))(x, 2) ? 'y' : '-';
        results += ' ';
    }
    EXPECT_EQ(results, "--- --- -y- y-y --y -yy y-- yy- --- ");
}

}  // namespace
}  // namespace game
