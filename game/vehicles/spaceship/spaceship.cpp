/*
 * Flies a ship by turning controller inputs into thrust. OnCreate collects the thrusters, OnFrame
 * stores the latest inputs, and OnPhysicsStep reads them to drive each thruster through the model
 * chosen by `type`. In all three models a Horizontal thruster turns the ship, while Forward and
 * Brakes ones push it.
 */
#include "game/vehicles/spaceship/spaceship.h"

#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kSimpleScale = 10000;  ///< Of a thruster's force, for a change of speed or heading set straight.

}  // namespace

void SpaceshipController::GetInput(float& throttle, float& brakes, float& spinAngle, float& verticalTurn,
                                   float& horizontalTurn) {
    // The ship passes its own fields by reference, so an output that an override leaves unwritten
    // keeps the value of the frame before.
    throttle = brakes = spinAngle = verticalTurn = horizontalTurn = 0;
}

void Spaceship::OnCreate() {
    Vehicle::OnCreate();
    for (const Ref<Thruster>& thruster : Owner().GetAllInChildren<Thruster>()) {
        // The search can also return a thruster on the ship's own object, which is left out.
        if (&thruster->Owner() != &Owner()) thrusters.push_back(thruster);
    }
    controller = Owner().Get<SpaceshipController>();
    if (centerOfMass) Rigidbody()->SetCenterOfMass(centerOfMass->LocalPosition());
}

void Spaceship::OnFrame() {
    if (controller) controller->GetInput(throttle, brakes, spinAngle, verticalTurn, horizontalTurn);
}

float Spaceship::InputOf(const Thruster& thruster) const {
    // Forward and Brakes thrusters differ only in the input they follow; which way they push
    // depends on how they are turned.
    switch (thruster.type) {
        case Thruster::ThrusterType::Forward: return throttle;
        case Thruster::ThrusterType::Brakes: return brakes;
        case Thruster::ThrusterType::Horizontal: return horizontalTurn;
        case Thruster::ThrusterType::Vertical: return verticalTurn;
    }
    return 0;
}

void Spaceship::OnPhysicsStep() {
    Vehicle::OnPhysicsStep();
    const Ref<RigidBody> body = Rigidbody();
    for (const Ref<Thruster>& thruster : thrusters) {
        // Set before the thrust methods run, since they read it from the field and not as an
        // argument.
        forceInputMultiplier = InputOf(*thruster);
        if (forceInputMultiplier == 0 || thruster->type == Thruster::ThrusterType::Vertical) continue;
        switch (type) {
            case ThrustersType::AtPosition: AtPosition(*body, *thruster); break;
            case ThrustersType::Relative: Relative(*body, *thruster); break;
            case ThrustersType::Simple: Simple(*body, *thruster); break;
        }
    }
    if (type == ThrustersType::Relative) spinAngle = 0;
}

void Spaceship::AtPosition(RigidBody& body, const Thruster& thruster) const {
    const Object& jet = thruster.Owner();
    if (thruster.type == Thruster::ThrusterType::Horizontal) {
        body.AddTorque(jet.Up() * thruster.maxForce * forceInputMultiplier);
    } else {
        // The force acts at the jet, so one placed off the centre of mass also turns the ship.
        body.AddForceAtPosition(-jet.Forward() * thruster.maxForce * forceInputMultiplier, jet.Position());
    }
}

// The jet's world direction is read as if it were in the ship's own axes.
void Spaceship::Relative(RigidBody& body, const Thruster& thruster) const {
    const Object& jet = thruster.Owner();
    if (thruster.type == Thruster::ThrusterType::Horizontal) {
        body.AddRelativeTorque(jet.Up() * thruster.maxForce * forceInputMultiplier);
    } else {
        // No position is given here, so the jet's place on the ship has no effect.
        body.AddRelativeForce(-jet.Forward() * thruster.maxForce * forceInputMultiplier);
    }
}

void Spaceship::Simple(RigidBody& body, const Thruster& thruster) const {
    // Mass plays no part in this model. A maxForce of 1000 at full input gives a share of 0.1, and
    // a step of 0.02 seconds then changes the speed by 0.002.
    const float share = thruster.maxForce / kSimpleScale * forceInputMultiplier;
    const float dt = Time::Delta();
    if (thruster.type == Thruster::ThrusterType::Horizontal) {
        const Vector3 angles = body.Rotation().EulerAngles();
        // The share is added to the y angle, in degrees per second; unlike in the other models,
        // the jet's own up axis is not used.
        body.SetRotation(Quaternion::Euler(Lerp(angles, angles + Vector3::Up() * share, dt)));
    } else {
        const Vector3 velocity = body.Velocity();
        body.SetVelocity(Lerp(velocity, velocity - thruster.Owner().Forward() * share, dt));
    }
}

REGISTER_ENUM(Thruster::ThrusterType, Forward, Brakes, Horizontal, Vertical);
REGISTER_ENUM(Spaceship::ThrustersType, AtPosition, Relative, Simple);

REGISTER(Thruster, Component) { FIELDS(maxForce, type); }

REGISTER(SpaceshipController, Component) {}

REGISTER(Spaceship, Vehicle) {
    // Thrusters are not listed, as OnCreate gathers them from the children.
    FIELDS(type, centerOfMass);
    type.Probe("throttle", &Spaceship::Throttle).Probe("horizontalTurn", &Spaceship::HorizontalTurn);
}

}  // namespace game
