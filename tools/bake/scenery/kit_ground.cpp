/*
 * Makes ground, kerbs, ramps and decks, and the paint that lies on them. Surfaces go through
 * Surface, which sets their material, colour and texture mapping, and the large level ones are
 * first cut up by Tiles. Paint goes through Marking, which lifts it just above the ground; lines,
 * circles, zebras and bays reach it by way of Strip, which adds the texture coordinate across
 * them. Ground, islands, ramps and decks bring their own solids, while paint has none.
 */
#include "tools/bake/scenery/kit.h"

namespace tools {
namespace {

constexpr float kTileSize = 12;  // Haze and mottling are worked out at the corners, so ground comes in tiles.
constexpr float kGroundDepth = 2;
constexpr float kKerbWidth = 0.24f;
constexpr float kCoatThickness = 0.005f;
constexpr float kLineWidth = 0.14f;
constexpr char kLineMaterial[] = "Materials/Scenery/Line";
constexpr float kStripPerLine = 2;  // The line's texture is clear but for its middle half.
constexpr float kParapetHeight = 0.8f;
constexpr float kParapetWidth = 0.35f;

Shape& Surface(Kit& kit, Shape& shape, Surfacing surfacing) {
    struct Look {
        const char* material;
        const char* color;
        float textureMetres;
        float mottling;
    };
    // The rows are picked by the number of the enum value, so they must stay in the order of
    // Surfacing.
    constexpr Look kLooks[] = {{"Materials/Scenery/Asphalt", "asphalt", 7, 0.14f},
                               {"Materials/Scenery/Paving", "paving", 2.4f, 0.04f},
                               {"Materials/Scenery/Grass", "grass", 9, 0.22f}};
    const Look& look = kLooks[static_cast<int>(surfacing)];
    shape.Use(look.material).Paint(kit.palette[look.color]).MapFromAbove(look.textureMetres);
    return shape.ForEachCorner([&](Corner& corner) {
        // The noise is taken at the corner's place in the prop's own space, spread over 23 m. For
        // asphalt, noise from 0 to 1 gives a brightness from 0.93 to 1.07.
        const Vector2 at = corner.position.XZ() / 23;
        corner.color = Shaded(corner.color, 1 + look.mottling * (PerlinNoise(at.x, at.y) - 0.5f));
    });
}

Shape Tiles(Rect plan, float y) {
    constexpr int kMostTiles = 16;
    const Vector2 size = plan.Size();
    // A side of 30 m gets 3 tiles of 10 m. From 192 m on the count stays at 16 and the tiles grow
    // instead: 240 m gives tiles of 15 m.
    const int columns = Min(CeilToInt(size.x / kTileSize), kMostTiles);
    const int rows = Min(CeilToInt(size.y / kTileSize), kMostTiles);
    // Neighbouring tiles get their shared corners from the same sum, so they meet without a crack.
    const auto cornerAt = [&](int column, int row) {
        return plan.Min() + size * Vector2(column, row) / Vector2(columns, rows);
    };
    Shape tiles;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            tiles.Add(Face(AtHeight(RoundedRectangle(cornerAt(column, row), cornerAt(column + 1, row + 1)), y),
                           Vector3::Up()));
        }
    }
    return tiles;
}

/// Bare triangles as thin as a painted line break up into sparks in the distance. So a line is a wider strip with a
/// texture that changes only across it, from `u0` on one side to `u1` on the other, which stays smooth from any angle.
Prop Strip(Vector2 fromLeft, Vector2 fromRight, Vector2 toLeft, Vector2 toRight, float u0, float u1, int coat) {
    Prop prop = Marking({fromLeft, fromRight, toRight, toLeft}, Color::White(), coat);
    prop.ground.ForEachCorner([&](Corner& corner) {
        const Vector2 at = corner.position.XZ();
        // Comparing floats exactly works because the corners are still the very points of the
        // outline. The coordinates therefore have to be set before the prop is moved or turned.
        corner.uv = {at == fromLeft || at == toLeft ? u0 : u1, 0.5f};
    });
    return prop;
}

Prop Stroke(Vector2 from, Vector2 to, float width, Color color) {
    const Vector2 along = (to - from).Normalized();
    // The strip reaches a full `width` to either side, twice as wide as the line to be seen: a
    // line of 0.16 m lies in a strip of 0.32 m.
    const Vector2 side = Vector2(along.y, -along.x) * (width * kStripPerLine / 2);
    Prop prop = Strip(from - side, from + side, to - side, to + side, 0, 1, 1);
    prop.ground.Use(kLineMaterial).Paint(color);
    return prop;
}

