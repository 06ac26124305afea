/*
 * Builds houses, walls, fences and signboards out of boxes, panels and lofted outlines. A building
 * is stacked from the ground up: a base, then the floors with windows, then a roof moved up to the
 * eaves, while shop fronts are laid against its front at -z. Colours come from the kit's palette,
 * and lettering goes onto the sign sheet that the kit shares. Flat and pitched roofs draw from the
 * kit's random stream, so one more such building changes what later pieces get from it.
 */
#include "tools/bake/scenery/kit.h"

namespace tools {
namespace {

constexpr float kFloorHeight = 3.2f;
constexpr float kWindowSpacing = 3;
constexpr float kPlinthHeight = 0.7f;
constexpr float kShopHeight = 5;
constexpr float kShopWindowHeight = 3.3f;
constexpr char kShopGlass[] = "Materials/Scenery/Window";

Shape Walls(const Outline& plan, float from, float to) {
    return Loft({AtHeight(plan, from), AtHeight(plan, to)}, Lofting::Tube);
}

/// A band that stands out from the walls.
Shape Cornice(const Outline& plan, float y, float height, float reach) {
    // The rings go from the wall out to `reach`, up, and back to 0.3 m inside the wall. FlatRoof
    // lays its roofing on that same inner outline, so the two insets must stay equal.
    const Outline outer = Grown(plan, reach), inner = Grown(plan, -0.3f);
    return Loft(
        {AtHeight(plan, y), AtHeight(outer, y + 0.1f), AtHeight(outer, y + height), AtHeight(inner, y + height)},
        Lofting::Tube);
}

Shape Floors(const BuildingPlan& plan, float base) {
    const float height = plan.floors * kFloorHeight;
    Shape floors;
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 2 are size.x wide and stand size.y / 2 from the middle; for sides 1 and 3
        // the two change places.
        const float width = plan.size[side % 2], depth = plan.size[1 - side % 2];
        // The texture repeats a whole number of times, so no window is cut: a wall of 10 m gets 3
        // windows, and a very narrow one still gets 1.
        const Vector2 windows(Max(1.0f, Round(width / kWindowSpacing)), plan.floors);
        floors.Add(Panel({width, height}, {}, windows).Move({0, base + height / 2, -depth / 2}).Turn(0, 90 * side, 0));
    }
    return floors.Use(plan.facade).Paint(plan.color).Occlude(base, base + height, 0.88f);
}

Shape Awning(Kit& kit, float width, Color color) {
    constexpr float kStripeWidth = 0.8f, kReach = 1.3f, kDrop = 0.55f, kValance = 0.22f;
    // Setting the lowest bit makes the count odd, so both outer stripes have the shop's colour: 10
    // becomes 11, and 0 becomes 1.
    const int stripes = RoundToInt(width / kStripeWidth) | 1;
    Shape awning;
    for (int i = 0; i < stripes; ++i) {
        const float left = width * (float(i) / stripes - 0.5f), right = left + width / stripes;
        Shape stripe =
            Face({{left, 0, 0}, {right, 0, 0}, {right, -kDrop, -kReach}, {left, -kDrop, -kReach}}, Vector3::Up());
        stripe.Add(Panel({right - left, kValance}).Move({(left + right) / 2, -kDrop - kValance / 2, -kReach}));
        awning.Add(stripe.Paint(i % 2 == 0 ? color : kit.palette["white"]));
    }
    const float half = width / 2;
    // The stripes face upwards, so the underside is a face of its own, in one darker shade.
    return awning.Add(
        Face({{-half, 0, 0}, {half, 0, 0}, {half, -kDrop, -kReach}, {-half, -kDrop, -kReach}}, Vector3::Down())
            .Paint(Shaded(color, 0.7f)));
}

/// Laid on a wall at z = 0.
Shape ShopFront(Kit& kit, const Shop& shop, float width) {
    constexpr float kPier = 0.6f, kPaneWidth = 2, kFrame = 0.12f, kSill = 0.55f;
    const float opening = width - 2 * kPier;
    // The dark panel lies behind the panes, nearer the wall, and shows through the gaps of kFrame
    // between them as the window frame.
    Shape front =
        Panel({opening, kShopWindowHeight}).Move({0, kShopWindowHeight / 2, -0.04f}).Paint(kit.palette["charcoal"]);

    // An odd count leaves one pane in the middle for the door: a front 10 m wide has an opening of
    // 8.8 m, which gives 4, then 5 panes, with the door at index 2.
    const int panes = RoundToInt(opening / kPaneWidth) | 1;
    for (int i = 0; i < panes; ++i) {
        const bool isDoor = i == panes / 2;
        const float bottom = isDoor ? kFrame : kSill, top = kShopWindowHeight - kFrame;
        // The heights are passed to Occlude with the top first, the other way round from the
        // walls, so the shading is turned over and runs down from under the awning.
        front.Add(Panel({opening / panes - kFrame, top - bottom})
                      .Move({opening * ((i + 0.5f) / panes - 0.5f), (top + bottom) / 2, -0.08f})
                      .Use(kShopGlass)
                      .Paint(kit.palette[isDoor ? "glassDeep" : "glass"])
                      .Occlude(top, bottom, 0.55f));
    }

    constexpr float kFascia = 1.15f, kFasciaDepth = 0.25f, kLongestName = 7;
    const float fasciaFoot = kShopWindowHeight + 0.15f;
    front.Add(BoxBetween({-opening / 2, fasciaFoot, -kFasciaDepth}, {opening / 2, fasciaFoot + kFascia, 0})
                  .Paint(shop.color));
    // The lettering stands 3 cm in front of the fascia box, so that the two surfaces don't fight
    // for the same depth.
    front.Add(kit.signs.Letter(shop.name, {Min(opening, kLongestName), kFascia}, shop.color, kit.palette["white"])
                  .Move({0, fasciaFoot + kFascia / 2, -kFasciaDepth - 0.03f}));
    return front.Add(Awning(kit, opening, shop.color).Move({0, kShopWindowHeight + 0.1f, 0}));
}

Shape FlatRoof(Kit& kit, Vector2 size) {
    const Outline plan = RoundedRectangle(-size / 2, size / 2);
    Shape roof = Cornice(plan, 0, 0.7f, 0.3f).Paint(kit.palette["trim"]);
    roof.Add(Face(AtHeight(Grown(plan, -0.3f), 0.7f), Vector3::Up()).Paint(kit.palette["roofing"]));
    for (const float side : {-1.0f, 1.0f}) {
        // Values in braces are worked out from left to right, so the same random stream gives the
        // same roof. Arguments in parentheses have no such fixed order.
        const Vector3 plant{kit.random.Range(2.0f, 4.0f), kit.random.Range(1.8f, 3.2f), kit.random.Range(2.0f, 3.0f)};
        const Vector3 place{side * size.x * kit.random.Range(0.12f, 0.3f), 0, size.y * kit.random.Range(-0.2f, 0.2f)};
        // The box stands at the height of the eaves, and the roofing lies 0.7 m above that, so 1.1
        // to 2.5 m of it can be seen.
        roof.Add(Box(plant).Move(place).Paint(kit.palette["concrete"]));
    }
    return roof;
}

Shape PitchedRoof(Kit& kit, Vector2 size, Color wall) {
    constexpr float kPitch = 0.6f, kEaves = 0.5f, kThickness = 0.3f;
    // The outlines are (z, y). The eaves carry on down the slope of the gable: for a depth of 10 m
    // the ridge is at 3, and the tiles reach out to 5.5, where they have dropped to -0.3.
    const float half = size.y / 2, ridge = half * kPitch, reach = half + kEaves, drop = -kEaves * kPitch;
    Shape roof = Extrusion({{-half, 0}, {0, ridge}, {half, 0}}, size.x).Paint(wall);
    const Outline tiles = {{-reach, drop},          {-reach, drop + kThickness},
                           {0, ridge + kThickness}, {reach, drop + kThickness},
                           {reach, drop},           {0, ridge}};
    roof.Add(Extrusion(tiles, size.x + kEaves).Paint(kit.palette[kit.random.Chance(0.6f) ? "tiles" : "slate"]));
    // The foot is sunk 1.5 m below the ridge to hide it inside the roof, which leaves 1.3 m of the
    // chimney above the ridge.
    const Vector3 chimney(size.x * kit.random.Range(-0.35f, 0.35f), ridge - 1.5f, -1);
    return roof.Add(Box({1.3f, 2.8f, 0.8f}).Move(chimney).Paint(kit.palette["brick"]));
}

}  // namespace

