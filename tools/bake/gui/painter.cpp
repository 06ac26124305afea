/*
 * Paints one picture of an atlas from its recipe with cairo. Paint checks the size and blur, then
 * takes one of two routes. A single opaque shape gets its colours over the whole image and a
 * distance field of its edge in alpha; anything else is drawn layer by layer as an ordinary image
 * and perhaps blurred. A layer is drawn in two steps: ChooseSource sets the pen's colour or
 * gradient, and DrawShape traces a path and covers it. Cairo's pixels are premultiplied and stay
 * so through Blur and RepeatEdges, until Straighten turns them into the texels of the Painting.
 */
#include "tools/bake/gui/painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <cairo.h>
#include <glm/glm.hpp>

#include "platform/sprites/distance_field.h"

namespace tools {
namespace {

// Both the margin of a sharp picture and the reach of its distance field, so the field has room to
// run out inside the margin.
constexpr int kSpread = 8;
constexpr int kOversampling = 4;
// A sharp picture this wide takes 1000 + 2 * 8 = 1016 texels, which fits an atlas of 1024. A
// layered one without blur takes (1000 + 2 * 2) * 2 = 2008, and MakeEntry refuses it.
constexpr int kLargestSide = 1000;

// The keys of one layer. A picture without layers is a layer itself, so Paint allows them beside
// its own keys.
const std::vector<std::string_view> kShapeKeys = {"shape", "box",  "radius", "stroke", "cap",      "angles",   "points",
                                                  "inner", "path", "color",  "radial", "gradient", "direction"};

// DrawShape casts the number of the chosen name to this type, so the order must stay that of the
// names there.
enum class Shape { Rectangle, Ellipse, Arc, Star };

struct Box {
    glm::vec2 corner;
    glm::vec2 size;

    glm::vec2 Centre() const { return corner + size / 2.0f; }
    // Takes `by` off each side. The size can fall to zero or below, which DrawShape checks after
    // taking off the stroke.
    Box Inset(float by) const { return {corner + by, size - 2 * by}; }
};

/// A cairo image whose user space is the picture's: GUI pixels from the top left of its nominal box.
class Surface {
public:
    // `extent` is in texels, but `margin` is in user units, because the translation comes after
    // the scale: with scale 4 and margin 8 the user's origin lies on texel 32.
    Surface(glm::ivec2 extent, float scale, float margin)
        : extent_(extent),
          surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, extent.x, extent.y)),
          pen_(cairo_create(surface_)) {
        cairo_scale(pen_, scale, scale);
        cairo_translate(pen_, margin, margin);
    }
    // The destructor releases both handles, so a copy would release them a second time.
    Surface(const Surface&) = delete;
    ~Surface() {
        cairo_destroy(pen_);
        cairo_surface_destroy(surface_);
    }

    cairo_t* Pen() { return pen_; }

    /// Premultiplied, in 0..255.
    std::vector<glm::vec4> Pixels() {
        // Cairo may still hold back drawing; the flush is needed before its memory is read
        // directly.
        cairo_surface_flush(surface_);
        // ARGB32 keeps each pixel in one native 32-bit word, so shifts work in either byte order.
        // Four bytes a pixel leave no padding between rows, which lets the image be read as one
        // span.
        const auto* words = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_));
        std::vector<glm::vec4> pixels;
        for (const uint32_t word : std::span(words, extent_.x * extent_.y)) {
            // Alpha is the top byte: the word 0x80402010 gives red 64, green 32, blue 16 and alpha
            // 128.
            pixels.emplace_back(word >> 16 & 255, word >> 8 & 255, word & 255, word >> 24);
        }
        return pixels;
    }

private:
    glm::ivec2 extent_;
    cairo_surface_t* surface_;
    cairo_t* pen_;
};

glm::vec2 ReadPair(const Recipe& value) { return {value.Pair().x, value.Pair().y}; }

Color ReadColor(const Recipe& value) {
    const std::optional<Color> color = Color::FromHex(value.Text());
    // The dereference below relies on Refuse not returning.
    if (!color) value.Refuse("expected a colour as #rrggbb or #rrggbbaa");
    return *color;
}

