#pragma once

#include "game/vehicles/vehicle.h"

namespace platform {
class AnimationMachine;
}

namespace game {

class Axles;
class CarController;
class Drivetrain;
class SoundController;

/// A vehicle on wheels. It binds `Vehicle` to the car kit's components beside it, and holds the switches of its
/// equipment.
class Car : public Vehicle {
public:
    Ref<AnimationMachine> insideWipers, outsideWipers;  ///< Optional; each has a flag "IsOn".

    bool LeftBlinkers = false;
    bool RightBlinkers = false;
    bool Seatbelts = false;
    int FrontLights = 0;  ///< A level; 0 is off.

    bool Wipers() const { return wipers_; }
    void SetWipers(bool on);

    /// The player's controller: a `TouchScreenCarController` in every car of the game.
    Ref<CarController> GetCarController() const;
    Ref<Drivetrain> GetDrivetrain() const;
    Ref<Axles> GetAxles() const;
    Ref<SoundController> GetSoundController() const;

    /// Freezes the car and, where it has one, ends its engine sound with the stop clip.
    void StopEngine() override;
    void SetCanDrive(bool canDrive) override;
    /// Answers whether the gearbox reverses **by itself**, the opposite of what was set. The gear stick relies on it.
    bool ManualReverse() const override;
    void SetManualReverse(bool manualReverse) override;
    /// The controller's seconds for a full sweep of the steering: more is slower.
    float SteeringSensitivity() const override;
    void SetSteeringSensitivity(float sensitivity) override;

protected:
    Routine VehicleStuck() override;
    void OnVehicleCollision(const Collision& collision) override;

private:
    bool IsBlocked() const;

    bool wipers_ = false;
    mutable Ref<CarController> carController_;
    mutable Ref<Drivetrain> drivetrain_;
    mutable Ref<Axles> axles_;
    mutable Ref<SoundController> soundController_;
};

}  // namespace game