Prop Building(Kit& kit, const BuildingPlan& plan) {
    const Outline footprint = RoundedRectangle(-plan.size / 2, plan.size / 2);
    // Three floors end at 0.7 + 9.6 = 10.3 m on a plinth, or at 14.6 m above shops.
    const float base = plan.shops.empty() ? kPlinthHeight : kShopHeight;
    const float eaves = base + plan.floors * kFloorHeight;

    Prop prop{.shape = Floors(plan, base)};
    prop.shape.Add(Walls(footprint, 0, base).Paint(plan.color).Occlude(0, kShopHeight, 0.72f));
    // This returns before the shop fronts and the Block at the end, so a bare building has
    // neither.
    if (plan.roof == BuildingPlan::Roof::Bare) {
        prop.shape.Add(Prism(footprint, 1.5f).Move({0, eaves, 0}).Paint(plan.color));
        return prop;
    }

    for (int i = 0; i < Count(plan.shops); ++i) {
        const float width = plan.size.x / Count(plan.shops);
        prop.shape.Add(
            ShopFront(kit, plan.shops[i], width).Move({(i + 0.5f) * width - plan.size.x / 2, 0, -plan.size.y / 2}));
    }
    // The band parts the shops from the floors above them. With no floors the roof rests right on
    // the shops, and it is left out.
    if (!plan.shops.empty() && plan.floors > 0) {
        prop.shape.Add(Cornice(footprint, base - 0.25f, 0.35f, 0.2f).Paint(kit.palette["trim"]));
    }
    Shape roof =
        plan.roof == BuildingPlan::Roof::Flat ? FlatRoof(kit, plan.size) : PitchedRoof(kit, plan.size, plan.color);
    prop.shape.Add(roof.Move({0, eaves, 0}));
    // The solid box ends at the eaves; the roof is not part of it.
    return prop.Block({{0, eaves / 2, 0}, {plan.size.x, eaves, plan.size.y}});
}

