/*
 * Builds solids as rings of points that `Skin` joins with four-cornered polygons, which `Polygon`
 * cuts into flat-shaded triangles. `Loft` adds the ends and turns the result outwards, and the
 * boxes, prisms, beams, extrusions and cylinders all go through it. `Lathe` and `Blob` skip that
 * step, so the order of their points decides which way they face. `Imprint` instead cuts pieces
 * out of a finished surface.
 */
#include "tools/bake/mesh/solids.h"

namespace tools {
namespace {

/// Out of the side from which the corners run in order; zero for a polygon without area.
Vector3 NormalOf(const Ring& corners) {
    Vector3 sum;
    // In a concave polygon the fan's reversed triangles subtract, so the sum still points out of
    // the right side; for a bent one it is an average.
    for (size_t i = 2; i < corners.size(); ++i) sum += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    return sum.LengthSquared() > 0 ? sum / sum.Length() : sum;
}

Shape Polygon(const Ring& points) {
    Ring corners;
    for (size_t i = 0; i < points.size(); ++i) {
        // Drops a corner that equals the next, so a quad with one collapsed edge becomes a
        // triangle, and one with two collapsed edges has no normal and yields nothing.
        if (points[i] != points[(i + 1) % points.size()]) corners.push_back(points[i]);
    }
    Shape shape;
    const Vector3 normal = NormalOf(corners);
    if (normal == Vector3::Zero()) return shape;

    // With these axes the corners run anticlockwise in the plane, so the triangles, which keep
    // that direction, face along `normal`.
    const Vector3 across = AnyPerpendicular(normal), along = Cross(normal, across);
    Outline flat;
    for (const Vector3 corner : corners)
        flat.push_back({Dot(corner - corners[0], across), Dot(corner - corners[0], along)});
    for (const auto [a, b, c] : Triangulate(flat)) {
        shape.AddFan({{corners[a], normal}, {corners[b], normal}, {corners[c], normal}});
    }
    return shape;
}

Shape Skin(const std::vector<Ring>& rings, bool isClosed) {
    Shape shape;
    for (size_t r = 1; r < rings.size(); ++r) {
        const Ring &from = rings[r - 1], &to = rings[r];
        // Four points give four quads when closed and three when open. Each ring needs as many
        // points as the one before it.
        for (size_t i = 0; i + (isClosed ? 0 : 1) < from.size(); ++i) {
            const size_t next = (i + 1) % from.size();
            shape.Add(Polygon({from[i], to[i], to[next], from[next]}));
        }
    }
    return shape;
}

Vector2 Flatten(Vector3 point, View view) {
    return view == View::Right ? Vector2(point.z, point.y) : view == View::Above ? point.XZ() : point.XY();
}

Corner Between(const Corner& a, const Corner& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.normal, b.normal, t).Normalized(),
            a.color + (b.color - a.color) * t, Lerp(a.uv, b.uv, t)};
}

/// The piece of a convex polygon to the left of a line.
std::vector<Corner> Clip(const std::vector<Corner>& polygon, View view, Vector2 from, Vector2 to) {
    std::vector<Corner> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
        const float sideOfA = SideOf(from, to, Flatten(a.position, view));
        const float sideOfB = SideOf(from, to, Flatten(b.position, view));
        if (sideOfA >= 0) kept.push_back(a);
        // Only a strict change of side adds a point, so a corner on the line isn't doubled. Sides
        // of 3 and -1 cut three quarters of the way from a to b.
        if (sideOfA * sideOfB < 0) kept.push_back(Between(a, b, sideOfA / (sideOfA - sideOfB)));
    }
    return kept;
}

}  // namespace

Ring AtHeight(const Outline& outline, float y) {
    Ring ring;
    for (const Vector2 point : outline) ring.push_back({point.x, y, point.y});
    return ring;
}

Shape Face(const Ring& corners, Vector3 facing) {
    Shape shape = Polygon(corners);
    // The caller's corner order therefore doesn't matter, only `facing`.
    if (Dot(NormalOf(corners), facing) < 0) shape.Flip();
    return shape;
}

Shape Panel(Vector2 size, Vector2 uv0, Vector2 uv1) {
    std::vector<Corner> corners;
    for (const Vector2 at : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        corners.push_back({Vector3(size * at - size / 2), Vector3::Back(), Color::White(), uv0 + (uv1 - uv0) * at});
    }
    return Shape().AddFan(corners);
}

Shape Loft(const std::vector<Ring>& rings, Lofting lofting) {
    Shape shape = Skin(rings, lofting != Lofting::Sheet);
    if (lofting == Lofting::Solid) {
        shape.Add(Polygon(rings.front()));
        // Both end rings run the same way round, so one end must be flipped to agree with the
        // skin. Then a single flip below can put the whole solid right.
        shape.Add(Polygon(rings.back()).Flip());
    }
    const Vector3 middle = shape.Extent().center;
    float volume = 0;
    // Positive when the faces mostly point away from the middle: a unit cube gives 6, or -6 when
    // inside out.
    for (const Triangle& triangle : shape.triangles) volume += Dot(triangle.Facing(), triangle.Center() - middle);
    if (volume < 0) shape.Flip();
    return shape;
}

