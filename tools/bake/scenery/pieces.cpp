/*
 * Reads a recipe's list of pieces and builds it into a single Prop. ReadList takes the entries in
 * turn: KindOf finds the row for an entry in the table of kinds and checks its keys, then the
 * row's function builds the prop once for each place. Groups and models come back to ReadList one
 * level deeper, with the same Kit, so their signs share one sheet and their random numbers one
 * stream. Piece carries the entry along and checks its values as they are read.
 */
#include "tools/bake/scenery/pieces.h"

#include <algorithm>

#include "tools/bake/core/places.h"

namespace tools {
namespace {

// The outermost list has depth 0 and one at depth 17 is refused, which is what stops a model that
// names itself.
constexpr int kDeepestNesting = 16;

/// One entry of a list of pieces, while it is built.
struct Piece {
    // Both references belong to the loop in ReadList, so a Piece must not be kept beyond its
    // entry.
    Kit& kit;
    const Recipe& recipe;
    int depth;  ///< How many groups and models it lies within.

    Recipe operator[](std::string_view key) const { return recipe[key]; }
    Color Tint(std::string_view fallback) const { return kit.palette.Read(recipe["color"], fallback); }

    // A fallback goes through the same check as a value from the recipe.
    float Positive(std::string_view key, std::optional<float> fallback = {}) const {
        const float value = fallback ? recipe[key].Number(*fallback) : recipe[key].Number();
        if (value <= 0) recipe[key].Refuse("must be above 0");
        return value;
    }

    int AtLeast(int least, std::string_view key, int fallback) const {
        if (recipe[key].Integer(fallback) < least) recipe[key].Refuse(fmt::format("must be {} or more", least));
        return recipe[key].Integer(fallback);
    }

    /// `size` as [x, z].
    Vector2 Plan() const {
        const Vector2 size = recipe["size"].Pair();
        if (Min(size.x, size.y) <= 0) recipe["size"].Refuse("must be above 0");
        return size;
    }

    /// `size` as [x, y, z].
    Vector3 Size() const {
        const Vector3 size = recipe["size"].Triple();
        if (Min(size.x, Min(size.y, size.z)) <= 0) recipe["size"].Refuse("must be above 0");
        return size;
    }

    // Choice gives the position of the word, so the words must stand in the order of the enum. The
    // same goes for the kinds of tree and roof below.
    Surfacing Surface() const { return Surfacing(recipe["surface"].Choice({"asphalt", "paving", "grass"})); }

