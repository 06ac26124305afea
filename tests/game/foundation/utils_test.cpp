/*
 * Checks the array edits, the shuffle and the records that convert curves and colours.
 */
#include "game/foundation/utils/list_utils.h"
#include "game/foundation/utils/value_records.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

using UtilsTest = EngineTest;
using testing::ElementsAre;

TEST_F(UtilsTest, ArrayEditsRefusePositionsOutsideTheArray) {
    std::vector items{1, 2, 3, 4, 5};
    EXPECT_THAT(ArrayMod::RemoveFromArray(items, 1, 2), ElementsAre(1, 4, 5));
    EXPECT_THAT(ArrayMod::RemoveFromArray(items, 1, 5), ElementsAre());
    EXPECT_THROW(static_cast<void>(ArrayMod::RemoveFromArray(items, 4, 2)), Fault);
    // The first element has no neighbour in front to change places with.
    EXPECT_THROW(ArrayMod::MoveElementInArray(items, 0, true), Fault);
}

TEST_F(UtilsTest, AShuffleReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    // With six equally likely orders, the chance that 100 shuffles miss one is below one in a
    // million.
    for (int i = 0; i < 100; ++i) {
        std::vector items{1, 2, 3};
        ListUtils::Shuffle(items);
        orders.insert(items);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(UtilsTest, RecordsKeepCurvesAndCutBytes) {
    KeyCurve curve{{0, 1, 2, 3}, {1, 4, 5, 6}};
    curve.postWrap = WrapMode::Loop;
    EXPECT_EQ(AnimationCurveData(curve).GetAnimationCurve(), curve);
    // Each number loses its fraction and keeps its low eight bits: 300 - 256 = 44, and -1 becomes
    // 255.
    EXPECT_EQ(Byte4(Vector4(300.7f, -1.2f, 255.9f, 0.5f)).Color(), Color(44, 255, 255, 0));
}

}  // namespace
}  // namespace game
