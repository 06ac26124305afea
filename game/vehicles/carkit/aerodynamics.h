#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

class CarDynamics;

/// The air's drag on a car's body.
class AerodynamicResistance : public Component {
public:
    float Cx = 0.3f;
    float Area = 1.858f;  ///< Square metres, seen from the front.
    float dragForce = 0;  ///< In the last step.

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    Ref<RigidBody> body_;
    Ref<CarDynamics> cardynamics_;
};

/// Presses a car down where this object is.
class Wing : public Component {
public:
    float dragCoefficient = 0.05f;
    int angleOfAttack = 1;  ///< Degrees.
    float area = 1;
    float downForce = 0, dragForce = 0;  ///< In the last step.

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    Ref<RigidBody> body_;
    Ref<CarDynamics> cardynamics_;
};

}  // namespace game
