/*
 * Connects collider components to the physics simulation. A collider owns a shape there only from
 * `OnEnable` to `OnDisable`; in between, changes are reported to the simulation, and outside that
 * time `shape_` is null and they are merely stored. Each kind of collider implements `Describe`,
 * which applies a scale but neither position nor rotation. `WorldBounds` adds those two itself and
 * needs no shape.
 */
#include "platform/physics/collider.h"

#include "platform/physics/internal/simulation.h"
#include "platform/reflect/register.h"
#include "platform/render/mesh.h"

namespace platform {

using physics::Geometry;
using physics::Simulation;

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetTrigger(bool isTrigger) { Change(isTrigger_, isTrigger); }

Ref<RigidBody> Collider::AttachedBody() const {
    const physics::Body* body = physics::Body::Above(Owner());
    return body ? &body->component : nullptr;
}

Bounds Collider::WorldBounds() const {
    const Geometry geometry = Describe(Owner().WorldScale());
    // A round volume is a box of lower dimension, thickened by its radius.
    const bool round = geometry.kind == Geometry::Kind::Sphere || geometry.kind == Geometry::Kind::Capsule;
    const float radius = round ? geometry.Radius() : 0;
    // For a capsule of radius 0.5 and half-length 1 along y, the core is a line of size (0, 1, 0).
    // Rotating this instead of the full box keeps the bounds from growing as a round shape turns.
    const Bounds core(geometry.center, (geometry.extents - Vector3::One() * radius) * 2);
    Bounds bounds = core.Transformed(Trs(Owner().Position(), Owner().Rotation()));
    bounds.Expand(2 * radius);
    return bounds;
}

void Collider::Reshape() {
    if (!shape_) return;
    // Marks the geometry itself as stale, which `OnMoved` does not do: a move leaves the shape's
    // form alone.
    shape_->outdated = true;
    Simulation::Current().NoteChanged(*shape_);
}

void Collider::OnEnable() { shape_ = Simulation::Current().AddShape(*this); }

void Collider::OnDisable() {
    if (shape_) Simulation::Current().Remove(*shape_);
    shape_.reset();
}

// A new parent can change the world scale and which body lies above.
void Collider::OnParentChanged() { Reshape(); }

void Collider::OnLayerChanged() {
    // A shape is not switched between pick-only and ordinary in place; it is removed and added
    // again.
    if (shape_ && shape_->pickOnly != Simulation::Current().IsPickOnly(Owner().Layer())) {
        OnDisable();
        OnEnable();
    }
    Reshape();
}

void Collider::OnMoved() {
    if (shape_) Simulation::Current().NoteChanged(*shape_);
}

void BoxCollider::SetCenter(Vector3 center) { Change(center_, center); }
void BoxCollider::SetSize(Vector3 size) { Change(size_, size); }

Geometry BoxCollider::Describe(Vector3 scale) const {
    // A mirrored scale must not give negative extents: size 2 at scale -3 gives a half-extent of
    // 3. The centre keeps its sign, so it is mirrored along.
    return {Geometry::Kind::Box, center_ * scale, Abs(size_ * scale) / 2};
}

void SphereCollider::SetCenter(Vector3 center) { Change(center_, center); }
void SphereCollider::SetRadius(float radius) { Change(radius_, radius); }

Geometry SphereCollider::Describe(Vector3 scale) const {
    const Vector3 radii = Abs(scale * radius_);
    // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale
    // (1, 2, -3) becomes 1.5.
    return {Geometry::Kind::Sphere, center_ * scale, Vector3::One() * Max(radii.x, Max(radii.y, radii.z))};
}

void CapsuleCollider::SetCenter(Vector3 center) { Change(center_, center); }
void CapsuleCollider::SetRadius(float radius) { Change(radius_, radius); }
void CapsuleCollider::SetHeight(float height) { Change(height_, height); }

void CapsuleCollider::SetDirection(int axis) {
    // `Describe` uses the axis as an index into three-component vectors.
    if (axis < 0 || axis > 2) Fail("a capsule's direction is 0, 1 or 2, not {}", axis);
    Change(direction_, axis);
}

Geometry CapsuleCollider::Describe(Vector3 scale) const {
    const Vector3 radii = Abs(scale * radius_);
    // Picks the two axes across the capsule; for direction 2 these are 0 and 1. The larger scale
    // wins, as for a sphere.
    const float radius = Max(radii[(direction_ + 1) % 3], radii[(direction_ + 2) % 3]);
    Vector3 extents = Vector3::One() * radius;
    // The height includes the round ends, so half of it cannot be less than the radius: height 1
    // with radius 1 gives 1, in effect a sphere.
    extents[direction_] = Max(std::abs(height_ * scale[direction_]) / 2, radius);
    return {Geometry::Kind::Capsule, center_ * scale, extents, direction_};
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> mesh) {
    // Checked before it is stored. A null mesh is allowed and leaves the collider with empty
    // geometry.
    if (mesh) mesh->Validate();
    mesh_ = std::move(mesh);
    Reshape();
}

void MeshCollider::SetConvex(bool convex) { Change(convex_, convex); }

Geometry MeshCollider::Describe(Vector3 scale) const {
    if (!mesh_ || mesh_->TriangleCount() == 0) return {};
    const Bounds& bounds = mesh_->GetBounds();
    // The geometry only borrows the mesh, which `mesh_` keeps alive; `SetMesh` therefore marks the
    // shape outdated after replacing it.
    return {convex_ ? Geometry::Kind::Hull : Geometry::Kind::Triangles, bounds.center * scale,
            Abs(bounds.extents * scale), 0, mesh_.get()};
}

REGISTER(Collider, Component) {
    FIELDS(material).Property("isTrigger", &Collider::IsTrigger, &Collider::SetTrigger).CreatedFirst();
}

REGISTER(BoxCollider, Collider) {
    type.Property("center", &BoxCollider::Center, &BoxCollider::SetCenter);
    type.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

REGISTER(SphereCollider, Collider) {
    type.Property("center", &SphereCollider::Center, &SphereCollider::SetCenter);
    type.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

REGISTER(CapsuleCollider, Collider) {
    type.Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter);
    type.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius);
    type.Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight);
    // Registered with its setter, so that the range check covers this path too.
    type.Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

REGISTER(MeshCollider, Collider) {
    type.Property("mesh", &MeshCollider::GetMesh, &MeshCollider::SetMesh);
    type.Property("convex", &MeshCollider::IsConvex, &MeshCollider::SetConvex);
}

}  // namespace platform