// The four numbers are left, top, width and height in GUI pixels; without them the layer fills the
// picture.
Box BoxOf(const Recipe& layer, glm::vec2 size) {
    if (!layer["box"]) return {{0, 0}, size};
    const std::vector<float> box = layer["box"].Numbers(4);
    return {{box[0], box[1]}, {box[2], box[3]}};
}

void TraceRectangle(cairo_t* pen, const Box& box, float radius) {
    // A box of 20 by 10 limits the radius to 5, which makes its ends half circles. DrawShape may
    // pass a negative radius when the stroke is thick; it becomes 0 and gives sharp corners.
    radius = std::clamp(radius, 0.0f, std::min(box.size.x, box.size.y) / 2);
    const glm::vec2 low = box.corner + radius;
    const glm::vec2 high = box.corner + box.size - radius;
    // Cairo joins each arc to the end of the last with a straight line, so the four corners alone
    // make the outline. As y points down, they run from the bottom right clockwise.
    cairo_arc(pen, high.x, high.y, radius, 0, kPi / 2);
    cairo_arc(pen, low.x, high.y, radius, kPi / 2, kPi);
    cairo_arc(pen, low.x, low.y, radius, kPi, 1.5 * kPi);
    cairo_arc(pen, high.x, low.y, radius, 1.5 * kPi, 2 * kPi);
    cairo_close_path(pen);
}

/// Angles are degrees, clockwise from the top.
void TraceArc(cairo_t* pen, const Box& box, glm::vec2 angles) {
    // A unit circle is traced under a stretched matrix to get an ellipse. The matrix is restored
    // before anyone strokes the path, or the line would be thicker along the longer axis; the path
    // itself outlives the restore.
    cairo_save(pen);
    cairo_translate(pen, box.Centre().x, box.Centre().y);
    cairo_scale(pen, box.size.x / 2, box.size.y / 2);
    // Cairo measures from the right, hence the 90 degrees. If the second angle is smaller, cairo
    // adds full turns to it, so 270 to 90 runs over the top.
    cairo_arc(pen, 0, 0, 1, glm::radians(angles.x - 90), glm::radians(angles.y - 90));
    cairo_restore(pen);
}

// Corners alternate between the full reach and `inner` times it, starting at the top. Five points
// give ten corners, 36 degrees apart. The first cairo_line_to only sets the start, which needs an
// empty path.
void TraceStar(cairo_t* pen, const Box& box, int points, float inner) {
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = kPi * float(i) / float(points);
        const glm::vec2 reach = box.size / 2.0f * (i % 2 == 0 ? 1 : inner);
        cairo_line_to(pen, box.Centre().x + reach.x * std::sin(angle), box.Centre().y - reach.y * std::cos(angle));
    }
    cairo_close_path(pen);
}

/// Follows the commands M, L, C and Z with absolute coordinates, all set apart by spaces.
void TracePath(cairo_t* pen, const Recipe& path) {
    // Each group of numbers needs its own letter: in "L 1 2 3 4" the 3 is read as a command and
    // refused.
    std::istringstream words(path.Text());
    for (char command = 0; words >> command;) {
        std::array<double, 6> v{};
        const int count = command == 'C' ? 6 : command == 'Z' ? 0 : 2;
        for (int i = 0; i < count; ++i) {
            if (!(words >> v[i])) path.Refuse(fmt::format("{} takes {} numbers", command, count));
        }
        switch (command) {
            case 'M': cairo_move_to(pen, v[0], v[1]); break;
            case 'L': cairo_line_to(pen, v[0], v[1]); break;
            case 'C': cairo_curve_to(pen, v[0], v[1], v[2], v[3], v[4], v[5]); break;
            case 'Z': cairo_close_path(pen); break;
            default: path.Refuse("a path has the commands M, L, C and Z");
        }
    }
}

