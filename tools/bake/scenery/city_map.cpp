// The picture of a city for the menus' map: its plan seen from above, with the sea to the north and fields around.

#include "tools/bake/scenery/city_map.h"

#include "platform/render/texture.h"
#include "tools/bake/gui/painter.h"

namespace tools {
namespace {

// Streets are drawn wider than they are, so that they read at the size of a phone's screen.
constexpr float kStreetWidth = 5;  // Pixels.
constexpr float kAvenueWidth = 8;
// Used below as kBlockInset - 2, measured from the street's edge: half the street's width is
// already taken off by then, so 2.5 pixels of paving show on each side of a block.
constexpr float kBlockInset = 4.5f;  // From a street's middle to the edge of a block.

// A letter's place here is its case number in the switch of PaintCityMap, so the order of the two
// must change together.
constexpr std::string_view kDistricts = "CHPBA";

/// Layers of the painter, in pixels from the top left of the picture.
class Sketch {
public:
    // Painted in the order they are pushed, so whatever must lie on top is pushed later.
    Json layers = Json::Array{};

    void Box(float x, float y, float w, float h, std::string_view color, float radius = 0) {
        layers.Push(Json::Object{{"box", Json::Array{x, y, w, h}}, {"radius", radius}, {"color", color}});
    }
    // Takes the middle of the dot, while Box takes the top left corner.
    void Dot(float x, float y, float diameter, std::string_view color) {
        layers.Push(Json::Object{{"shape", "ellipse"},
                                 {"box", Json::Array{x - diameter / 2, y - diameter / 2, diameter, diameter}},
                                 {"color", color}});
    }
};

/// The same numbers on every bake.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    float Next() {
        // The unsigned product wraps at 32 bits, which the sequence relies on.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result runs from 0 up to but not including
        // 1; Harbour's choice of a colour depends on that.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state_;
};

// Each tree draws three numbers, for size, x and y, so a changed count shifts everything scattered
// after it.
void Trees(Sketch& sketch, Scatter& scatter, float x, float y, float w, float h, int count) {
    for (int i = 0; i < count; ++i) {
        const float size = 3.5f + 3 * scatter.Next();
        // The span is shortened by the tree's own size, which keeps the crown inside the area:
        // with w = 40 and size 5, the middle falls between x + 2.5 and x + 37.5.
        const float tx = x + size / 2 + (w - size) * scatter.Next();
        const float ty = y + size / 2 + (h - size) * scatter.Next();
        // The shadow goes first, a little down and to the right, so that the crown covers most of
        // it.
        sketch.Dot(tx + 0.8f, ty + 1, size, "#3f7a34");
        sketch.Dot(tx, ty, size, i % 3 ? "#4f9a3c" : "#62ab45");
    }
}

void Centre(Sketch& sketch, float x, float y, float w, float h) {
    sketch.Box(x, y, w, h, "#e6dccb", 3);
    // Cells are sized from the width alone, while rows are spaced by the height. A block 40 wide
    // gives cells of 12 and roofs of 9.
    const float cell = (w - 4) / 3;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float bx = x + 2 + column * cell + 1.5f;
            const float by = y + 2 + row * (h - 4) / 3 + 1.5f;
            const float side = cell - 3;
            sketch.Box(bx + 1.2f, by + 1.2f, side, side, "#b9ad99", 1.5f);
            sketch.Box(bx, by, side, side, (row + column) % 2 ? "#c9d3de" : "#aebdcc", 1.5f);
        }
    }
}

void Housing(Sketch& sketch, Scatter& scatter, float x, float y, float w, float h) {
    sketch.Box(x, y, w, h, "#d7e8c3", 3);
    for (int row = 0; row < 2; ++row) {
        const float ry = y + 5 + row * (h / 2);
        for (int column = 0; column < 4; ++column) {
            const float hx = x + 3 + column * (w - 6) / 4;
            const float side = (w - 6) / 4 - 3;
            sketch.Box(hx + 1, ry + 1, side, side * 0.8f, "#a85c47", 1);
            sketch.Box(hx, ry, side, side * 0.8f, column % 2 ? "#e07f63" : "#f0a288", 1);
        }
    }
    // The strip is 8 pixels high, enough for the largest tree of 6.5, and is pushed last so that
    // trees stand in front of the houses.
    Trees(sketch, scatter, x + 2, y + h - 10, w - 4, 8, 5);
}

