#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

class Drivetrain;

/// A tank on a child of a car. It is a body of its own, fixed to the car's, and gets lighter as the engine drains it.
/// Litres and kilograms.
class FuelTank : public Component {
public:
    float TankCapacity() const { return tankCapacity_; }
    void SetTankCapacity(float litres);
    float CurrentFuel() const { return currentFuel_; }
    void SetCurrentFuel(float litres) { currentFuel_ = Clamp(litres, 0.0f, tankCapacity_); }
    float TankWeight() const { return tankWeight_; }
    void SetTankWeight(float kilograms) { tankWeight_ = Max(kilograms, 0.001f); }
    float FuelDensity() const { return fuelDensity_; }
    void SetFuelDensity(float density) { fuelDensity_ = Max(density, 0.0f); }

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    float tankCapacity_ = 50, currentFuel_ = 50, tankWeight_ = 10, fuelDensity_ = 0.73722f;
    Ref<Drivetrain> drivetrain_;
    Ref<RigidBody> body_;
    int tankCount_ = 1;
};

}  // namespace game
