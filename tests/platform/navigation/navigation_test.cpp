/*
 * Builds navigation meshes from flat rectangles of ground and checks the paths, nearest points and
 * triangles that Navigation returns. A test first collects its ground in the fixture, then UseMesh
 * bakes it and spawns a surface that uses it. Expected path lengths come from plain geometry, with
 * some slack because the mesh stops short of the ground's edges.
 */
#include "platform/navigation/navigation.h"

#include "tests/support/engine_test.h"

namespace platform {
namespace {

class NavigationTest : public EngineTest {
public:
    // Adds a level rectangle as two triangles that wind the same way and share the diagonal from a
    // to c. The y of the 2D corners becomes z in the world.
    void AddGround(Vector2 min, Vector2 max, int area = 0, float height = 0) {
        const Vector3 a(min.x, height, min.y), b(min.x, height, max.y), c(max.x, height, max.y),
            d(max.x, height, min.y);
        triangles.push_back({a, b, c, area});
        triangles.push_back({a, c, d, area});
    }

    // Bakes the ground added so far, so it has to come after the AddGround calls.
    void UseMesh() {
        WriteResource("Level.nav", BuildNavigationMesh(triangles));
        Spawn(R"({"name": "Surface", "components": {"NavigationSurface": {"mesh": "Level"}}})");
    }

    static float LengthOf(const NavigationPath& path) {
        float length = 0;
        for (int i = 1; i < Count(path.corners); ++i) length += Distance(path.corners[i - 1], path.corners[i]);
        return length;
    }

    // The range of 0.5 allows for small offsets but does not bridge a gap cut by an obstacle.
    static bool IsOnMesh(Vector3 point) { return Navigation::NearestPoint(point, 0.5f).has_value(); }

    std::vector<NavigationTriangle> triangles;
};

TEST_F(NavigationTest, PathsTurnCornersAndSayWhenTheyFallShort) {
    EXPECT_EQ(Navigation::FindPath({}, {1, 0, 0}).status, PathStatus::Invalid);
    AddGround({0, 0}, {10, 100});
    AddGround({0, 90}, {100, 100});
    AddGround({30, 0}, {50, 20});
    AddGround({-20, 45}, {30, 55}, 0, 6);  // A bridge, which the road passes under.
    UseMesh();

    const NavigationPath path = Navigation::FindPath({5, 0, 5}, {95, 0, 95});
    EXPECT_EQ(path.status, PathStatus::Complete);
    EXPECT_LT(Distance(path.corners.back(), {95, 0, 95}), 0.5f);
    // The straight legs around the inner corner at (10, 90) add up to about 170. The mesh's inset
    // from the edge pushes the turn outwards and adds the rest.
    EXPECT_NEAR(LengthOf(path), 173, 2);

    const NavigationPath toIsland = Navigation::FindPath({5, 0, 80}, {40, 0, 10});
    EXPECT_EQ(toIsland.status, PathStatus::Partial);
    EXPECT_LT(toIsland.corners.back().x, 10);
    // The goal is on the bridge, right above the road but out of reach from it.
    EXPECT_EQ(Navigation::FindPath({5, 0, 5}, {5, 6, 50}).status, PathStatus::Partial);
    // This goal is more than 30 from any ground, so there is not even a partial path.
    EXPECT_EQ(Navigation::FindPath({5, 0, 5}, {70, 0, 50}).status, PathStatus::Invalid);

    EXPECT_NEAR(Navigation::NearestPoint({-10, 0, 20}, 20).value().x, 2, 0.6f);
    // The ground's corner is about 21.2 away, just beyond the range of 20.
    EXPECT_FALSE(Navigation::NearestPoint({-15, 0, -15}, 20));
    const NavigationTriangulation mesh = Navigation::Triangulate();
    ASSERT_FALSE(mesh.indices.empty());
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](int n) { return mesh.vertices[mesh.indices[i + n]]; };
        EXPECT_TRUE(IsOnMesh((corner(0) + corner(1) + corner(2)) / 3));
    }
}

TEST_F(NavigationTest, AFilterKeepsPathsOutOfAnArea) {
    AddGround({0, 0}, {60, 60});
    AddGround({20, 0}, {40, 45}, 3);
    UseMesh();
    EXPECT_LT(LengthOf(Navigation::FindPath({5, 0, 5}, {55, 0, 5})), 52);
    // Mask 1 admits area 0 alone. The way around the strip's far end at z 45 is about 43 + 20 +
    // 43.
    EXPECT_NEAR(LengthOf(Navigation::FindPath({5, 0, 5}, {55, 0, 5}, {.areaMask = 1})), 106, 3);
}

// No frame is run in this test, so the queries themselves have to take account of each move.
TEST_F(NavigationTest, ObstaclesCutTheMeshWhereTheyStandNow) {
    AddGround({-100, -100}, {100, 100});
    UseMesh();
    Object& wall = Spawn(R"({"position": [0, 1.5, 0], "rotation": [0, 45, 0],
                             "components": {"NavigationObstacle": {"size": [4, 1, 180]}}})");
    for (float along = -60; along <= 60; along += 5) EXPECT_FALSE(IsOnMesh({along, 0, along})) << along;
    EXPECT_TRUE(IsOnMesh({-6, 0, 6}));
    // The wall reaches 90 to each side of the centre, so a detour around its end takes about 2 *
    // 91, against 28 straight across.
    EXPECT_GT(LengthOf(Navigation::FindPath({-10, 0, 10}, {10, 0, -10})), 180);

    // Far more moves, on the mesh and off it, than the tile cache has slots.
    for (int step = 0; step < 400; ++step) {
        wall.SetPosition({step < 20 ? step * 2.0f : 1000.0f + step, 1.5f, 0});
        IsOnMesh({});
    }
    EXPECT_TRUE(IsOnMesh({}));
    wall.SetPosition({0, 1.5f, 0});
    EXPECT_FALSE(IsOnMesh({}));
    wall.SetActive(false);
    EXPECT_LT(LengthOf(Navigation::FindPath({-10, 0, 10}, {10, 0, -10})), 32);
}

TEST_F(NavigationTest, NothingToStandOnAndADamagedFileAreFaults) {
    AddGround({0, 0}, {20, 20}, NavigationTriangle::kBlocked);
    EXPECT_THROW(BuildNavigationMesh(triangles), Fault);

    AddGround({30, 0}, {50, 20});
    const std::string file = BuildNavigationMesh(triangles);
    auto mesh = std::make_shared<NavigationMesh>();
    // The cut file is accepted when it is assigned; the fault comes with the first query that
    // needs the mesh.
    mesh->file = file.substr(0, file.size() - 9);
    Object::Create("Surface").Add<NavigationSurface>().mesh = mesh;
    EXPECT_THROW(Navigation::Triangulate(), Fault);
}

}  // namespace
}  // namespace platform