/// Covers the layer's shape with the pen's present source.
void DrawShape(cairo_t* pen, const Recipe& layer, glm::vec2 size) {
    const float stroke = layer["stroke"].Number(0);
    const float radius = layer["radius"].Number(0);
    // The stroke is centred on the path, so the path moves in by half of it to keep the outer edge
    // on the box: 40 wide with a stroke of 4 gives a path 36 wide.
    const Box box = BoxOf(layer, size).Inset(stroke / 2);
    const Shape shape =
        layer["shape"] ? Shape(layer["shape"].Choice({"rectangle", "ellipse", "arc", "star"})) : Shape::Rectangle;
    if (box.size.x <= 0 || box.size.y <= 0) layer.Refuse("the stroke is wider than the shape");

    float rounding = 0;  // Pointed shapes get round corners from a stroke around the fill.
    if (layer["path"]) {
        TracePath(pen, layer["path"]);
        rounding = radius;
    } else if (shape == Shape::Star) {
        // The star shrinks by the radius first, and the stroke of twice the radius around its fill
        // brings it back out to the box.
        TraceStar(pen, box.Inset(radius), layer["points"].Integer(5), layer["inner"].Number(0.5f));
        rounding = radius;
    } else if (shape == Shape::Rectangle) {
        // This is the radius of the stroke's centre line: a radius of 10 with a stroke of 4 traces
        // 8, and the outer edge gets 10 again.
        TraceRectangle(pen, box, radius - stroke / 2);
    } else {
        // Starting at the centre turns a filled arc into a slice of a pie; a stroked arc stays an
        // open line.
        if (shape == Shape::Arc && stroke == 0) cairo_move_to(pen, box.Centre().x, box.Centre().y);
        TraceArc(pen, box, shape == Shape::Arc ? ReadPair(layer["angles"]) : glm::vec2(0, 360));
    }

    const bool flat = layer["cap"] && layer["cap"].Choice({"round", "flat"}) == 1;
    cairo_set_line_cap(pen, flat ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
    // The path is kept for the stroke below, which adds the round corners.
    if (stroke == 0) cairo_fill_preserve(pen);
    cairo_set_line_width(pen, stroke > 0 ? stroke : 2 * rounding);
    // This also clears the path, even at width 0, so the next layer starts with an empty one.
    cairo_stroke(pen);
}

// `radial` wins over `gradient`. An empty list means one flat colour.
std::vector<Recipe> StopsOf(const Recipe& layer) { return layer[layer["radial"] ? "radial" : "gradient"].Items(); }

cairo_pattern_t* MakeGradient(const Recipe& layer, const Box& box) {
    const glm::vec2 centre = box.Centre();
    if (layer["radial"]) {
        // On a rectangle the last colour is reached in the corners.
        const float reach = layer["shape"] ? box.size.x / 2 : glm::length(box.size) / 2;
        return cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, reach);
    }
    // Degrees clockwise from the top, naming where the gradient ends: 180 runs from the top edge
    // to the bottom one, 90 from left to right.
    const float angle = glm::radians(layer["direction"].Number(180));
    const glm::vec2 half = glm::vec2(std::sin(angle), -std::cos(angle)) * box.size / 2.0f;
    return cairo_pattern_create_linear(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y);
}

// Sets the source anew for each layer, so one without a colour is white and does not inherit the
// colour of the layer below.
void ChooseSource(cairo_t* pen, const Recipe& layer, glm::vec2 size) {
    const std::vector<Recipe> stops = StopsOf(layer);
    if (stops.empty()) {
        const Color color = layer["color"] ? ReadColor(layer["color"]) : Color::White();
        cairo_set_source_rgba(pen, color.r, color.g, color.b, color.a);
        return;
    }
    if (stops.size() < 2) layer.Refuse("a gradient takes two colours or more");
    // The pen takes its own reference in cairo_set_source, so this one can go at the end of the
    // function.
    const std::unique_ptr<cairo_pattern_t, void (*)(cairo_pattern_t*)> gradient(MakeGradient(layer, BoxOf(layer, size)),
                                                                                &cairo_pattern_destroy);
    for (int i = 0; i < Count(stops); ++i) {
        const Color c = ReadColor(stops[i]);
        // Stops are evenly spread: three lie at 0, 0.5 and 1. The check for two stops above also
        // keeps the divisor from being 0.
        cairo_pattern_add_color_stop_rgba(gradient.get(), double(i) / (Count(stops) - 1), c.r, c.g, c.b, c.a);
    }
    cairo_set_source(pen, gradient.get());
}

