/*
 * Ties a joint's life in the scene to its link in the simulation, which is added when the joint is
 * enabled and removed when it is disabled, and registers the settings of each kind of joint.
 */
#include "platform/physics/joint.h"

#include "platform/physics/internal/link.h"
#include "platform/physics/internal/simulation.h"
#include "platform/reflect/register.h"

namespace platform {

Joint::Joint() : link_(std::make_unique<physics::Link>(*this)) {}
// Defined here because the header only declares Link, and deleting it needs the full type.
Joint::~Joint() = default;

void Joint::OnEnable() { physics::Simulation::Current().Add(*link_); }

void Joint::OnDisable() {
    physics::Simulation::Current().Remove(*link_);
    // Bodies asleep on the joint would otherwise stay hanging where it held them.
    for (const Ref<RigidBody>& body : {Owner().Get<RigidBody>(), connectedBody}) {
        if (body) body->WakeUp();
    }
}

std::array<Joint::Range, 3> BallJoint::Ranges() const {
    // The sign of a swing limit does not matter: 40 and -40 both give -40 to 40.
    const auto swing = [this](const JointLimit& side) {
        return Range{-std::abs(side.limit), std::abs(side.limit), side.bounciness, swingLimitSpring};
    };
    // Both ends of the twist share one bounciness, the larger.
    const float twistBounciness = Max(lowTwistLimit.bounciness, highTwistLimit.bounciness);
    return {Range{lowTwistLimit.limit, highTwistLimit.limit, twistBounciness, twistLimitSpring}, swing(swing1Limit),
            swing(swing2Limit)};
}

REGISTER(JointLimit) { FIELDS(limit, bounciness, contactDistance); }
REGISTER(LimitSpring) { FIELDS(spring, damper); }

REGISTER(Joint, Component) {
    FIELDS(connectedBody, anchor, axis, autoConfigureConnectedAnchor, connectedAnchor, enableCollision,
           enableProjection, projectionDistance);
}

REGISTER(FixedJoint, Joint) {}
REGISTER(HingeJoint, Joint) { FIELDS(minAngle, maxAngle); }

REGISTER(BallJoint, Joint) {
    FIELDS(swingAxis, lowTwistLimit, highTwistLimit, swing1Limit, swing2Limit, twistLimitSpring, swingLimitSpring,
           projectionAngle, enablePreprocessing);
}

}  // namespace platform
