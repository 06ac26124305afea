/*
 * Checks the bake's mesh tools on shapes whose volume, area or normals can be worked out by hand,
 * then the whole way from shape to model file to loaded mesh. VolumeOf and AreaOf reduce a shape
 * to one number from its triangles' facings, which are twice as long as the triangles' areas. The
 * last test needs the engine, because it loads the written model as a resource.
 */
#include "platform/render/mesh.h"

#include "tests/support/engine_test.h"
#include "tools/bake/mesh/model_file.h"
#include "tools/bake/mesh/solids.h"

namespace tools {
namespace {

/// Negative for a shape that is inside out, and changed by a move if it has a hole.
float VolumeOf(const Shape& shape) {
    // Adds up the signed tetrahedra between the origin and each triangle. Facing is twice the area
    // long, so the dot product over 6 is area times height over 3.
    float volume = 0;
    for (const Triangle& triangle : shape.triangles) volume += Dot(triangle.Facing(), triangle.Center()) / 6;
    return volume;
}

float AreaOf(const Shape& shape) {
    float area = 0;
    for (const Triangle& triangle : shape.triangles) area += triangle.Facing().Length() / 2;
    return area;
}

TEST(Solids, AreClosedAndFaceOutwardsWhicheverWayTheyAreDrawnOrMirrored) {
    const Outline ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Outline backwards(ell.rbegin(), ell.rend());
    // The bevelled cube loses 12 edge prisms of section 0.125 and length 1, and five sixths of 8
    // corner cubes of 0.125, which leaves about 5.67. The beam is 5 long with a section of 0.1.
    // The lathe's 4 steps make a pyramid with a base of area 2 and a height of 3, so its volume is
    // 2.
    const std::tuple<const char*, Shape, float> cases[] = {
        {"box", Box({1, 2, 3}), 6},
        {"bevelled box", Box({2, 2, 2}, 0.5f), 8 - 12 * 0.125f - 8 * 0.125f * 5 / 6},
        {"concave prism", Prism(ell, 2), 8},
        {"prism drawn backwards", Prism(backwards, 2), 8},
        {"extrusion", Extrusion(ell, 0.5f), 2},
        {"beam", Beam({1, 0, 0}, {1, 3, 4}, {0.2f, 0.5f}), 0.5f},
        {"lathe", Lathe({{0, 0}, {1, 0}, {0, 3}}, 4), 2},
        {"mirrored", Prism(ell, 2).MirrorX(), 8},
        {"symmetrized", Prism(ell, 2).Symmetrize(), 16},
    };
    // Each case is copied because Turn and Move change the shape itself. The normals further down
    // are thus checked after the turn.
    for (auto [name, shape, volume] : cases) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(VolumeOf(shape), volume, 1e-3f);
        EXPECT_NEAR(VolumeOf(shape.Turn(10, 20, 30).Move({5, -7, 3})), volume, 1e-3f);
        for (const Triangle& triangle : shape.triangles) {
            EXPECT_GT(Dot(triangle.Facing().Normalized(), triangle.corners[0].normal), 0.99f);
        }
    }
}

TEST(Solids, SmoothingRoundsTheSideOfACylinderAndKeepsItsRim) {
    Cylinder(1, 2, 12).Smooth().ForEachCorner([](const Corner& corner) {
        // The cylinder has radius 1 and reaches from y 0 to 2, so at its corners both vectors have
        // length 1. Each normal must match one of them, which fails if smoothing blends the side
        // with an end.
        const Vector3 outwards = corner.position.WithY(0), endwards(0, corner.position.y - 1, 0);
        EXPECT_GT(Max(Dot(corner.normal, outwards), Dot(corner.normal, endwards)), 0.9999f);
    });
}

TEST(Solids, AnImprintTakesOnlyTheNearSideWithinItsOutline) {
    const Shape wedge = Extrusion({{0, 0}, {4, 0}, {0, 3}}, 2);
    const Shape imprint = Imprint(wedge, View::Front, RoundedRectangle({0.5f, 0}, {9, 1.5f}));
    // The wedge lies between x -1 and 1, and its slope falls from y 3 at z 0 to y 0 at z 4. The
    // rectangle leaves x from 0.5 to 1 and y up to 1.5, where the slope runs from z 4 back to 2.
    // That strip is 0.5 wide and 2.5 long, the root of 1.5² + 2².
    EXPECT_NEAR(AreaOf(imprint), 0.5f * 2.5f, 1e-4f);
    EXPECT_EQ(imprint.Extent(), Bounds::FromMinMax({0.5f, 0, 2}, {1, 1.5f, 4}));
}

using ModelFileTest = EngineTest;

TEST_F(ModelFileTest, TheGameReadsBackEachMeshUnchangedWithASubMeshForEachMaterial) {
    Shape pair = Box({1, 2, 3}).Move({4, 0, 5}).Paint(Color::Red()).Use("Materials/Glass");
    // The panel joins after Use, so it keeps the default material and becomes the second sub-mesh.
    pair.Add(Panel({1, 1}, {0, 0}, {2, 3}).Move({4, 1, 5}));
    Job job("", "", "");
    ModelFile model("Models/Test");
    model.Add("First", Box({1, 1, 1}));
    const Json renderer = model.Add("Pair", pair);
    model.Write(job);
    WriteResource("Models/Test.glb", job.Outputs().at("Models/Test.glb"));

    EXPECT_EQ(renderer["materials"], Json(Json::Array{"Materials/Glass", "Materials/Lit"}));
    const auto mesh = Resources::Require<Mesh>(renderer["mesh"].AsText());
    const MeshData& data = mesh->Data();
    EXPECT_EQ(mesh->GetBounds(), pair.Extent());
    // The box needs 4 vertices for each of its 6 faces, since corners with different normals
    // cannot be shared, and the panel adds 4.
    EXPECT_EQ(mesh->VertexCount(), 6 * 4 + 4);
    ASSERT_EQ(data.subMeshes.size(), 2u);
    const std::vector<uint32_t>& box = data.subMeshes[0];
    const Vector3 a = data.positions[box[0]], b = data.positions[box[1]], c = data.positions[box[2]];
    // The first triangle must still face away from the middle, which shows that its winding
    // survived the file.
    EXPECT_GT(Dot(Cross(b - a, c - a), a - pair.Extent().center), 0);
    EXPECT_EQ(data.colors[box[0]], Color32(255, 0, 0));
    EXPECT_THAT(data.uvs, testing::Contains(Vector2(2, 3)));
}

}  // namespace
}  // namespace tools