// Without any colour the list is empty and the answer is true, which agrees with ChooseSource's
// white.
bool IsOpaque(const Recipe& layer) {
    std::vector<Recipe> colors = StopsOf(layer);
    if (layer["color"]) colors.push_back(layer["color"]);
    return std::ranges::all_of(colors, [](const Recipe& color) { return ReadColor(color).a == 1; });
}

/// A Gaussian blur that dies away after `reach` texels.
void Blur(std::vector<glm::vec4>& pixels, glm::ivec2 extent, int reach) {
    std::vector<float> weights;
    float total = 0;
    // The outermost weight is exp(-3.5), about 0.03 of the middle one. `reach` must be above 0, or
    // this divides 0 by 0.
    for (int i = -reach; i <= reach; ++i) total += weights.emplace_back(std::exp(-3.5f * i * i / (reach * reach)));
    // A Gaussian splits into a pass along the rows and one along the columns, which costs 2 * (2 *
    // reach + 1) samples for a texel instead of the square of that width.
    for (const glm::ivec2 step : {glm::ivec2(1, 0), glm::ivec2(0, 1)}) {
        // Each pass reads a copy, since the sums need neighbours that the pass has not yet
        // changed.
        const std::vector<glm::vec4> source = pixels;
        for (int index = 0; index < Count(pixels); ++index) {
            glm::vec4 sum(0);
            for (int i = -reach; i <= reach; ++i) {
                const glm::ivec2 at = glm::ivec2(index % extent.x, index / extent.x) + step * i;
                // Beyond the edge the outermost texel is repeated, so the same total holds
                // everywhere.
                const glm::ivec2 inside = glm::clamp(at, glm::ivec2(0), extent - 1);
                sum += source[inside.y * extent.x + inside.x] * weights[i + reach];
            }
            pixels[index] = sum / total;
        }
    }
}

/// Divides by alpha. An empty texel takes its neighbours' colour, or filtering would draw a fringe of another colour.
std::vector<Color32> Straighten(const std::vector<glm::vec4>& pixels, glm::ivec2 extent) {
    std::vector<glm::vec4> surroundings = pixels;
    Blur(surroundings, extent, 2);
    std::vector<Color32> straight;
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Premultiplied empty texels add no colour to the blurred copy, so what it holds here
        // comes from painted neighbours within 2 texels each way.
        const glm::vec4 source = pixels[i].a > 0 ? pixels[i] : surroundings[i];
        // Both are in 0..255, so the quotient is in 0..1: red 64 at alpha 128 gives 0.5. With
        // nothing painted nearby the colour is white.
        const glm::vec3 color = source.a > 0 ? glm::vec3(source) / source.a : glm::vec3(1);
        // Alpha is the texel's own, not the blurred one, so an empty texel stays invisible.
        straight.push_back(Color(color.r, color.g, color.b, pixels[i].a / 255));
    }
    return straight;
}

