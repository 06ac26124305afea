/*
 * Holds a joint's own body to another body, or to the world, with a six-axis Bullet constraint.
 * `Connect` finds the bodies and makes a new constraint only when the pair has changed. `Prepare`
 * may follow only when that succeeded; it refreshes frames and limits and stores the pivots that
 * `Project` later compares.
 */
#include "platform/physics/internal/link.h"

namespace platform::physics {
namespace {

constexpr int kJointIterations = 30;
// Bullet counts the three linear axes first, then the three angular ones.
constexpr int kFirstAngularAxis = 3;
/// The share of a joint's error that one step takes back.
constexpr double kCorrection = 0.4;

/// x along `axis`, and y as near to `second` as can be.
btMatrix3x3 JointAxes(Vector3 axis, Vector3 second) {
    const Vector3 x = axis == Vector3::Zero() ? Vector3::Right() : axis.Normalized();
    Vector3 y = ProjectOnPlane(second, x).Normalized();
    // `second` is zero or parallel to x, so it leaves no direction to use.
    if (y == Vector3::Zero()) y = AnyPerpendicular(x);
    return btMatrix3x3(ToBullet(Quaternion::LookRotation(Cross(x, y), y)));
}

}  // namespace

bool Link::Connect(btRigidBody& world) {
    const Ref<RigidBody>& connected = joint.connectedBody;
    // An empty reference means the world. One whose body has gone differs from it, so that joint
    // lets go instead of being pinned to the world.
    const bool toWorld = connected.GetLifeline() == Lifeline();
    if (!toWorld && !(connected && connected->IsActiveAndEnabled())) return false;
    own = boundOwn_.IsAlive() ? own : Body::On(joint.Owner());
    other = toWorld ? nullptr : &Body::Of(*connected);
    if (!own || own == other || !own->component.IsActiveAndEnabled()) return false;

    if (boundOwn_ != own->component.GetLifeline() || boundOther_ != connected.GetLifeline()) {
        boundOwn_ = own->component.GetLifeline();
        boundOther_ = connected.GetLifeline();
        // The pose at this moment becomes the joint's zero angle, and stays so for as long as the
        // pair does.
        rest_ = OtherPose().inverseTimes(own->Pose());
        constraint_.reset(new btGeneric6DofSpring2Constraint(other ? other->rigid : world, own->rigid, rest_, rest_));
        constraint_->setOverrideNumSolverIterations(kJointIterations);
        for (int axis = 0; axis < 6; ++axis) constraint_->setParam(BT_CONSTRAINT_STOP_ERP, kCorrection, axis);
    }
    return true;
}

btTypedConstraint& Link::Prepare() {
    const btTransform ownFrame(JointAxes(joint.axis, joint.SecondAxis()),
                               ToBullet(joint.anchor * joint.Owner().WorldScale()));
    // The own frame as the other body saw it at rest: with the own object at x = 2 and an anchor
    // at x = -1, the pivot is at x = 1.
    btTransform otherFrame = rest_ * ownFrame;
    if (!joint.autoConfigureConnectedAnchor) {
        otherFrame.setOrigin(
            ToBullet(joint.connectedAnchor * (other ? other->component.Owner().WorldScale() : Vector3::One())));
    }
    ownPivot_ = ownFrame.getOrigin();
    otherPivot_ = otherFrame.getOrigin();

    // The middle one of three Euler angles cannot pass a quarter turn, so that place goes to the tightest axis.
    const std::array<Joint::Range, 3> ranges = joint.Ranges();
    // A range from -20 to 70 counts as 70. The order chosen below has the tightest axis in the
    // middle.
    const auto tightest =
        std::ranges::min_element(ranges, {}, [](const auto& range) { return Max(-range.low, range.high); });
    constraint_->setRotationOrder(std::array{RO_ZXY, RO_ZYX, RO_XZY}[tightest - ranges.begin()]);
    // Bullet's frames start at the mass frame. This call also works out the current angles, in the
    // order just set, for `ApplyRange` to read.
    constraint_->setFrames(other ? other->MassFrame().inverseTimes(otherFrame) : otherFrame,
                           own->MassFrame().inverseTimes(ownFrame));
    for (int axis = 0; axis < 3; ++axis) ApplyRange(axis, ranges[axis]);
    return *constraint_;
}

void Link::ApplyRange(int axis, const Joint::Range& range) {
    // Bullet measures its angles the other way round.
    const double low = -range.high * kDegToRad;
    // A range from -10 to 45 becomes -45 to 10.
    const double high = -range.low * kDegToRad;
    const double angle = constraint_->getAngle(axis);
    const bool soft = range.softness.spring > 0;
    const bool unlimited = soft || range.high - range.low >= 360;

    const int index = kFirstAngularAxis + axis;
    // To Bullet, a lower limit above the upper one means a free axis.
    constraint_->setLimit(index, unlimited ? 1 : low, unlimited ? -1 : high);
    constraint_->setBounce(index, range.bounciness);
    constraint_->enableSpring(index, soft && (angle < low || angle > high));
    // The spring pulls to the bound that was passed; within the range it is off.
    constraint_->setEquilibriumPoint(index, angle < low ? low : high);
    constraint_->setStiffness(index, range.softness.spring);
    constraint_->setDamping(index, range.softness.damper);
}

void Link::Project() {
    if (!joint.enableProjection || !own->IsAwake()) return;
    const btVector3 gap = OtherPose() * otherPivot_ - own->Pose() * ownPivot_;
    const double excess = gap.length() - Max(joint.projectionDistance, 0.0f);
    // With a gap of 0.5 and 0.1 allowed, the own body moves 0.4 and the other stays.
    if (excess > 0) own->Shift(gap.normalized() * excess);
}

}  // namespace platform::physics
