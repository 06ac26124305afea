#include "common/screen_edge.h"

#include "tests/support/engine_test.h"

namespace common {
namespace {

using ScreenEdgeTest = EngineTest;
using enum ScreenEdgePosition;

TEST_F(ScreenEdgeTest, PutsTheBoundsAndNotThePivotAtTheEdge) {
    const ScreenEdges view{.center = {100, 0}, .halfSize = {8, 5}};
    Object& object = Spawn(R"({"position": [1, 2.25, 3]})");
    const Bounds box({1, 2, 3}, {2, 1, 0});
    const Vector2 margin(0.5f, 0.5f);

    EXPECT_EQ(view.PositionAt(Bottom, object, {7, 8, 9}, box, margin, false), Vector3(7, -5.75f, 9));
    EXPECT_EQ(view.PositionAt(Left, object, {7, 8, 9}, box, margin, true), Vector3(93.5f, 8, 9));
    EXPECT_EQ(view.PositionAt(None, object, {7, 8, 9}, box, margin, true), Vector3(7, 8, 9));
    view.PlaceAt(TopRight, object, box, margin, false);
    EXPECT_EQ(object.Position(), Vector3(106.5f, 4.25f, 3));

    EXPECT_EQ(ScreenEdges::GetOppositeEdge(TopRight), BottomLeft);
    EXPECT_EQ(static_cast<int>(ScreenEdges::GetOppositeEdge(None)), -1);
}

}  // namespace
}  // namespace common