Shape Box(Vector3 size, float bevel) {
    const Vector2 half = size.XZ() / 2;
    if (bevel <= 0) return Prism(RoundedRectangle(-half, half), size.y);

    // Leaves at least a tenth of the shortest side flat: a side of 0.2 allows a bevel of 0.09.
    bevel = Min(bevel, 0.45f * Min(size.x, Min(size.y, size.z)));
    const Outline waist = RoundedRectangle(-half, half, bevel);
    Outline end;
    for (const Vector2 corner : RoundedRectangle(Vector2(bevel, bevel) - half, half - Vector2(bevel, bevel))) {
        // The waist has two points at each cut corner, so each corner of the smaller end is
        // doubled to match; `Polygon` drops the repeats.
        end.insert(end.end(), 2, corner);
    }
    return Loft({AtHeight(end, 0), AtHeight(waist, bevel), AtHeight(waist, size.y - bevel), AtHeight(end, size.y)});
}

Shape BoxBetween(Vector3 corner, Vector3 opposite, float bevel) {
    // `Box` stands on the origin, so it moves to the middle in x and z but to the lower y.
    return Box(Abs(opposite - corner), bevel).Move(((corner + opposite) / 2).WithY(Min(corner.y, opposite.y)));
}

Shape Beam(Vector3 from, Vector3 to, Vector2 section) {
    const Vector3 half(section / 2);
    // The bar is first laid from the origin along +z, because turning is about the origin and must
    // precede the move.
    return BoxBetween(-half, half.WithZ(Distance(from, to))).Turn(Quaternion::LookRotation(to - from)).Move(from);
}

Shape Prism(const Outline& plan, float height, float bevel) {
    if (bevel <= 0) return Loft({AtHeight(plan, 0), AtHeight(plan, height)});
    // The bevel comes out of the height, which stays as asked. `Grown` has to keep the number of
    // points for the rings to match.
    return Loft({AtHeight(plan, 0), AtHeight(plan, height - bevel), AtHeight(Grown(plan, -bevel), height)});
}

Shape Extrusion(const Outline& side, float width, float bevel) {
    const auto slice = [](const Outline& outline, float x) {
        Ring ring;
        for (const Vector2 point : outline) ring.push_back({x, point.y, point.x});
        return ring;
    };
    const float half = width / 2;
    if (bevel <= 0) return Loft({slice(side, -half), slice(side, half)});
    const Outline end = Grown(side, -bevel);
    // The bevels lie within the width: 2 wide with a bevel of 0.1 puts slices at -1, -0.9, 0.9 and
    // 1.
    return Loft({slice(end, -half), slice(side, bevel - half), slice(side, half - bevel), slice(end, half)});
}

Shape Lathe(const std::vector<Vector2>& line, int sides) {
    std::vector<Ring> rings;
    for (const Vector2 point : line) rings.push_back(AtHeight(Circle({}, point.x, sides), point.y));
    // Reversing the line turns the surface inside out. A radius of 0 shrinks a ring to a point,
    // where quads become triangles.
    return Skin(rings, true);
}

Shape Cylinder(float radius, float height, int sides) { return Prism(Circle({}, radius, sides), height); }

Shape Blob(int sides, int bands, float roughness, RandomStream& random) {
    std::vector<Ring> rings;
    for (int band = 0; band <= bands; ++band) {
        const float latitude = kPi * band / bands;
        const bool isPole = band == 0 || band == bands;
        Ring& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            // Each band is turned half a step past the one below, which staggers the points into
            // even triangles.
            const float longitude = 2 * kPi * (i + 0.5f * band) / sides;
            const Vector2 round = Vector2(std::cos(longitude), std::sin(longitude)) * (isPole ? 0 : std::sin(latitude));
            // All points of a pole must coincide, so they share a fixed reach and draw no random
            // number.
            const float reach = isPole ? 0.9f : 1 + random.Range(-roughness, roughness);
            ring.push_back(Vector3(round.x, -std::cos(latitude), round.y) * reach);
        }
    }
    Shape shape;
    for (int band = 0; band < bands; ++band) {
        const Ring &low = rings[band], &high = rings[band + 1];
        for (int i = 0; i < sides; ++i) {
            const int next = (i + 1) % sides;
            // Next to a pole one of these two triangles collapses and adds nothing.
            shape.Add(Polygon({low[i], high[i], low[next]})).Add(Polygon({low[next], high[i], high[next]}));
        }
    }
    return shape;
}

Shape Imprint(const Shape& surface, View view, const Outline& outline) {
    // Indexed by `View`, so the order must match the enum.
    constexpr std::array kTowardsViewer = {Vector3::Forward(), Vector3::Back(), Vector3::Right(), Vector3::Up()};
    constexpr float kMostGlancing = 0.12f;
    // `Clip` keeps what lies to the left of each edge, which is the inside only if the outline
    // runs anticlockwise.
    const Outline window = SignedArea(outline) > 0 ? outline : Outline(outline.rbegin(), outline.rend());

    Shape imprint;
    for (const Triangle& triangle : surface.triangles) {
        const Vector3 facing = triangle.Facing();
        // Skips triangles turned away or more than about 83 degrees from the viewer, on which the
        // outline would smear.
        if (Dot(facing, kTowardsViewer[static_cast<int>(view)]) < kMostGlancing * facing.Length()) continue;
        std::vector<Corner> polygon(triangle.corners.begin(), triangle.corners.end());
        for (size_t i = 0; i < window.size(); ++i) {
            polygon = Clip(polygon, view, window[i], window[(i + 1) % window.size()]);
        }
        // Clipping keeps the polygon convex, as a fan needs. Colours and texture coordinates carry
        // over, but the material is the plain one.
        imprint.AddFan(polygon);
    }
    return imprint;
}

}  // namespace tools
