#pragma once

#include "game/vehicles/carkit/tire_parameters.h"
#include "game/vehicles/carkit/wheel.h"

namespace game {

/// A pair of wheels and their common settings, which reach them through `CarDynamics::SetWheelsParams` and `SetBrakes`.
struct Axle {
    Ref<Wheel> leftWheel, rightWheel;
    bool powered = false;
    float suspensionTravel = 0.2f;
    float suspensionRate = 20000;                           ///< Newtons a metre.
    float bumpRate = 4000, reboundRate = 4000;              ///< Newtons for each metre a second.
    float fastBumpFactor = 0.3f, fastReboundFactor = 0.3f;  ///< What is left of those in fast movements.
    float antiRollBarRate = 10000;
    float brakeFrictionTorque = 1500, handbrakeFrictionTorque = 0;
    float maxSteeringAngle = 0;
    float forwardGripFactor = 1, sidewaysGripFactor = 1;
    float camber = 0, deltaCamber = 0, oldCamber = 0;
    Tires tires = Tires::competition_front;
    float tiresPressure = 200, optimalTiresPressure = 200;

    std::vector<Ref<Wheel>> wheels;  ///< Those of the two that are assigned, left first.
};

/// The axles of a car, and the lists of their wheels.
class Axles : public Component {
public:
    Axle frontAxle, rearAxle;
    std::vector<Axle> otherAxles;

    std::vector<Ref<Wheel>> allWheels;  ///< Front left and right, rear left and right, then `otherWheels`.
    std::vector<Ref<Wheel>> otherWheels;

    /// Tells the wheels their places, and fills the lists. Done at creation.
    void SetWheels();
    /// Front, rear, then the others.
    std::vector<Axle*> All();
    int NumberOfAllWheels() const { return Count(allWheels); }
    int NumberOfWheelsOnGround() const;

private:
    void OnCreate() override { SetWheels(); }
    void OnFirstFrame() override { CheckWheels(); }
    void CheckWheels() const;
};

}  // namespace game
