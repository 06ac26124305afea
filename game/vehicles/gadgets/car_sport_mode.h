#pragma once

#include "platform/engine.h"

namespace game {

class Axles;
class CarController;
class CarDynamics;
class Drivetrain;
class SoundController;

/// Switches a car between its normal and its sport tuning: entering multiplies the kit's values by the factors, and
/// leaving divides them back, so that two switches give back what there was.
class CarSportMode : public Component {
public:
    bool sportMode = false;
    float maxPower = 2, maxTorque = 2, shiftTime = 0.5f, finalDriveRatio = 0.8f;
    float steerReleaseTime = 0.5f, steerTime = 0.5f, veloSteerReleaseTime = 0.5f, veloSteerTime = 0.5f;
    float forwardGripFactor = 1, sidewaysGripFactor = 1, brakeFrictionTorque = 1;
    float suspensionRate = 1, bumpRate = 1, reboundRate = 1;
    Ref<CarController> _controller;
    Ref<Drivetrain> _drivetrain;
    Ref<SoundController> _soundController;
    Ref<Axles> _axles;
    Ref<CarDynamics> _carDynamics;

    bool SportMode() const { return sportMode; }
    void ChangeMode();

private:
    void OnCreate() override;
};

}  // namespace game