void Park(Sketch& sketch, Scatter& scatter, float x, float y, float w, float h) {
    sketch.Box(x, y, w, h, "#8cc65a", 4);
    sketch.Box(x + 4, y + h / 2 - 1, w - 8, 2, "#e9dcc0", 1);
    sketch.Box(x + w / 2 - 1, y + 4, 2, h - 8, "#e9dcc0", 1);
    sketch.Dot(x + w * 0.72f, y + h * 0.3f, w * 0.3f, "#7fb6e0");
    Trees(sketch, scatter, x + 2, y + 2, w - 4, h - 4, 16);
}

void Harbour(Sketch& sketch, Scatter& scatter, float x, float y, float w, float h) {
    sketch.Box(x, y, w, h, "#c3cad2", 3);
    sketch.Box(x + 3, y + 3, w - 6, h * 0.45f, "#5b9bd5", 2);
    for (int pier = 0; pier < 3; ++pier) sketch.Box(x + 8 + pier * (w - 16) / 2.5f, y + 3, 3, h * 0.38f, "#eeeeea");
    constexpr std::array<std::string_view, 4> kContainers{"#e03a35", "#2277dd", "#fcc52a", "#2f9a5d"};
    for (int i = 0; i < 8; ++i) {
        const float cx = x + 4 + (i % 4) * (w - 8) / 4;
        const float cy = y + h * 0.58f + (i / 4) * 8;
        // The factor 3.99 keeps the index between 0 and 3. Two rows of four come from i % 4 and i
        // / 4, the latter an integer division.
        sketch.Box(cx, cy, (w - 8) / 4 - 2, 5, kContainers[static_cast<size_t>(scatter.Next() * 3.99f)], 0.5f);
    }
}

void Airfield(Sketch& sketch, float x, float y, float w, float h) {
    sketch.Box(x, y, w, h, "#b5c98f", 3);
    sketch.Box(x + w / 2 - 5, y + 3, 10, h - 6, "#5b6068", 1.5f);
    // Stopping 8 short of the block's end keeps the last dash, 3.5 long, on the runway, which ends
    // 3 short.
    for (float dash = y + 6; dash < y + h - 8; dash += 7) sketch.Box(x + w / 2 - 0.6f, dash, 1.2f, 3.5f, "#eeeeea");
    sketch.Box(x + 4, y + h * 0.3f, w / 2 - 11, 10, "#dddcd6", 1.5f);
}

}  // namespace

