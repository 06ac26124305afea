#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/collider.h"
#include "platform/physics/internal/bullet_math.h"
#include "platform/physics/internal/geometry.h"

class btTriangleMesh;

namespace platform::physics {

class Body;

/// An enabled collider as the simulation sees it. Enabling the collider again makes a new one.
class Shape : public Referable {
public:
    Shape(Collider& collider, int serial);
    ~Shape() override;

    /// Takes over what has changed in the scene: pose, scale, volume, layer and body. Answers whether anything had.
    bool Refresh();
    void MoveTo(const btTransform& pose);
    void LeaveBody();

    /// Of the middle of the volume.
    const btTransform& Pose() const { return object.getWorldTransform(); }
    const btCollisionShape& Volume() const { return *volume_; }
    bool IsEmpty() const { return geometry.kind == Geometry::Kind::None; }
    bool IsSolid() const { return !collider.IsTrigger() && !IsEmpty(); }

    Collider& collider;
    const int serial;  ///< Orders whatever must come in the same order in every run.
    Geometry geometry;
    btCollisionObject object;
    btDbvtVolume bounds;
    Body* body = nullptr;
    btTransform offset = btTransform::getIdentity();  ///< From the body's pose to this one's.
    int layer = 0;
    bool pickOnly = false;  ///< It touches nothing and is part of no body.
    int revision = 0;       ///< Counts up when the volume or the body changes.

    bool outdated = true;  ///< More than its pose may have changed.
    bool queued = false;   ///< Waits for `Refresh`.
    bool moved = false;    ///< Changed by anything but the simulation since the last step.

    btDbvt* tree = nullptr;  ///< Where the index keeps it.
    btDbvtNode* leaf = nullptr;
    int pairCount = 0;
    int searchedInStep = -1;

private:
    void JoinNearestBody();
    void Rebuild(Vector3 scale);
    std::unique_ptr<btCollisionShape> MakeVolume();
    std::unique_ptr<btCollisionShape> MakeHull() const;
    std::unique_ptr<btCollisionShape> MakeTriangles();
    btVector3 MeshPoint(Vector3 vertex) const { return ToBullet(vertex * scale_ - geometry.center); }
    btTransform OffsetInBody() const;

    Vector3 scale_;
    std::unique_ptr<btTriangleMesh> triangles_;
    std::unique_ptr<btCollisionShape> volume_;
};

}  // namespace platform::physics
