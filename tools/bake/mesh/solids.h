#pragma once

#include "platform/core/random.h"
#include "tools/bake/mesh/outline.h"
#include "tools/bake/mesh/shape.h"

// The shapes that models start from: white, flat-shaded and facing outwards.

namespace tools {

/// Points in space, in order round a face or along a curve.
using Ring = std::vector<Vector3>;

/// Lays an outline of (x, z) flat at a height.
Ring AtHeight(const Outline& outline, float y);

/// One polygon, seen from the side that `facing` points to. It may be concave, or slightly bent.
Shape Face(const Ring& corners, Vector3 facing);
/// An upright rectangle about the origin, seen from -z, that shows the stretch of a texture from `uv0` to `uv1`.
Shape Panel(Vector2 size, Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});

enum class Lofting {
    Sheet,  ///< Through open curves.
    Tube,   ///< Through closed rings.
    Solid,  ///< A tube with both ends closed.
};

/// A skin through rings of the same number of points, facing away from its middle.
Shape Loft(const std::vector<Ring>& rings, Lofting lofting = Lofting::Solid);

/// Stands on the origin. A bevel takes the edges off.
Shape Box(Vector3 size, float bevel = 0);
Shape BoxBetween(Vector3 corner, Vector3 opposite, float bevel = 0);
/// A bar of a width (level) and a height.
Shape Beam(Vector3 from, Vector3 to, Vector2 section);
/// An outline of (x, z) raised from the ground. A bevel takes the upper edge off.
Shape Prism(const Outline& plan, float height, float bevel = 0);
/// An outline of (z, y) drawn out to both sides. A bevel takes the edges off.
Shape Extrusion(const Outline& side, float width, float bevel = 0);
/// Turns a line of (radius, y) about the y axis. Where the line rises, the surface faces away from the axis.
Shape Lathe(const std::vector<Vector2>& line, int sides);
/// Stands on the origin.
Shape Cylinder(float radius, float height, int sides);
/// A lumpy ball of radius 1 about the origin, for foliage and hills.
Shape Blob(int sides, int bands, float roughness, RandomStream& random);

enum class View { Front, Back, Right, Above };

/// The piece of a surface that lies behind a convex outline, for details that follow its curves. The outline is (x, y)
/// from the front and the back, (z, y) from the right and (x, z) from above.
Shape Imprint(const Shape& surface, View view, const Outline& outline);

}  // namespace tools
