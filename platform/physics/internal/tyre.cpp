/*
 * Simulates a wheel as three impulses on the body that carries it: one along the ground's normal
 * for the spring, one forwards and one sideways for grip. Prepare casts for the ground and sets up
 * the three rows, Solve refines them in rounds shared with the other tyres, and Finish rolls the
 * wheel and pushes back on the ground. The impulses are kept between steps as the starting guess
 * for the next.
 */
#include "platform/physics/internal/tyre.h"

#include "platform/physics/internal/simulation.h"

namespace platform::physics {
namespace {

constexpr double kRollingResistance = 0.01;  ///< Over the load.
/// Sideways speed over forward speed at which a tyre gives all its grip.
constexpr double kFullGripSlip = 0.12;
/// How many times harder the spring is once the wheel has no travel left.
constexpr double kBumpStop = 10;

}  // namespace

void Tyre::Row::Aim(btRigidBody& body, const btVector3& newDirection, const btVector3& point,
                    const btVector3& groundVelocity) {
    direction = newDirection;
    lever = (point - body.getCenterOfMassPosition()).cross(direction);
    spinPerImpulse = body.getInvInertiaTensorWorld() * lever;
    // How much speed one unit of impulse gives at the point. For a mass of 1000 pushed straight
    // through its centre the lever is zero and this is 0.001, so an impulse of 500 adds 0.5.
    speedPerImpulse = body.getInvMass() + lever.dot(spinPerImpulse);
    groundSpeed = groundVelocity.dot(direction);
    // Last step's impulse is applied at once, and Solve later applies only the difference from it.
    Apply(body, impulse);
}

double Tyre::Row::Speed(const btRigidBody& body) const {
    return body.getLinearVelocity().dot(direction) + body.getAngularVelocity().dot(lever) - groundSpeed;
}

void Tyre::Row::Apply(btRigidBody& body, double change) const {
    body.applyCentralImpulse(direction * change);
    body.setAngularVelocity(body.getAngularVelocity() + spinPerImpulse * change);
}

void Tyre::Row::Solve(btRigidBody& body, double target, double softness, double least, double most) {
    const double wanted = impulse + (target - Speed(body) - softness * impulse) / (speedPerImpulse + softness);
    // The limits hold for the total, not for the change, so a later round can take back what an
    // earlier one gave. At speed -2, with target and softness 0 and 0.001 speed per impulse, 2000
    // is wanted; a limit of 1500 cuts it to that.
    const double next = btClamped(wanted, least, most);
    Apply(body, next - impulse);
    impulse = next;
}

Body* Tyre::FindBody() {
    // The body found is kept until it is destroyed or disabled, and only then looked for again.
    if (!carried_ || !carried_->IsActiveAndEnabled()) {
        const Body* body = Body::Above(wheel_.Owner());
        carried_ = body ? &body->component : nullptr;
    }
    return carried_ && !carried_->IsKinematic() ? &Body::Of(*carried_) : nullptr;
}

bool Tyre::Prepare(double step) {
    // Finish takes a null here to mean that the wheel is off the ground, so it is cleared before
    // any early return.
    rigid_ = nullptr;
    Body* body = FindBody();
    if (!body) return false;
    const Object& mount = wheel_.Owner();
    const Ray ray(mount.Position(), -mount.Up());
    Simulation& simulation = Simulation::Current();
    hit = simulation.CastFirst({ray,
                                0,
                                wheel_.suspensionDistance + wheel_.radius,
                                {simulation.CollidingLayers(mount.Layer()), Triggers::Ignore, body}});
    // With radius 0.3, ground at distance 0.4 gives a drop of 0.1. It is negative when the ground
    // is nearer than the radius.
    drop = hit ? hit->distance - wheel_.radius : kInfinity;
    if (!hit) {
        // Without this, a wheel that lands would start from the load it had before it took off.
        up_.impulse = along_.impulse = across_.impulse = 0;
        return false;
    }

    const Vector3 heading =
        mount.Rotation() * Quaternion::AngleAxis(wheel_.steerAngle, Vector3::Up()) * Vector3::Forward();
    const Vector3 forward = ProjectOnPlane(heading, hit->normal).Normalized();
    const btVector3 groundVelocity = hit->body ? Body::Of(*hit->body).PointVelocity(ToBullet(hit->point)) : Splat(0);
    // Acting at the hub rather than on the ground, grip is less apt to tip the car over.
    const btVector3 hub = ToBullet(ray.PointAt(drop));
    rigid_ = &body->rigid;
    up_.Aim(*rigid_, ToBullet(hit->normal), hub, groundVelocity);
    along_.Aim(*rigid_, ToBullet(forward), hub, groundVelocity);
    across_.Aim(*rigid_, ToBullet(Cross(hit->normal, forward)), hub, groundVelocity);

    PrepareSpring(step);
    const double impulsePerTorque = step / Max(wheel_.radius, 0.01f);
    motorImpulse_ = wheel_.motorTorque * impulsePerTorque;
    brakeImpulse_ = std::abs(wheel_.brakeTorque) * impulsePerTorque;
    return true;
}

void Tyre::PrepareSpring(double step) {
    // The force is that at the end of the step, which keeps any spring stable.
    const double stop = drop < 0 ? wheel_.spring * kBumpStop : 0;
    const double force = wheel_.spring * (wheel_.suspensionDistance - drop) - stop * drop;
    const double resistance = std::max(wheel_.damper + (wheel_.spring + stop) * step, 1e-6);
    springTarget_ = force / resistance;
    // Together these make the row settle at impulse = step x (force - resistance x speed). The
    // lower bound on resistance prevents a division by zero when spring and damper are both 0.
    springSoftness_ = 1 / (resistance * step);
}

void Tyre::Solve() {
    // The ground can push but not pull, hence the lower limit of 0. This row goes first because
    // its impulse is the load that limits the other two.
    up_.Solve(*rigid_, springTarget_, springSoftness_, 0, BT_LARGE_FLOAT);
    const double load = up_.impulse;

    const double grip = load * wheel_.forwardGrip;
    const double friction = brakeImpulse_ + load * kRollingResistance;
    // The row aims for standstill, but the limits decide what it may do. With motor 20 and
    // friction 1 it must stay within 19 to 21 and so drives on; with a strong brake the range is
    // wide enough to hold the wheel still.
    along_.Solve(*rigid_, 0, 0, btClamped(motorImpulse_ - friction, -grip, grip),
                 btClamped(motorImpulse_ + friction, -grip, grip));

    // A rolling tyre gives way sideways in proportion to its speed; a standing one not at all.
    const double sideGrip = load * wheel_.sidewaysGrip;
    // At forward speed 20, a sideways speed of 1.2 is half of the full-grip slip of 2.4 and so
    // settles at half the grip.
    const double give = sideGrip > 0 ? std::abs(along_.Speed(*rigid_)) * kFullGripSlip / sideGrip : 0;
    across_.Solve(*rigid_, 0, give, -sideGrip, sideGrip);
}

void Tyre::Finish(double step) {
    if (!rigid_) return;
    const bool locked = brakeImpulse_ > up_.impulse * wheel_.forwardGrip;
    const double rollSpeed = locked ? 0 : along_.Speed(*rigid_);
    rollDegrees = Repeat(rollDegrees + rollSpeed * step / Max(wheel_.radius, 0.01f) * kRadToDeg, 360);
    if (!hit->body) return;
    Body& ground = Body::Of(*hit->body);
    const btVector3 force =
        (up_.direction * up_.impulse + along_.direction * along_.impulse + across_.direction * across_.impulse) / -step;
    ground.Push(force, (ToBullet(hit->point) - ground.rigid.getCenterOfMassPosition()).cross(force), false);
}

}  // namespace platform::physics