Prop Wall(Kit& kit, Vector3 size, Color color) {
    constexpr float kCoping = 0.12f, kOverhang = 0.1f;
    // The wall stops short by the height of the coping, so that both together are size.y high.
    Prop prop{.shape = Box(size.WithY(size.y - kCoping)).Paint(color).Occlude(0, size.y, 0.8f)};
    prop.shape.Add(Box({size.x + kOverhang, kCoping, size.z + kOverhang})
                       .Move({0, size.y - kCoping, 0})
                       .Paint(kit.palette["trim"]));
    return prop.Block({{0, size.y / 2, 0}, size});
}

Prop Fence(float length, float height, Color color) {
    constexpr float kPostSpacing = 3, kPost = 0.14f;
    // Rounding up keeps posts at most 3 m apart: 10 m gives 4 spans of 2.5 m and 5 posts. The
    // length must be above 0, as the spans divide below.
    const int spans = CeilToInt(length / kPostSpacing);
    Prop prop;
    for (int i = 0; i <= spans; ++i) {
        prop.shape.Add(Box({kPost, height, kPost}).Move({length * (float(i) / spans - 0.5f), 0, 0}));
    }
    for (const float level : {0.35f, 0.75f}) prop.shape.Add(Box({length, 0.14f, 0.06f}).Move({0, height * level, 0}));
    prop.shape.Paint(color).Occlude(0, height, 0.8f);
    return prop.Block({{0, height / 2, 0}, {length, height, 2 * kPost}});
}

Prop Signboard(Kit& kit, std::string_view text, Vector2 size, Color board, Color letters) {
    // The box has the colour of the letters and is larger than the board laid on it, so it shows
    // as a rim: a sign of 2 by 1 m has a rim of 5 cm around a face of 1.9 by 0.9.
    const float rim = 0.05f * Min(size.x, size.y), depth = 0.1f + rim;
    Prop prop{.shape = Box(Vector3(size, depth)).Paint(letters)};
    Shape face =
        kit.signs.Letter(text, size - Vector2(rim, rim) * 2, board, letters).Move({0, size.y / 2, -depth / 2 - 0.02f});
    prop.shape.Add(face);
    // Turned about the upright axis rather than mirrored, the text reads the right way round from
    // behind too.
    prop.shape.Add(face.Turn(0, 180, 0));
    return prop;
}

}  // namespace tools
