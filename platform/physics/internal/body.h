#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/internal/bullet_math.h"
#include "platform/physics/rigid_body.h"

namespace platform::physics {

class Shape;

/// A `RigidBody` as the simulation sees it. The object's pose is the master: Bullet's, which is that of the centre of
/// mass and the axes of inertia, is derived from it, so the mass can be rearranged without moving anything.
class Body {
public:
    /// How the mass is spread, in the object's frame.
    struct Distribution {
        Vector3 center;
        Vector3 moments;
        Quaternion axes;
    };

    explicit Body(RigidBody& component);

    /// The enabled body on an object; null when there is none.
    static Body* On(const Object& object);
    /// The nearest enabled body on or above an object.
    static Body* Above(const Object& object);
    static Body& Of(const RigidBody& component) { return *component.body_; }

    // ---- Pose

    const btTransform& Pose() const { return pose_; }
    /// Goes to where the object is.
    void TakeObjectPose();
    /// Follows what anybody else has written to the object's pose. Answers whether that was anything.
    bool FollowObject();
    /// Puts the object between the poses before and after the last step.
    void Show(float fraction);
    void Shift(const btVector3& offset);

    // ---- Mass

    void ShapesChanged();
    void MassChanged() { massStale_ = true; }
    /// Brings Bullet's body in line with the component and the shapes.
    void UpdateMass();
    /// What has been set, and for the rest what the shapes give. Valid after `UpdateMass`, as is the next.
    const Distribution& MassDistribution() const { return distribution_; }
    /// From the object's frame to Bullet's.
    const btTransform& MassFrame() const { return massFrame_; }

    // ---- Motion

    bool IsDynamic() const { return !component.kinematic_; }
    bool IsAwake() const { return IsDynamic() && !asleep_; }
    /// Whether it has been still for long enough to sleep, if all that it touches has too.
    bool IsDrowsy() const;
    void Wake();
    /// Wakes it because a neighbour is awake, which does not count as a disturbance of its own.
    void Rouse() { asleep_ = false; }
    void Sleep();
    void Halt();

    /// `linear` acts at the centre of mass.
    void Push(const btVector3& linear, const btVector3& angular, bool atOnce);
    btVector3 PointVelocity(const btVector3& point) const {
        return rigid.getVelocityInLocalPoint(point - rigid.getCenterOfMassPosition());
    }

    /// The first half of a step: gravity, forces and drag change the velocities.
    void Accelerate(const btVector3& gravity, double step);
    /// The second half: the solved velocities change the pose.
    void Advance(double step);

    RigidBody& component;
    btRigidBody rigid;
    std::vector<Shape*> shapes;
    int serial = 0;  ///< New each time that it is enabled.
    int depth = 0;   ///< In the hierarchy.
    bool queued = false;

    // Valid within a step.
    btVector3 approachVelocity = Splat(0);  ///< Before any contact has acted.
    double freeFraction = 1;                ///< How much of its way it can go.
    Body* island = nullptr;                 ///< Leads to the one body that stands for all it touches.
    bool islandRestless = false;

private:
    Distribution DistributionOfShapes() const;
    bool IsFrozen(Freeze first, int axis) const;
    void LimitVelocities();
    void PlaceRigid() { rigid.setCenterOfMassTransform(pose_ * massFrame_); }
    void NoteShown();

    btTransform pose_ = btTransform::getIdentity();
    Vector3 previousPosition_;
    Quaternion previousRotation_;
    Vector3 shownPosition_;  ///< What the object read after our last write.
    Quaternion shownRotation_;
    uint32_t shownVersion_ = 0;
    bool shownAsleep_ = false;

    Distribution ofShapes_;  ///< For one kilogram.
    Distribution distribution_;
    btTransform massFrame_ = btTransform::getIdentity();
    bool shapesStale_ = true;
    bool massStale_ = true;

    btVector3 force_ = Splat(0);
    btVector3 torque_ = Splat(0);
    double stillSeconds_ = 0;
    bool asleep_ = false;
};

}  // namespace platform::physics
