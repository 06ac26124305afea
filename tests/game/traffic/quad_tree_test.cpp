/*
 * Builds quad trees from known points and checks what inserting and querying give back. Each test
 * makes its own tree, inserts points through shared pointers and then asks for boxes given as a
 * centre and a full size. The layouts aim at awkward cases: many points at one place, an empty
 * leaf, and points on the plane where children meet.
 */
#include <gtest/gtest.h>

#include "game/traffic/traffic_quad_tree.h"

namespace game {
namespace {

std::shared_ptr<TrafficPointData> At(Vector3 position) {
    auto point = std::make_shared<TrafficPointData>();
    point->cachedGlobalPosition = position;
    return point;
}

TEST(TrafficQuadTreeTest, SplitsAndFindsEveryPoint) {
    TrafficQuadTree tree(Bounds({0, 0, 0}, {100, 2, 60}));
    TrafficPoints points;
    for (int i = 0; i < 40; ++i) points.push_back(At({-45.0f + i * 2.3f, 0.5f, 20.0f - i}));
    for (const auto& point : points) EXPECT_TRUE(tree.Insert(point));
    EXPECT_FALSE(tree.Insert(At({0, 0, 80})));

    TrafficPoints all;
    tree.QueryRange(Bounds({0, 0, 0}, {100, 100, 100}), all);
    EXPECT_EQ(all.size(), points.size());

    TrafficPoints near;
    // The box spans x -48 to -42 and z 17 to 23, so it takes point 0 (-45, 20) and point 1 (-42.7,
    // 19) but not point 2 at x -40.4.
    tree.QueryRange(Bounds({-45, 0.5f, 20}, {6, 6, 6}), near);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], points[0]);
    EXPECT_EQ(tree.GetAllPoints().size(), points.size());
}

TEST(TrafficQuadTreeTest, KeepsPointsAtOnePlaceInOneLeaf) {
    TrafficQuadTree tree(Bounds({0, 0, 0}, {10, 10, 10}));
    const auto twice = At({1, 1, 1});
    EXPECT_TRUE(tree.Insert(twice));
    // The same pointer given again is accepted but not stored twice, so the count below is 1 + 20
    // = 21.
    EXPECT_TRUE(tree.Insert(twice));
    // More than a leaf holds, all at one place, would split without end.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(tree.Insert(At({1, 1, 1})));
    TrafficPoints found;
    tree.QueryRange(Bounds({1, 1, 1}, {0.1f, 0.1f, 0.1f}), found);
    EXPECT_EQ(found.size(), 21u);
}

TEST(TrafficQuadTreeTest, NearestPointsWidenToTheParentWhenTheLeafIsEmpty) {
    TrafficQuadTree tree(Bounds({0, 0, 0}, {16, 16, 16}));
    for (int i = 0; i < 9; ++i) tree.Insert(At({-7.0f + i * 0.1f, -7, -7}));
    TrafficPoints found;
    // The place asked for lies in the corner opposite the nine points; the next one, at x 20, lies
    // outside the tree's half width of 8.
    EXPECT_TRUE(tree.QueryForNearestPoints({7, 7, 7}, found));
    EXPECT_EQ(found.size(), 9u);
    EXPECT_FALSE(tree.QueryForNearestPoints({20, 0, 0}, found));
}

TEST(TrafficQuadTreeTest, KeepsPointsOnTheFacesBetweenChildren) {
    // A city's lanes at one height, on the plane where the root's children meet.
    TrafficPoints points;
    for (int i = 0; i < 880; ++i) points.push_back(At({-500.0f + (i % 40) * 25, 0.05f, -500.0f + (i / 40) * 45}));
    Bounds bounds(points.front()->cachedGlobalPosition, {});
    for (const auto& point : points) bounds.Encapsulate(point->cachedGlobalPosition);
    // Points at one height give a box without thickness. Expanding it gives it some and keeps the
    // outermost points off its faces.
    bounds.Expand(0.1f);
    TrafficQuadTree tree(bounds);
    for (const auto& point : points) ASSERT_TRUE(tree.Insert(point));
    EXPECT_EQ(tree.GetAllPoints().size(), points.size());
    TrafficPoints near;
    tree.QueryRange(Bounds({-300, 0, -500}, {10, 10, 10}), near);
    EXPECT_EQ(near.size(), 1u);
}

}  // namespace
}  // namespace game