/// One opaque shape: its colours everywhere, and its edge as a distance field.
Painting PaintSharp(const Recipe& picture, glm::vec2 size) {
    Painting painting{.extent = glm::ivec2(size) + 2 * kSpread, .margin = kSpread, .bleed = 3, .spread = kSpread};
    Surface colors(painting.extent, 1, kSpread);
    ChooseSource(colors.Pen(), picture, size);
    // Fills the margin too, as a gradient goes on with its end colours. The edge will come from
    // alpha alone, so colour must exist on both sides of it.
    cairo_paint(colors.Pen());
    painting.pixels = Straighten(colors.Pixels(), painting.extent);

    const glm::ivec2 large = painting.extent * kOversampling;
    // Scale and extent grow by the same factor, so texel (x, y) of the painting is the 4 by 4
    // block from (4x, 4y) here. No source is chosen, as only alpha is used.
    Surface shape(large, kOversampling, kSpread);
    DrawShape(shape.Pen(), picture, size);
    GreyImage coverage{large.x, large.y};
    for (const glm::vec4& pixel : shape.Pixels()) coverage.pixels.push_back(uint8_t(pixel.a));
    const GreyImage field = MakeDistanceField(coverage, kOversampling, kSpread);
    // Replaces the opaque alpha of the colours; the field must have one value for each texel, in
    // the same order.
    for (size_t i = 0; i < field.pixels.size(); ++i) painting.pixels[i].a = field.pixels[i];
    return painting;
}

/// Makes the margin repeat the outermost texels, so that a fade which fills its box stays whole up to the edge.
void RepeatEdges(std::vector<glm::vec4>& pixels, glm::ivec2 extent, int margin) {
    for (int i = 0; i < Count(pixels); ++i) {
        const glm::ivec2 at =
            glm::clamp(glm::ivec2(i % extent.x, i / extent.x), glm::ivec2(margin), extent - margin - 1);
        pixels[i] = pixels[at.y * extent.x + at.x];
    }
}

/// Anything translucent, blurred or layered: an ordinary picture.
Painting PaintSoft(const Recipe& picture, glm::vec2 size) {
    const int blur = picture["blur"].Integer(0);
    const int density = picture["layers"] && blur == 0 ? 2 : 1;
    // A blur carries colour `blur` texels outwards, and 2 more stay around it. A picture of 20 by
    // 10 with blur 4 has margin 6 and extent 32 by 22.
    const int margin = blur + 2;
    Painting painting{.extent = (glm::ivec2(size) + 2 * margin) * density,
                      .margin = margin * density,
                      .density = density,
                      .bleed = float(picture["layers"] ? (blur + 1) * density : blur)};
    Surface surface(painting.extent, float(density), float(margin));
    // A picture without layers is its own only layer; its keys were checked in Paint. Later layers
    // cover earlier ones.
    for (const Recipe& layer : picture["layers"] ? picture["layers"].Items() : std::vector{picture}) {
        if (picture["layers"]) layer.Allow(kShapeKeys);
        ChooseSource(surface.Pen(), layer, size);
        DrawShape(surface.Pen(), layer, size);
    }
    std::vector<glm::vec4> pixels = surface.Pixels();
    // Works on the finished stack, so the layers blur together.
    if (blur > 0) Blur(pixels, painting.extent, blur);
    // Must come before Straighten, which would otherwise work out the margin's colours from texels
    // that are about to be replaced.
    if (painting.bleed == 0) RepeatEdges(pixels, painting.extent, painting.margin);
    painting.pixels = Straighten(pixels, painting.extent);
    return painting;
}

}  // namespace

Painting Paint(const Recipe& picture) {
    std::vector<std::string_view> keys = {"size", "border", "blur", "layers"};
    if (!picture["layers"]) keys.insert(keys.end(), kShapeKeys.begin(), kShapeKeys.end());
    picture.Allow(keys);

    const glm::vec2 size = ReadPair(picture["size"]);
    // Equal only if the size is whole and in range: 0 is clamped to 1, 1200 to 1000, and 2.5 is
    // rounded, so each of them differs.
    if (size != glm::round(glm::clamp(size, 1.0f, float(kLargestSide)))) {
        picture["size"].Refuse(fmt::format("expected whole numbers from 1 to {}", kLargestSide));
    }
    if (picture["blur"].Integer(0) < 0) picture["blur"].Refuse("cannot be negative");
    // This asks whether `blur` is present, not whether it is above 0: an explicit blur of 0 also
    // gives an ordinary picture.
    const bool sharp = !picture["layers"] && !picture["blur"] && IsOpaque(picture);
    return sharp ? PaintSharp(picture, size) : PaintSoft(picture, size);
}

}  // namespace tools
