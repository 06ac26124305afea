/*
 * Edits loose triangles in place, with each change returning the same shape so that calls chain
 * and take effect in order. Corners hold their own normals, while the front of a triangle follows
 * from the order of its corners alone, so a change that mirrors or inverts must keep the two in
 * agreement.
 */
#include "tools/bake/mesh/shape.h"

#include <algorithm>
#include <map>

namespace tools {
namespace {

constexpr float kLeastArea = 1e-7f;
// Points that round to the same half millimetre count as one: x = 0.1 and x = 0.1001 both give
// 200.
constexpr float kWeldsPerMetre = 2000;

std::array<int, 3> WeldKey(Vector3 point) {
    point *= kWeldsPerMetre;
    return {RoundToInt(point.x), RoundToInt(point.y), RoundToInt(point.z)};
}

/// Unlike `Normalized`, sound for the tiny vectors that large scales make of normals.
Vector3 Unit(Vector3 v) { return v.LengthSquared() > 0 ? v / v.Length() : Vector3::Up(); }

}  // namespace

Vector3 Triangle::Facing() const {
    return Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
}

Vector3 Triangle::Center() const { return (corners[0].position + corners[1].position + corners[2].position) / 3; }

Bounds Shape::Extent() const {
    if (IsEmpty()) return {};
    Vector3 least = triangles[0].corners[0].position, most = least;
    for (const Triangle& triangle : triangles) {
        for (const Corner& corner : triangle.corners) {
            least = Min(least, corner.position);
            most = Max(most, corner.position);
        }
    }
    return Bounds::FromMinMax(least, most);
}

Shape& Shape::Add(const Shape& other) {
    triangles.insert(triangles.end(), other.triangles.begin(), other.triangles.end());
    return *this;
}

Shape& Shape::AddFan(const std::vector<Corner>& corners) {
    for (size_t i = 2; i < corners.size(); ++i) {
        const Triangle triangle{{corners[0], corners[i - 1], corners[i]}};
        // `Facing` is twice as long as the area, hence the 2. Fewer than three corners add
        // nothing.
        if (triangle.Facing().Length() > 2 * kLeastArea) triangles.push_back(triangle);
    }
    return *this;
}

Shape& Shape::Move(Vector3 offset) {
    return ForEachCorner([&](Corner& corner) { corner.position += offset; });
}

Shape& Shape::Turn(Quaternion rotation) {
    return ForEachCorner([&](Corner& corner) {
        corner.position = rotation * corner.position;
        corner.normal = rotation * corner.normal;
    });
}

Shape& Shape::Scale(Vector3 factors) {
    // An odd number of negative factors reverses the corner order, so it is swapped back; two
    // mirrorings amount to a turn.
    if (factors.x * factors.y * factors.z < 0) {
        for (Triangle& triangle : triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    }
    return ForEachCorner([&](Corner& corner) {
        corner.position *= factors;
        // Dividing keeps normals square to stretched faces: doubling x takes (0.71, 0.71, 0) to
        // (0.45, 0.89, 0).
        corner.normal = Unit(corner.normal / factors);
    });
}

Shape& Shape::Flip() {
    for (Triangle& triangle : triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    return ForEachCorner([](Corner& corner) { corner.normal = -corner.normal; });
}

Shape& Shape::Paint(Color color) {
    return ForEachCorner([&](Corner& corner) { corner.color = corner.color * color; });
}

Shape& Shape::Use(const std::string& material) {
    for (Triangle& triangle : triangles) triangle.material = material;
    return *this;
}

Shape& Shape::Occlude(float from, float to, float brightness) {
    return ForEachCorner([&](Corner& corner) {
        corner.color = Shaded(corner.color, Lerp(brightness, 1.0f, InverseLerp(from, to, corner.position.y)));
    });
}

Shape& Shape::Smooth(float creaseDegrees) {
    // Each face counts once, however many of its triangles meet at the point.
    std::map<std::array<int, 3>, std::vector<Vector3>> meeting;
    // All normals are gathered before any is changed, since the second pass overwrites them.
    ForEachCorner([&](Corner& corner) {
        std::vector<Vector3>& normals = meeting[WeldKey(corner.position)];
        if (std::ranges::find(normals, corner.normal) == normals.end()) normals.push_back(corner.normal);
    });
    // At 50 degrees this is about 0.64, so the faces of a box, whose normals have a product of 0,
    // keep sharp edges.
    const float leastAgreement = std::cos(creaseDegrees * kDegToRad);
    return ForEachCorner([&](Corner& corner) {
        Vector3 sum;
        for (const Vector3 normal : meeting[WeldKey(corner.position)]) {
            if (Dot(normal, corner.normal) >= leastAgreement) sum += normal;
        }
        corner.normal = Unit(sum);
    });
}

Shape& Shape::MapFromAbove(float metres) {
    // Taken from the position at this moment: a later `Move` carries the texture along.
    return ForEachCorner([&](Corner& corner) { corner.uv = corner.position.XZ() / metres; });
}

}  // namespace tools
