/*
 * Gives a collider its Bullet volume and keeps its place, bounds and body up to date. `Refresh`
 * drives it all: it rebuilds the volume when that is outdated, has been rescaled or has left its
 * body, and otherwise only moves it when its pose has changed. Part of a body, the shape is placed
 * from the body's pose; as scenery, from its own object's.
 */
#include "platform/physics/internal/shape.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/internal/body.h"
#include "platform/render/mesh.h"

namespace platform::physics {
namespace {

/// Corners are rounded by this much, which lets shallow contacts be found the cheap way.
constexpr double kRounding = 0.005;
constexpr float kLeastExtent = 0.001f;

/// A world scale wavers in its last digits as the object turns.
bool IsSameScale(Vector3 a, Vector3 b) { return Distance(a, b) <= 1e-4f * a.Length(); }

// The third row of a rotation follows from the other two, so it is not compared. The limit is on
// squares: about 0.00001 metres.
bool IsSamePose(const btTransform& a, const btTransform& b) {
    const btMatrix3x3 turn = a.getBasis() - b.getBasis();
    return a.getOrigin().distance2(b.getOrigin()) + turn[0].length2() + turn[1].length2() < 1e-10;
}

std::unique_ptr<btCollisionShape> MakeBox(Vector3 extents) {
    auto box = std::make_unique<btBoxShape>(ToBullet(Max(extents, Vector3::One() * kLeastExtent)));
    // Bullet may have given a thin box a smaller margin already, which then stays.
    box->setMargin(std::min(box->getMargin(), kRounding));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(const Geometry& geometry) {
    const double radius = Max(geometry.Radius(), kLeastExtent);
    // Bullet's length leaves out the round ends: 2 metres from tip to tip with a radius of 0.5
    // gives 1.
    const double length = 2 * (geometry.extents[geometry.axis] - geometry.Radius());
    if (geometry.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
    if (geometry.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
    return std::make_unique<btCapsuleShape>(radius, length);
}

}  // namespace

Shape::Shape(Collider& collider, int serial) : collider(collider), serial(serial) {}

// The body keeps a plain pointer to this shape, which has to go first.
Shape::~Shape() { LeaveBody(); }

bool Shape::Refresh() {
    const Object& owner = collider.Owner();
    const btTransform ownerPose = ToBullet(owner.Position(), owner.Rotation());
    const Vector3 scale = owner.WorldScale();
    const bool leftBody = body && !owner.IsWithin(body->component.Owner());
    // The exchange stands first so that the flag is cleared whatever the other conditions say.
    const bool rebuild = std::exchange(outdated, false) || leftBody || !IsSameScale(scale, scale_);
    if (rebuild) {
        layer = owner.Layer();
        // Has to come before `Rebuild`, which picks a hull or triangles by whether there is a
        // body.
        if (!pickOnly) JoinNearestBody();
        Rebuild(scale);
    }

    if (body) {
        // The body's object may be showing an interpolated pose, so only the way from it to the collider counts.
        const btTransform newOffset = OffsetInBody();
        if (!rebuild && IsSamePose(newOffset, offset)) return false;
        offset = newOffset;
        // The body's centre of mass and inertia depend on where its shapes sit.
        body->ShapesChanged();
        MoveTo(body->Pose() * offset);
    } else {
        const btTransform pose = ownerPose * ToBullet(geometry.center, {});
        if (!rebuild && IsSamePose(pose, Pose())) return false;
        MoveTo(pose);
    }
    return true;
}

// Needs a volume, so `Rebuild` must have run before.
void Shape::MoveTo(const btTransform& pose) {
    object.setWorldTransform(pose);
    volume_->getAabb(pose, bounds.tMins(), bounds.tMaxs());
}

void Shape::LeaveBody() {
    if (!body) return;
    std::erase(body->shapes, this);
    // Also ends the body's sleep, as it may have been resting on this shape.
    std::exchange(body, nullptr)->ShapesChanged();
}

void Shape::JoinNearestBody() {
    Body* nearest = Body::Above(collider.Owner());
    if (nearest == body) return;
    LeaveBody();
    body = nearest;
    if (body) body->shapes.push_back(this);
}

void Shape::Rebuild(Vector3 scale) {
    scale_ = scale;
    geometry = collider.Describe(scale);
    // Bullet's triangle shape is meant for things that do not move.
    if (body && geometry.kind == Geometry::Kind::Triangles) geometry.kind = Geometry::Kind::Hull;
    volume_ = MakeVolume();
    object.setCollisionShape(volume_.get());
    ++revision;
}

std::unique_ptr<btCollisionShape> Shape::MakeVolume() {
    switch (geometry.kind) {
        case Geometry::Kind::Sphere: return std::make_unique<btSphereShape>(Max(geometry.Radius(), kLeastExtent));
        case Geometry::Kind::Capsule: return MakeCapsule(geometry);
        case Geometry::Kind::Hull: return MakeHull();
        case Geometry::Kind::Triangles: return MakeTriangles();
        // A collider without a volume ends up here too, as a box of the least size, so there is
        // always a shape to place.
        default: return MakeBox(geometry.extents);
    }
}

std::unique_ptr<btCollisionShape> Shape::MakeHull() const {
    auto hull = std::make_unique<btConvexHullShape>();
    // False puts off working out the bounds, which is done once at the end, when the margin that
    // they include is set.
    for (const Vector3& vertex : geometry.mesh->Positions()) hull->addPoint(MeshPoint(vertex), false);
    hull->optimizeConvexHull();
    hull->setMargin(kRounding);
    hull->recalcLocalAabb();
    return hull;
}

std::unique_ptr<btCollisionShape> Shape::MakeTriangles() {
    const std::vector<Vector3>& vertices = geometry.mesh->Positions();
    const std::vector<uint32_t> indices = geometry.mesh->Triangles();
    // Bullet's shape only points to these triangles, so they are kept as long as it is.
    triangles_ = std::make_unique<btTriangleMesh>();
    // Indices that do not fill a triangle are left out: 8 of them give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return MeshPoint(vertices[indices[i + k]]); };
        triangles_->addTriangle(corner(0), corner(1), corner(2));
    }
    return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

btTransform Shape::OffsetInBody() const {
    const Object& top = body->component.Owner();
    Vector3 position;
    Quaternion rotation;
    // Ends only if the body's object is on or above the collider's; `Refresh` sees to that by
    // looking for the body again after a move in the hierarchy.
    for (const Object* link = &collider.Owner(); link != &top; link = link->Parent().Get()) {
        position = link->LocalPosition() + link->LocalRotation() * (position * link->LocalScale());
        rotation = link->LocalRotation() * rotation;
    }
    // The top's scale applies to the way up to it, but not to the centre, which is in metres
    // already. A child at x = 1 under a top of scale 2 sits at x = 2.
    return ToBullet(position * top.WorldScale() + rotation * geometry.center, rotation);
}

}  // namespace platform::physics
