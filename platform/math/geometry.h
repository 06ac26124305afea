#pragma once

#include <array>
#include <optional>

#include "platform/math/matrix.h"

namespace platform {

/// A rectangle, given by its corner of least x and y.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return Min() + Size() / 2; }
    /// The upper edges are outside.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    constexpr bool Overlaps(const Rect& r) const {
        return r.XMax() > x && r.x < XMax() && r.YMax() > y && r.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// A half-line. The constructor normalises the direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.Normalized()) {}
    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< Half the size.

    constexpr Bounds() = default;
    /// Takes the whole size, not the extents.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size / 2) {}
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2, max - min}; }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }

    /// Grows to hold a point or another box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// Adds `amount` to the size along each axis.
    constexpr void Expand(float amount) { extents += Vector3::One() * (amount / 2); }

    /// The surface counts as inside.
    bool Contains(Vector3 point) const { return Intersects({point, Vector3::Zero()}); }
    bool Intersects(const Bounds& other) const {
        const Vector3 gap = Abs(center - other.center) - extents - other.extents;
        return gap.x <= 0 && gap.y <= 0 && gap.z <= 0;
    }
    /// The point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    float DistanceSquared(Vector3 point) const { return (ClosestPoint(point) - point).LengthSquared(); }
    /// How far along the ray it enters the box: negative when it starts inside. The box may be flat.
    std::optional<float> Raycast(const Ray& ray) const;
    /// The least axis-aligned box round this one after a transform.
    Bounds Transformed(const Matrix4& m) const;
    constexpr bool operator==(const Bounds&) const = default;
};

/// The points p for which Dot(normal, p) + distance is 0.
struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0;

    constexpr Plane() = default;
    Plane(Vector3 normal, Vector3 point) : normal(normal.Normalized()), distance(-Dot(this->normal, point)) {}
    /// Through three points, which run clockwise when seen from the front.
    Plane(Vector3 a, Vector3 b, Vector3 c) : Plane(Cross(b - a, c - a), a) {}

    /// Positive on the side that the normal points to.
    constexpr float SignedDistance(Vector3 point) const { return Dot(normal, point) + distance; }
    constexpr Vector3 ClosestPoint(Vector3 point) const { return point - normal * SignedDistance(point); }
    /// How far along the ray it meets the plane, from either side.
    std::optional<float> Raycast(const Ray& ray) const;
};

/// What a camera sees: six planes that face inwards.
struct Frustum {
    std::array<Plane, 6> planes;  ///< Left, right, bottom, top, near, far.

    Frustum() = default;
    /// From projection * view.
    explicit Frustum(const Matrix4& worldToClip);

    bool Contains(Vector3 point) const { return Intersects({point, Vector3::Zero()}); }
    /// May also be true for a box just outside a corner.
    bool Intersects(const Bounds& box) const {
        for (const Plane& plane : planes) {
            if (plane.SignedDistance(box.center) + Dot(Abs(plane.normal), box.extents) < 0) return false;
        }
        return true;
    }
};

}  // namespace platform
