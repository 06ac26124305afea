/*
 * Grows trees, bushes, hedges and hills from rough blobs, lathed outlines and lofted rings. Leaves
 * are coloured by AsFoliage according to their height within the shape it is given, so it has to
 * run before parts of another colour are added. Every plant here draws from the kit's random
 * stream, so adding or moving one in a recipe changes those built after it.
 */
#include "tools/bake/scenery/kit.h"

namespace tools {
namespace {

/// Dark underneath and yellowish on top, as if the sun shone through the leaves.
Shape& AsFoliage(Kit& kit, Shape& shape, Color leaves) {
    const Bounds extent = shape.Extent();
    const Color tone = Shaded(leaves, kit.random.Range(0.92f, 1.08f));
    const Color deep = tone * Color(0.62f, 0.72f, 0.72f), sunlit = tone * Color(1.22f, 1.14f, 0.95f);
    return shape.ForEachCorner([&](Corner& corner) {
        // The lowest corner gets the deep tone and the highest the sunlit one, with an even blend
        // between them.
        corner.color = deep + (sunlit - deep) * InverseLerp(extent.Min().y, extent.Max().y, corner.position.y);
    });
}

/// For a tree of height 1.
Shape Crown(Kit& kit, TreeKind kind) {
    switch (kind) {
        case TreeKind::Poplar: return Blob(6, 5, 0.1f, kit.random).Scale({0.17f, 0.46f, 0.17f}).Move({0, 0.6f, 0});
        case TreeKind::Pine:
            return Lathe(
                {{0, 0.2f}, {0.27f, 0.17f}, {0.11f, 0.46f}, {0.21f, 0.43f}, {0.07f, 0.7f}, {0.14f, 0.68f}, {0, 1}}, 7);
        case TreeKind::Round: break;
    }
    Shape crown = Blob(7, 4, 0.1f, kit.random).Scale({0.31f, 0.3f, 0.31f}).Move({0, 0.72f, 0});
    for (const Vector3 bough : {Vector3(0.2f, 0.55f, 0.06f), Vector3(-0.17f, 0.58f, -0.13f)}) {
        crown.Add(Blob(5, 3, 0.1f, kit.random).Scale({0.22f, 0.19f, 0.22f}).Move(bough));
    }
    return crown;
}

}  // namespace

Prop Tree(Kit& kit, TreeKind kind, float height, Color leaves) {
    height *= kit.random.Range(0.88f, 1.12f);
    Prop prop{.shape = Crown(kit, kind)};
    AsFoliage(kit, prop.shape, leaves);
    // The trunk is added after the leaves are coloured, so it keeps its bark and doesn't stretch
    // their blend down to the ground. It ends at 0.55, inside the crown.
    prop.shape.Add(Lathe({{0.034f, 0}, {0.018f, 0.55f}}, 5).Paint(kit.palette["bark"]).Occlude(0.55f, 0, 0.7f));
    prop.shape.Scale(Vector3::One() * height).Turn(0, kit.random.Range(0.0f, 360.0f), 0);
    // Only the trunk is solid, up to half the height: a tree of 8 m blocks a post 0.48 m wide and
    // 4 m high.
    return prop.Block({{0, height / 4, 0}, Vector3(0.06f, 0.5f, 0.06f) * height});
}

Prop Bush(Kit& kit, float radius, Color leaves) {
    radius *= kit.random.Range(0.85f, 1.15f);
    // The move comes before the scaling, so it grows with the bush: 0.55 becomes 0.44 of the
    // radius.
    Prop prop{.shape = Blob(6, 3, 0.14f, kit.random).Move({0, 0.55f, 0}).Scale(Vector3(1, 0.8f, 1) * radius)};
    AsFoliage(kit, prop.shape, leaves).Turn(0, kit.random.Range(0.0f, 360.0f), 0);
    return prop;
}

Prop Hedge(Kit& kit, Vector3 size, Color leaves) {
    constexpr float kClumpLength = 2.6f, kRoughness = 0.09f;
    const Outline section = {{-0.42f, 0}, {-0.5f, 0.7f}, {-0.28f, 1}, {0.28f, 1}, {0.5f, 0.7f}, {0.42f, 0}};
    const int clumps = CeilToInt(size.x / kClumpLength);
    std::vector<Ring> rings(clumps + 1);
    for (int i = 0; i <= clumps; ++i) {
        for (const Vector2 point : section) {
            // The point is scaled as a whole, so a height of 0 stays exactly 0 and the hedge's
            // foot stays on the ground.
            const Vector2 rough = point * (1 + kit.random.Range(-kRoughness, kRoughness));
            rings[i].push_back(Vector3(float(i) / clumps - 0.5f, rough.y, rough.x) * size);
        }
    }
    Prop prop{.shape = Loft(rings)};
    // This drops the underside, which nobody sees. The exact comparison holds because its corners
    // all have a height of exactly 0.
    std::erase_if(prop.shape.triangles, [](const Triangle& triangle) { return triangle.Center().y == 0; });
    AsFoliage(kit, prop.shape, leaves);
    return prop.Block({{0, size.y / 2, 0}, size});
}

Prop Hill(Kit& kit, Vector3 size, Color color) {
    Prop prop{.ground = Blob(9, 8, 0.12f, kit.random).Move({0, -0.35f, 0}).Scale(size * Vector3(0.55f, 1.7f, 0.55f))};
    // What lies deeper than 0.6 of the height below the ground is dropped; the part kept under it
    // hides the hill's lower edge.
    std::erase_if(prop.ground.triangles,
                  [&](const Triangle& triangle) { return triangle.Center().y < -0.6f * size.y; });
    prop.ground.Paint(color).Occlude(0, size.y, 0.85f);
    return prop;
}

}  // namespace tools
