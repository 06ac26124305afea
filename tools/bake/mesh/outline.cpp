/*
 * Builds flat outlines, measures and widens them, and cuts them into triangles. The outlines made
 * here run counter-clockwise with y upwards. The functions that take an outline accept either
 * direction: they multiply by the sign of SignedArea, so that a turn to the inside counts as
 * positive.
 */
#include "tools/bake/mesh/outline.h"

#include <algorithm>
#include <numeric>

#include "platform/core/fault.h"

namespace tools {
namespace {

Vector2 Towards(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

}  // namespace

Outline RoundedRectangle(Vector2 least, Vector2 most, float radius, int steps) {
    // The order, from `most` by way of the least x, fits the arcs below, which start at 0, 90, 180
    // and 270 degrees.
    if (radius <= 0) return {most, {least.x, most.y}, least, {most.x, least.y}};

    // Stopping just short of a half keeps neighbouring corners apart.
    radius = Min(radius, 0.49f * Min(most.x - least.x, most.y - least.y));
    const Vector2 inset(radius, radius);
    Outline outline;
    float start = 0;
    // The inner call has no radius and gives the four centres. Each yields steps + 1 points, so 2
    // steps make 12 points, at 0, 45 and 90 degrees of each corner.
    for (const Vector2 center : RoundedRectangle(least + inset, most - inset)) {
        for (int i = 0; i <= steps; ++i) outline.push_back(center + Towards(start + 90.0f * i / steps) * radius);
        start += 90;
    }
    return outline;
}

Outline Circle(Vector2 center, float radius, int sides) {
    Outline outline;
    // The half step puts a side, not a corner, across each axis when there are 4 sides: corners
    // lie at 45, 135, 225 and 315 degrees.
    for (int i = 0; i < sides; ++i) outline.push_back(center + Towards(360 * (i + 0.5f) / sides) * radius);
    return outline;
}

// Adds up a fan of triangles from the first point; parts outside a hollow outline cancel out.
// Below three points the result is 0.
float SignedArea(const Outline& outline) {
    float twice = 0;
    for (size_t i = 2; i < outline.size(); ++i) twice += SideOf(outline[0], outline[i - 1], outline[i]);
    return twice / 2;
}

bool IsConvex(const Outline& outline) {
    const size_t count = outline.size();
    const float turn = Sign(SignedArea(outline));
    for (size_t i = 0; i < count; ++i) {
        // The small tolerance lets corners on a straight line pass despite rounding.
        if (SideOf(outline[i], outline[(i + 1) % count], outline[(i + 2) % count]) * turn < -1e-6f) return false;
    }
    return true;
}

Outline Grown(const Outline& outline, float distance) {
    const size_t count = outline.size();
    const float turn = Sign(SignedArea(outline));
    const auto outOfEdge = [&](size_t from) {
        // Two equal neighbouring points would leave the edge without a direction.
        const Vector2 along = (outline[(from + 1) % count] - outline[from]).Normalized();
        return Vector2(along.y, -along.x) * turn;
    };
    Outline grown;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 before = outOfEdge((i + count - 1) % count), after = outOfEdge(i);
        constexpr float kSharpestMitre = 0.3f;
        // Moves both edges at a corner by `distance`: at a right angle the normals' dot product is
        // 0, so a distance of 2 shifts the point by 2 along each. At a sharp tip the divisor nears
        // 0, and the lower limit keeps the point from shooting far out.
        grown.push_back(outline[i] + (before + after) * (distance / Max(1 + Dot(before, after), kSharpestMitre)));
    }
    return grown;
}

// Cuts off one ear at a time: a corner that turns inwards and has no other point in its triangle.
// The results are indices into `outline`, and a square gives two triangles.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
    const float turn = Sign(SignedArea(outline));
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);

    const auto cornerAt = [&](int i) {
        return std::array{left[i], left[(i + 1) % Count(left)], left[(i + 2) % Count(left)]};
    };
    const auto isEar = [&](std::array<int, 3> corner) {
        const Vector2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
        return SideOf(a, b, c) * turn > 0 && std::ranges::none_of(left, [&](int other) {
                   const Vector2 p = outline[other];
                   // Points are compared by position, so a second point at the same place as a
                   // corner does not block the ear.
                   return p != a && p != b && p != c && SideOf(a, b, p) * turn >= 0 && SideOf(b, c, p) * turn >= 0 &&
                          SideOf(c, a, p) * turn >= 0;
               });
    };

    std::vector<std::array<int, 3>> triangles;
    while (left.size() >= 3) {
        int i = 0;
        while (i < Count(left) && !isEar(cornerAt(i))) ++i;
        if (i == Count(left)) break;  // What is left has no area.
        triangles.push_back(cornerAt(i));
        // Drops the ear's middle point, which wraps round to the start of the list for the last
        // corner.
        left.erase(left.begin() + (i + 1) % Count(left));
    }
    return triangles;
}

// Expects at least one point, sorted by x. On a line from (0, 0) to (10, 4), x = 5 gives 2; beyond
// the last point its height goes on.
float HeightAt(const std::vector<Vector2>& line, float x) {
    for (size_t i = 1; i < line.size(); ++i) {
        if (x <= line[i].x) return Lerp(line[i - 1].y, line[i].y, InverseLerp(line[i - 1].x, line[i].x, x));
    }
    return line.back().y;
}

}  // namespace tools
