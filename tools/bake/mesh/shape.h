#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"

namespace tools {

using namespace platform;

/// The material that shows vertex colours and nothing else.
inline constexpr char kPlainMaterial[] = "Materials/Lit";

/// Makes a colour darker or brighter, leaving its opacity.
constexpr Color Shaded(Color color, float brightness) { return (color * brightness).WithAlpha(color.a); }

struct Corner {
    Vector3 position;
    Vector3 normal;
    Color color = Color::White();
    Vector2 uv;
};

/// Seen from the side that `Cross(b - a, c - a)` points to.
struct Triangle {
    std::array<Corner, 3> corners;
    std::string material = kPlainMaterial;

    /// Out of the front, and as long as twice the area.
    Vector3 Facing() const;
    Vector3 Center() const;
};

/// Loose triangles on their way to becoming a mesh. Start from solids.h, then chain the changes:
///
///     bench.Add(Box({1.8f, 0.05f, 0.4f}).Paint(wood).Move({0, 0.45f, 0}));
class Shape {
public:
    std::vector<Triangle> triangles;

    bool IsEmpty() const { return triangles.empty(); }
    Bounds Extent() const;

    Shape& Add(const Shape& other);
    /// Adds a convex polygon as a fan, without the triangles that have no area.
    Shape& AddFan(const std::vector<Corner>& corners);

    Shape& Move(Vector3 offset);
    Shape& Turn(Quaternion rotation);
    Shape& Turn(float x, float y, float z) { return Turn(Quaternion::Euler(x, y, z)); }
    /// A negative factor mirrors; the outside stays the outside.
    Shape& Scale(Vector3 factors);
    Shape& MirrorX() { return Scale({-1, 1, 1}); }
    /// Adds the mirror image in x: model the right half, and get both.
    Shape& Symmetrize() { return Add(Shape(*this).MirrorX()); }
    /// Turns it inside out.
    Shape& Flip();

    /// Multiplies the vertex colours, which start white.
    Shape& Paint(Color color);
    Shape& Use(const std::string& material);
    /// Cheap ambient occlusion: `brightness` at height `from`, rising to unchanged at height `to`.
    Shape& Occlude(float from, float to, float brightness);
    /// Rounds the shading over the edges that bend by less than `creaseDegrees`.
    Shape& Smooth(float creaseDegrees = 50);
    /// Lays a texture on from above, repeating every `metres`.
    Shape& MapFromAbove(float metres);

    template <class Function>
    Shape& ForEachCorner(Function change) {
        for (Triangle& triangle : triangles) {
            for (Corner& corner : triangle.corners) change(corner);
        }
        return *this;
    }
};

}  // namespace tools