    /// Gives a plain shape its colour, material and shading.
    Prop Finish(Shape shape) const {
        if (recipe["smooth"].Flag(false)) shape.Smooth();
        const Bounds extent = shape.Extent();
        // The shading runs over the shape's own height, not up from the ground, so a beam high in
        // the air is shaded as well.
        shape.Occlude(extent.Min().y, extent.Max().y, recipe["shade"].Number(1));
        return {.shape = shape.Paint(Tint("plain")).Use(recipe["material"].Text(kPlainMaterial))};
    }
};

Prop ReadList(Kit& kit, const Recipe& pieces, int depth);

Prop ReadModel(const Piece& p) {
    const std::string file = p["name"].Text() + ".model.json";
    const std::vector<std::string> beside = p.kit.job.List(file.substr(0, file.rfind('/')));
    // A binary search needs the listed names to be sorted, and to include the folder as `file`
    // does.
    if (!std::ranges::binary_search(beside, file)) p["name"].Refuse("there is no such model");
    // The model is built again from its pieces rather than taken from its baked mesh, so its
    // random parts differ from one use to the next.
    return ReadList(p.kit, p.kit.job.ReadRecipe(file)["pieces"], p.depth + 1);
}

Prop ReadGround(const Piece& p) {
    const Vector2 from = p["from"].Pair(), to = p["to"].Pair();
    // The corners can be given in any order: [5, 0] and [0, 3] become the rectangle from (0, 0) to
    // (5, 3).
    return Ground(p.kit, Rect::FromMinMax(Min(from, to), Max(from, to)), p.Surface());
}

Prop ReadPatch(const Piece& p) {
    // When several are given, `outline` goes before `radius`, and `radius` before `size`.
    const Outline outline = p["outline"]  ? ReadPoints(p["outline"], 3)
                            : p["radius"] ? Circle({}, p.Positive("radius"), 32)
                                          : RoundedRectangle(-p.Plan() / 2, p.Plan() / 2);
    // Without a `coat` a patch gets 0, one below the default of Marking, so that lines can be
    // painted over it.
    return Marking(outline, p.Tint("marking"), p["coat"].Integer(0));
}

Prop ReadTree(const Piece& p) {
    const auto kind = p["kind"] ? TreeKind(p["kind"].Choice({"round", "poplar", "pine"})) : TreeKind::Round;
    return Tree(p.kit, kind, p.Positive("height", 7), p.Tint("leaves"));
}

Prop ReadBuilding(const Piece& p) {
    BuildingPlan plan{.size = p.Plan(),
                      .floors = p.AtLeast(0, "floors", 3),
                      .facade = "Materials/Scenery/" + p["facade"].Text("Flats"),
                      .color = p.Tint("cream")};
    if (p["roof"]) plan.roof = BuildingPlan::Roof(p["roof"].Choice({"flat", "pitched", "bare"}));
    for (const auto& [name, color] : p["shops"].Members()) plan.shops.push_back({name, p.kit.palette.Read(color)});
    return Building(p.kit, plan);
}

Prop ReadSign(const Piece& p) {
    return Signboard(p.kit, p["text"].Text(), p.Plan(), p.Tint("blue"), p.kit.palette.Read(p["letters"], "white"));
}

Prop ReadBeam(const Piece& p) { return p.Finish(Beam(p["from"].Triple(), p["to"].Triple(), p.Plan())); }

Prop ReadLine(const Piece& p) {
    return PaintedLine(p["from"].Pair(), p["to"].Pair(), p.Positive("width", 0.16f), p.Tint("marking"),
                       p["dash"].Number(0));
}

struct PieceKind {
    std::string_view name;
    std::vector<std::string_view> keys;
    // A plain function pointer, so the lambdas in the table can't capture anything; what they need
    // has to come through the Piece.
    Prop (*build)(const Piece&);
};

// The table is made at the first call and then kept, so the references and iterators that KindOf
// takes from it stay good. A new kind needs its own keys listed in its row, or its recipes are
// refused.
const std::vector<PieceKind>& Kinds() {
    using P = const Piece&;
    // clang-format off
    static const std::vector<PieceKind> kinds = {
        {"box", {"size", "bevel"}, [](P p) { return p.Finish(Box(p.Size(), p["bevel"].Number(0))); }},
        {"beam", {"from", "to", "size"}, ReadBeam},
        {"cylinder", {"radius", "height", "sides"}, [](P p) {
            return p.Finish(Cylinder(p.Positive("radius"), p.Positive("height"), p.AtLeast(3, "sides", 8))); }},
        {"lathe", {"line", "sides"}, [](P p) {
            return p.Finish(Lathe(ReadPoints(p["line"], 2), p.AtLeast(3, "sides", 8))); }},
        {"prism", {"outline", "height", "bevel"}, [](P p) {
            return p.Finish(Prism(ReadPoints(p["outline"], 3), p.Positive("height"), p["bevel"].Number(0))); }},
        {"extrusion", {"outline", "width", "bevel"}, [](P p) {
            return p.Finish(Extrusion(ReadPoints(p["outline"], 3), p.Positive("width"), p["bevel"].Number(0))); }},
        {"barrier", {"size"}, [](P p) { return Prop().Block({{0, p.Size().y / 2, 0}, p.Size()}); }},
        {"group", {"pieces"}, [](P p) { return ReadList(p.kit, p["pieces"], p.depth + 1); }},
        {"model", {"name"}, ReadModel},

        {"ground", {"from", "to", "surface"}, ReadGround},
        {"island", {"size", "round", "surface"}, [](P p) {
            return Island(p.kit, p.Plan(), p["round"].Number(1.5f), p.Surface()); }},
        {"ramp", {"size"}, [](P p) { return Ramp(p.kit, p.Size()); }},
        {"deck", {"size"}, [](P p) { return Deck(p.kit, p.Size()); }},
        {"patch", {"size", "radius", "outline", "coat"}, ReadPatch},
        {"line", {"from", "to", "width", "dash"}, ReadLine},
        {"circle", {"radius", "width", "dashed"}, [](P p) {
            return PaintedCircle(p.Positive("radius"), p.Positive("width", 0.3f), p.Tint("marking"),
                                 p["dashed"].Flag(false)); }},
        {"arrow", {}, [](P p) { return PaintedArrow(p.Tint("marking")); }},
        {"zebra", {"size"}, [](P p) { return ZebraCrossing(p.Plan(), p.Tint("marking")); }},
        {"bays", {"count", "size"}, [](P p) {
            return ParkingBays(p.AtLeast(1, "count", 1), p["size"].Pair({3, 5.5f}), p.Tint("marking")); }},

        {"tree", {"kind", "height"}, ReadTree},
        {"bush", {"radius"}, [](P p) { return Bush(p.kit, p.Positive("radius", 0.7f), p.Tint("leaves")); }},
        {"hedge", {"size"}, [](P p) { return Hedge(p.kit, p.Size(), p.Tint("hedge")); }},
        {"hill", {"size"}, [](P p) { return Hill(p.kit, p.Size(), p.Tint("grass")); }},
        {"building", {"size", "floors", "facade", "roof", "shops"}, ReadBuilding},
        {"wall", {"size"}, [](P p) { return Wall(p.kit, p.Size(), p.Tint("brick")); }},
        {"fence", {"length", "height"}, [](P p) {
            return Fence(p.Positive("length"), p.Positive("height", 1.2f), p.Tint("white")); }},
        {"sign", {"text", "size", "letters"}, ReadSign},
    };
    // clang-format on
    return kinds;
}

const PieceKind& KindOf(const Recipe& piece) {
    const auto kind = std::ranges::find(Kinds(), piece["add"].Text(), &PieceKind::name);
    if (kind == Kinds().end()) piece["add"].Refuse("there is no such piece");
    // These keys are accepted for every kind, though some matter to a few: `material`, `smooth`
    // and `shade` are read by Finish alone.
    std::vector<std::string_view> keys = {"add",   "at",       "turn",   "repeat", "mirror", "solid",
                                          "color", "material", "smooth", "shade",  "near"};
    keys.insert(keys.end(), kind->keys.begin(), kind->keys.end());
    piece.Allow(keys);
    return *kind;
}

Prop ReadList(Kit& kit, const Recipe& pieces, int depth) {
    if (depth > kDeepestNesting) pieces.Refuse("this model contains itself");
    Prop all;
    for (const Recipe& recipe : pieces.Items()) {
        const PieceKind& kind = KindOf(recipe);
        const Piece piece{kit, recipe, depth};
        for (const Vector3 place : PlacesOf(recipe)) {
            Prop prop = kind.build(piece);  // Anew for each place, so that no two trees are the same.
            // `solid` has three states: true adds a box around the whole shape, false takes away
            // the solids the piece made for itself, and leaving it out keeps those as they are.
            // The box is added before Place, so it is moved and turned along with the piece.
            if (recipe["solid"].Flag(false)) prop.Block(prop.shape.Extent());
            if (!recipe["solid"].Flag(true)) prop.solids.clear();
            // The shape is moved out and left empty, so this has to come after its extent was
            // taken for the solid. Ground stays where it is.
            if (recipe["near"].Flag(false)) prop.detail.Add(std::exchange(prop.shape, {}));
            all.Add(prop.Place(place, Quaternion::Euler(TurnOf(recipe))));
            // The mirrored copy comes from the same build, so it is a true twin, unlike the copies
            // at other places.
            if (recipe["mirror"].Flag(false)) all.Add(prop.MirrorX());
        }
    }
    return all;
}

}  // namespace

Prop ReadPieces(Kit& kit, const Recipe& pieces) { return ReadList(kit, pieces, 0); }

// `least` is 3 where the points enclose an area and 2 where they form an open line, as for a
// lathe.
Outline ReadPoints(const Recipe& points, int least) {
    Outline outline;
    for (const Recipe& point : points.Items()) outline.push_back(point.Pair());
    if (Count(outline) < least) points.Refuse(fmt::format("expected {} points or more", least));
    return outline;
}

}  // namespace tools
