#pragma once

#include <array>

#include "platform/physics/rigid_body.h"

namespace platform {

namespace physics {
class Link;
}

/// One end of the range in which a joint turns.
struct JointLimit {
    float limit = 0;            ///< Degrees from the rest pose.
    float bounciness = 0;       ///< 0..1.
    float contactDistance = 0;  ///< Car setups give it; the solver has no use for it.
};

/// Makes a limit soft. With no spring it is hard.
struct LimitSpring {
    float spring = 0;  ///< Newton-metres per radian beyond the limit.
    float damper = 0;
};

/// Ties the body on its object to another. How the two stand at the first step after they are connected is the rest
/// pose. The other settings may be changed at any time.
class Joint : public Component {
public:
    ~Joint() override;

    Ref<RigidBody> connectedBody;     ///< None ties it to the world. When that body is destroyed the joint lets go.
    Vector3 anchor;                   ///< The pivot, in the object's space.
    Vector3 axis = Vector3::Right();  ///< In the object's space.
    /// Takes as `connectedAnchor` the place where the pivot is in the rest pose.
    bool autoConfigureConnectedAnchor = true;
    Vector3 connectedAnchor;       ///< The pivot in the connected body's space, or in the world.
    bool enableCollision = false;  ///< Whether the two bodies bump into each other.
    /// Moves the body back whenever the two pivots get more than `projectionDistance` metres apart.
    bool enableProjection = false;
    float projectionDistance = 0.1f;

protected:
    /// How far the joint turns about one axis. By default, not at all.
    struct Range {
        float low = 0, high = 0;  ///< Degrees.
        float bounciness = 0;
        LimitSpring softness;
    };

    Joint();

private:
    friend class physics::Link;

    /// About `axis`, about `SecondAxis`, and about the one across both.
    virtual std::array<Range, 3> Ranges() const = 0;
    virtual Vector3 SecondAxis() const { return AnyPerpendicular(axis); }

    void OnEnable() final;
    void OnDisable() final;

    std::unique_ptr<physics::Link> link_;
};

/// Holds two bodies together as one.
class FixedJoint : public Joint {
private:
    std::array<Range, 3> Ranges() const override { return {}; }
};

/// Turns about `axis` only.
class HingeJoint : public Joint {
public:
    float minAngle = -180;  ///< Degrees. A range of a whole turn is no limit.
    float maxAngle = 180;

private:
    std::array<Range, 3> Ranges() const override { return {Range{minAngle, maxAngle}}; }
};

/// Twists about `axis` and swings about the other two, within limits: a trailer's hitch, a ragdoll's shoulder.
class BallJoint : public Joint {
public:
    Vector3 swingAxis = Vector3::Up();
    JointLimit lowTwistLimit{-20};
    JointLimit highTwistLimit{70};
    JointLimit swing1Limit{40};  ///< To either side about `swingAxis`.
    JointLimit swing2Limit{40};  ///< To either side about the third axis.
    LimitSpring twistLimitSpring;
    LimitSpring swingLimitSpring;

    // Car setups give these; the solver has no use for them.
    float projectionAngle = 180;
    bool enablePreprocessing = true;

private:
    std::array<Range, 3> Ranges() const override;
    Vector3 SecondAxis() const override { return swingAxis; }
};

}  // namespace platform
