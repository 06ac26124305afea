/*
 * Gives a tank a body joined to the car's and drains it by the engine's consumption. The first
 * frame finds the drivetrain, counts the car's tanks and builds the joint; the physics steps rely
 * on what it stored.
 */
#include "game/vehicles/carkit/fuel_tank.h"

#include "game/vehicles/carkit/drivetrain.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"

namespace game {

void FuelTank::SetTankCapacity(float litres) {
    tankCapacity_ = Max(litres, 0.0f);
    // Clamps the fuel again: lowering the capacity from 50 to 30 also cuts 50 litres to 30.
    SetCurrentFuel(currentFuel_);
}

void FuelTank::OnFirstFrame() {
    drivetrain_ = Owner().GetInParents<Drivetrain>();
    const Object& car = drivetrain_->Owner();
    tankCount_ = Count(car.GetAllInChildren<FuelTank>());
    Owner().SetLayer(car.Layer());
    body_ = Owner().GetOrAdd<RigidBody>();
    if (!Owner().Get<BoxCollider>()) Owner().Add<BoxCollider>().SetSize({0.7f, 0.25f, 0.6f});
    Owner().GetOrAdd<FixedJoint>().connectedBody = car.Get<RigidBody>();
}

void FuelTank::OnPhysicsStep() {
    if (drivetrain_->rpm >= Drivetrain::kStalledRPM) {
        // The tanks share the consumption equally, and an empty one keeps its share, since the
        // count is taken only once.
        SetCurrentFuel(currentFuel_ - drivetrain_->istantConsumption * Time::Delta() / static_cast<float>(tankCount_));
    }
    // A full default tank weighs 50 * 0.73722 + 10 = 46.861 kg; the tank's own weight keeps the
    // mass above zero when the fuel is gone.
    body_->SetMass(currentFuel_ * fuelDensity_ + tankWeight_);
}

REGISTER(FuelTank, Component) {
    type.Property("tankCapacity", &FuelTank::TankCapacity, &FuelTank::SetTankCapacity)
        .Property("currentFuel", &FuelTank::CurrentFuel, &FuelTank::SetCurrentFuel)
        .Property("tankWeight", &FuelTank::TankWeight, &FuelTank::SetTankWeight)
        .Property("fuelDensity", &FuelTank::FuelDensity, &FuelTank::SetFuelDensity);
}

}  // namespace game
