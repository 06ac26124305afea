/*
 * Slows a car by the air in each physics step and, with wings, presses it down. Both components
 * take the air density from `CarDynamics` and work out a force that grows with the square of
 * speed.
 */
#include "game/vehicles/carkit/aerodynamics.h"

#include "game/vehicles/carkit/car_dynamics.h"

namespace game {

void AerodynamicResistance::OnCreate() {
    body_ = Owner().Get<RigidBody>();
    cardynamics_ = Owner().Get<CarDynamics>();
}

void AerodynamicResistance::OnPhysicsStep() {
    const Vector3 velocity = body_->Velocity();
    const float speedSquared = velocity.LengthSquared();
    // At 30 m/s with the default values and a density of 1.2 this is about 301 newtons.
    dragForce = speedSquared > 0.001f ? Cx * Area * cardynamics_->airDensity * speedSquared / 2 : 0;
    body_->AddForce(velocity.Normalized() * -dragForce);
}

void Wing::OnCreate() {
    // A wing may sit on a child object, so the body is sought upwards.
    body_ = Owner().GetInParents<RigidBody>();
    cardynamics_ = Owner().GetInParents<CarDynamics>();
}

void Wing::OnPhysicsStep() {
    const float speedSquared = body_->Velocity().XZ().LengthSquared();
    dragForce = speedSquared > 0.1f ? dragCoefficient * area * cardynamics_->airDensity * speedSquared / 2 : 0;
    downForce = dragForce * static_cast<float>(angleOfAttack);
    // Applied at the wing's own place, the force also tips the car: a rear wing loads the rear.
    body_->AddForceAtPosition(Owner().Up() * -downForce + Owner().Forward() * -dragForce, Owner().Position());
}

REGISTER(AerodynamicResistance, Component) { FIELDS(Cx, Area); }
REGISTER(Wing, Component) { FIELDS(dragCoefficient, angleOfAttack, area); }

}  // namespace game