/// A rectangle whose texture repeats along x.
Prop Stripes(Vector2 size, float repeats, float start, const char* material, Color color) {
    const Vector2 half = size / 2;
    // Left and right are the ends in x here, so the texture runs along x. Coat 0 keeps stripes
    // below the lines, which are coat 1.
    Prop prop = Strip(-half, {half.x, -half.y}, {-half.x, half.y}, half, start, start + repeats, 0);
    prop.ground.Use(material).Paint(color);
    return prop;
}

}  // namespace

Prop Ground(Kit& kit, Rect plan, Surfacing surfacing) {
    Prop prop{.ground = Tiles(plan, 0)};
    Surface(kit, prop.ground, surfacing);
    return prop.Block(Bounds::FromMinMax({plan.x, -kGroundDepth, plan.y}, {plan.XMax(), 0, plan.YMax()}), true);
}

Prop Island(Kit& kit, Vector2 size, float cornerRadius, Surfacing surfacing) {
    const Outline edge = RoundedRectangle(-size / 2, size / 2, cornerRadius, cornerRadius > 2 ? 5 : 3);
    const Outline inner = Grown(edge, -kKerbWidth);
    Prop prop{.ground = Face(AtHeight(inner, kKerbHeight), Vector3::Up())};
    // The surface has to be set before the kerb is added, as it would repaint the kerb as well.
    Surface(kit, prop.ground, surfacing);
    // The kerb leans in by 3 cm as it rises, then runs level to the inner outline, where the
    // island's surface begins.
    prop.ground.Add(Loft({AtHeight(edge, 0), AtHeight(Grown(edge, -0.03f), kKerbHeight), AtHeight(inner, kKerbHeight)},
                         Lofting::Tube)
                        .Paint(kit.palette["kerb"])
                        .Occlude(0, kKerbHeight, 0.7f));

    // Two crossed boxes come close enough to the rounded corners.
    const float cut = Min(cornerRadius, Min(size.x, size.y) / 2);
    const Vector3 center(0, kKerbHeight / 2, 0);
    // An island of 10 by 6 m with corners of 1.5 m gets boxes of 8.5 by 6 and 10 by 4.5. With
    // square corners the first box already covers it, and a second would only repeat it.
    prop.Block({center, {size.x - cut, kKerbHeight, size.y}}, true);
    if (cut > 0) prop.Block({center, {size.x, kKerbHeight, size.y - cut}}, true);
    return prop;
}

Prop Ramp(Kit& kit, Vector3 size) {
    const Vector3 foot(0, 0, -size.z / 2), head(0, size.y, size.z / 2), side(size.x / 2, 0, 0);
    const Quaternion slope = Quaternion::LookRotation(head - foot);
    // The offset is in the slope's own directions, with y square to the road. The slab is as long
    // as the slope itself: a ramp 3 m high and 4 m long gives 5 m.
    const auto slab = [&](Vector3 offset, Vector2 section, bool isRoad) {
        return Solid{{(foot + head) / 2 + slope * offset, Vector3(section, Distance(foot, head))}, slope, isRoad};
    };

    Prop parapet;
    // As (z, y): the top edge stays 0.8 m above the road from foot to head, and the bottom edge
    // stays level on the ground.
    const Outline profile = {{foot.z, 0}, {foot.z, kParapetHeight}, {head.z, head.y + kParapetHeight}, {head.z, 0}};
    const Vector3 middle = side + Vector3(kParapetWidth / 2, 0, 0), up(0, kParapetHeight, 0);
    parapet.shape = Extrusion(profile, kParapetWidth).Move(middle).Paint(kit.palette["concrete"]).Occlude(0, 2, 0.85f);
    parapet.shape.Add(
        Beam(foot + middle + up, head + middle + up, {kParapetWidth + 0.1f, 0.12f}).Paint(kit.palette["yellow"]));
    const float depth = size.y + kParapetHeight;
    // The slab's top is 0.8 m above the road and the rest hangs below: at a height of 3 m it is
    // 3.8 deep with its middle at -1.1, so it spans -3 to 0.8.
    parapet.solids.push_back(slab(middle.WithY(kParapetHeight - depth / 2), {kParapetWidth, depth}, false));

    Prop prop{.ground = Face({foot - side, foot + side, head + side, head - side}, Vector3::Up())};
    Surface(kit, prop.ground, Surfacing::Asphalt);
    // Moving the slab down by half its thickness puts its upper face level with the road that is
    // drawn.
    prop.solids.push_back(slab({0, -size.y / 2, 0}, size.XY(), true));
    prop.Add(parapet);
    return prop.Add(parapet.MirrorX());
}

