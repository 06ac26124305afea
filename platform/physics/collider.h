#pragma once

#include <memory>
#include <utility>

#include "platform/math/geometry.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/object.h"

namespace platform {

class Mesh;
class RigidBody;

namespace physics {
class Shape;
struct Geometry;
}  // namespace physics

/// A volume that bodies bump into and casts hit. It is part of the nearest `RigidBody` on or above its object; without
/// one it is scenery, which costs nothing until it moves. Sizes are in the object's own space and follow its scale.
class Collider : public Component {
public:
    ~Collider() override;

    std::shared_ptr<PhysicsMaterial> material;  ///< None is like a default one.

    /// A trigger stops nothing. It reports the colliders that overlap it, when it or they belong to a body.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    /// The body that it is part of, if any.
    Ref<RigidBody> AttachedBody() const;
    /// The axis-aligned box round it in the world; also right while it is disabled.
    Bounds WorldBounds() const;

protected:
    Collider();

    /// To be called when the result of `Describe` has changed.
    void Reshape();
    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value) Reshape();
    }

private:
    friend class physics::Shape;
    friend class RigidBody;

    /// The volume along the object's own axes, in metres, when the object has this scale.
    virtual physics::Geometry Describe(Vector3 scale) const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnParentChanged() final;
    void OnLayerChanged() final;
    void OnMoved() final;

    std::unique_ptr<physics::Shape> shape_;  ///< While it is enabled.
    bool isTrigger_ = false;
};

/// A box. It may be flat, as those of the GUI are.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

private:
    physics::Geometry Describe(Vector3 scale) const override;

    Vector3 center_;
    Vector3 size_ = Vector3::One();
};

/// A ball. Of an uneven scale it takes the largest part.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    physics::Geometry Describe(Vector3 scale) const override;

    Vector3 center_;
    float radius_ = 0.5f;
};

/// A cylinder with round ends.
class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// From tip to tip.
    float Height() const { return height_; }
    void SetHeight(float height);
    /// The axis that it lies along: 0 for x, 1 for y, 2 for z.
    int Direction() const { return direction_; }
    void SetDirection(int axis);

private:
    physics::Geometry Describe(Vector3 scale) const override;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

/// The triangles of a mesh, or their convex hull. What slides on triangles may catch on their edges: build roads from
/// boxes.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    /// Also the way to take over a mesh's changed vertices. Collisions under way go on, and do not begin again.
    void SetMesh(std::shared_ptr<Mesh> mesh);
    /// As part of a body it is always the hull.
    bool IsConvex() const { return convex_; }
    void SetConvex(bool convex);

private:
    physics::Geometry Describe(Vector3 scale) const override;

    std::shared_ptr<Mesh> mesh_;
    bool convex_ = false;
};

}  // namespace platform
