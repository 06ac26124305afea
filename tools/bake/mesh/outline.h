#pragma once

#include <array>
#include <vector>

#include "platform/math/vector.h"

namespace tools {

using namespace platform;

/// The corners of a polygon in a plane, in either direction. It does not cross itself.
using Outline = std::vector<Vector2>;

/// With `steps` edges for each rounded corner.
Outline RoundedRectangle(Vector2 least, Vector2 most, float radius = 0, int steps = 1);
Outline Circle(Vector2 center, float radius, int sides);

/// Positive when the corners run anticlockwise.
float SignedArea(const Outline& outline);
bool IsConvex(const Outline& outline);
/// Moves every edge outwards, or inwards for a negative distance.
Outline Grown(const Outline& outline, float distance);
/// Cuts a polygon, which may be concave, into triangles that run the same way round.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline);

/// Positive when `point` lies to the left of the line from `a` to `b`.
constexpr float SideOf(Vector2 a, Vector2 b, Vector2 point) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

/// The y at `x` of a line through points of rising x; level beyond its ends.
float HeightAt(const std::vector<Vector2>& line, float x);

}  // namespace tools