Prop Deck(Kit& kit, Vector3 size) {
    const Vector2 half = size.XZ() / 2;
    const Outline edge = RoundedRectangle(-half, half);
    // The loft makes the sides alone; the tiles close the top, so that it can have the asphalt's
    // look.
    Prop prop{.shape = Loft({AtHeight(edge, 0), AtHeight(edge, size.y)}, Lofting::Tube),
              .ground = Tiles({-half, half * 2}, size.y)};
    prop.shape.Paint(kit.palette["concrete"]).Occlude(0, 2, 0.85f);
    Surface(kit, prop.ground, Surfacing::Asphalt);
    return prop.Block({{0, size.y / 2, 0}, size}, true);
}

Prop Marking(const Outline& outline, Color color, int coat) {
    // Coat 0 lies 5 mm above the ground and coat 1 lies 10 mm above it, so paint never shares a
    // plane with the ground or with another coat.
    return {.ground = Face(AtHeight(outline, (coat + 1) * kCoatThickness), Vector3::Up()).Paint(color)};
}

Prop PaintedLine(Vector2 from, Vector2 to, float width, Color color, float dash) {
    if (dash <= 0) return Stroke(from, to, width, color);
    const int lengths = RoundToInt(Distance(from, to) / dash) | 1;  // Odd, to end with a dash.
    Prop prop;
    // Even steps are dashes and odd ones gaps, stretched to fit: 10 m with a dash of 1.5 gives 7
    // lengths of 1.43 m, of which 4 are painted.
    for (int i = 0; i < lengths; i += 2) {
        prop.Add(Stroke(Lerp(from, to, float(i) / lengths), Lerp(from, to, float(i + 1) / lengths), width, color));
    }
    return prop;
}

Prop PaintedCircle(float radius, float width, Color color, bool isDashed) {
    // A multiple of 4 is even, so a dashed circle closes with a gap before its first dash. A
    // radius of 4 gives 32 sides.
    const int sides = 4 * CeilToInt(3 * std::sqrt(radius) + 2);
    const float half = width * kStripPerLine / 2;
    // The inner radius stops at 0, so a small circle with a wide line doesn't turn inside out.
    const Outline inner = Circle({}, Max(radius - half, 0.0f), sides), outer = Circle({}, radius + half, sides);
    Prop prop;
    for (int i = 0; i < sides; i += isDashed ? 2 : 1) {
        const int next = (i + 1) % sides;
        prop.Add(Strip(inner[i], outer[i], inner[next], outer[next], 0, 1, 1));
    }
    prop.ground.Use(kLineMaterial).Paint(color);
    return prop;
}

Prop PaintedArrow(Color color) {
    return Marking(
        {{0, 1.9f}, {0.6f, 0.4f}, {0.16f, 0.4f}, {0.16f, -1.9f}, {-0.16f, -1.9f}, {-0.16f, 0.4f}, {-0.6f, 0.4f}},
        color);
}

Prop ZebraCrossing(Vector2 size, Color color) {
    // The count is rounded to whole repeats, so the stripes stretch a little to fit: 6 m gives 5
    // of them.
    constexpr float kStripeAndGap = 1.2f;
    // A zebra's stripes are as wide as its gaps, as a line is half of its strip: so it is painted as lines are.
    return Stripes(size, Round(size.x / kStripeAndGap), 0, kLineMaterial, color);
}

Prop ParkingBays(int count, Vector2 baySize, Color color) {
    // The texture has its line in the middle, and a little more than the bays takes in the whole of the outer lines.
    const Vector2 size(count * baySize.x + 2 * kLineWidth, baySize.y);
    // Two bays of 3 m make 6.28 m, and the texture runs from 0.453 to 2.547. Its middle, at 0.5,
    // 1.5 and 2.5, then falls on the three lines, the outer ones 0.14 m in from the ends.
    const float spare = kLineWidth / baySize.x;
    Prop prop = Stripes(size, count + 2 * spare, 0.5f - spare, "Materials/Scenery/Bays", color);
    // This line closes the bays at the far end, +z.
    return prop.Add(Stroke({-size.x / 2, size.y / 2}, size / 2, kLineWidth, color));
}

}  // namespace tools