void PaintCityMap(Job& job, const Recipe& city, const Recipe& plan) {
    const Recipe map = city["map"];
    // A city without a map gets no picture.
    if (!map) return;
    map.Allow({"size", "centre", "scale"});
    const Vector2 size = map["size"].Pair();
    const Vector2 centre = map["centre"].Pair();
    const float scale = map["scale"].Number();  // Pixels a metre.

    // One list serves both directions: each position is a street running north and another running
    // east. It must not be empty and must ascend, as its ends give the town's edges.
    std::vector<float> streets;
    for (const Recipe& at : plan["streets"].Items()) streets.push_back(at.Number());
    std::vector<float> avenues;
    for (const Recipe& at : plan["avenues"].Items()) avenues.push_back(at.Number());
    std::vector<std::string> rows;  // The north first.
    for (const Recipe& row : plan["blocks"].Items()) rows.push_back(row.Text());
    // An avenue is recognised by exact equality, so its number must be the same as in the list of
    // streets.
    const auto widthOf = [&](float at) { return std::ranges::count(avenues, at) ? kAvenueWidth : kStreetWidth; };
    const auto px = [&](float x) { return centre.x + x * scale; };
    // North is up but pixels count downwards, hence the minus: with centre.y = 200 and scale 0.5,
    // z = 100 lands at 150.
    const auto py = [&](float z) { return centre.y - z * scale; };
    const float west = px(streets.front()) - 8, east = px(streets.back()) + 8;
    const float north = py(streets.back()) - 8, south = py(streets.front()) + 8;

    Sketch sketch;
    Scatter scatter(7);
    sketch.Box(0, 0, size.x, size.y, "#7fb84e");
    // The sea, beyond a beach, where the city's last street runs along the shore.
    const float shore = north - 14;
    sketch.Box(0, 0, size.x, shore, "#5b9bd5");
    for (float wave = 6; wave < shore - 3; wave += 9) {
        // The start shifts from row to row so that waves don't line up in columns: 6 gives 18, 15
        // gives 5, 24 gives 32.
        for (float along = std::fmod(wave * 3, 40.0f); along < size.x; along += 40) {
            sketch.Box(along, wave, 14, 1.5f, "#8ab9e3", 0.75f);
        }
    }
    sketch.Box(0, shore, size.x, 5, "#e9cc97");
    // Fields and woods round the town.
    Trees(sketch, scatter, 4, shore + 8, west - 12, size.y - shore - 12, 26);
    Trees(sketch, scatter, east + 8, shore + 8, size.x - east - 12, size.y - shore - 12, 60);
    Trees(sketch, scatter, west, south + 6, east - west, size.y - south - 8, 14);
    // Paving under the whole town, which stays visible between streets and blocks.
    sketch.Box(west, north, east - west, south - north, "#d8d0c2", 6);

    for (size_t row = 0; row < rows.size(); ++row) {
        // Rows run from the north while streets ascend northwards, so the index is turned round:
        // with four streets, row 0 lies between streets 3 and 2. There must be one street more
        // than there are rows, and more than letters in a row.
        const float top = py(streets[streets.size() - 1 - row]) + widthOf(streets[streets.size() - 1 - row]) / 2;
        const float bottom = py(streets[streets.size() - 2 - row]) - widthOf(streets[streets.size() - 2 - row]) / 2;
        for (size_t column = 0; column < rows[row].size(); ++column) {
            const float left = px(streets[column]) + widthOf(streets[column]) / 2;
            const float right = px(streets[column + 1]) - widthOf(streets[column + 1]) / 2;
            const float x = left + kBlockInset - 2, y = top + kBlockInset - 2;
            // Streets 50 pixels apart, both of ordinary width, leave 45 between their edges and a
            // block of 40.
            const float w = right - left - 2 * (kBlockInset - 2), h = bottom - top - 2 * (kBlockInset - 2);
            switch (kDistricts.find(rows[row][column])) {
                case 0: Centre(sketch, x, y, w, h); break;
                case 1: Housing(sketch, scatter, x, y, w, h); break;
                case 2: Park(sketch, scatter, x, y, w, h); break;
                case 3: Harbour(sketch, scatter, x, y, w, h); break;
                // Takes 'A' and also any letter that isn't in kDistricts, for which find returns
                // npos.
                default: Airfield(sketch, x, y, w, h); break;
            }
        }
    }
    // The streets over the blocks, with their middle lines.
    for (const float at : streets) {
        const float width = widthOf(at);
        sketch.Box(px(at) - width / 2, north + 2, width, south - north - 4, "#666b75");
        sketch.Box(west + 2, py(at) - width / 2, east - west - 4, width, "#666b75");
    }
    // A second pass, since in the first one a later street would cover the lines of those before
    // it at the crossings.
    for (const float at : streets) {
        for (float along = north + 6; along < south - 6; along += 6)
            sketch.Box(px(at) - 0.4f, along, 0.8f, 3, "#eeeeea");
        for (float along = west + 6; along < east - 6; along += 6) sketch.Box(along, py(at) - 0.4f, 3, 0.8f, "#eeeeea");
    }

    const Recipe picture = Recipe::Parse(
        job.Name() + " (map)",
        Json(Json::Object{{"size", Json::Array{size.x, size.y}}, {"layers", std::move(sketch.layers)}}).Dump());
    const Painting painting = Paint(picture);
    // The painting carries a margin on every side, which is cut off here and skipped again when
    // pixels are read.
    const glm::ivec2 texels = painting.extent - 2 * painting.margin;
    Texture texture(texels.x, texels.y);
    for (int y = 0; y < texels.y; ++y) {
        for (int x = 0; x < texels.x; ++x) {
            Color32 pixel = painting.pixels[(y + painting.margin) * painting.extent.x + x + painting.margin];
            pixel.a = 255;
            // Rows are turned over: the painting's top row goes to the texture's highest y.
            texture.SetPixel(x, texels.y - 1 - y, pixel);
        }
    }
    const std::vector<uint8_t> png = texture.EncodePng();
    job.Write("Textures/Map/" + job.ShortName() + ".png", {png.begin(), png.end()});
}

}  // namespace tools
