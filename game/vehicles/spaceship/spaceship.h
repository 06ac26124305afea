#pragma once

#include "game/vehicles/vehicle.h"

namespace game {

/// One jet of a spaceship, on a child of the ship. It pushes against the way it faces.
class Thruster : public Component {
public:
    enum class ThrusterType { Forward, Brakes, Horizontal, Vertical };

    float maxForce = 1000;
    ThrusterType type = ThrusterType::Forward;
};

/// Where a spaceship's inputs come from. This base gives none.
class SpaceshipController : public Component {
public:
    virtual void GetInput(float& throttle, float& brakes, float& spinAngle, float& verticalTurn, float& horizontalTurn);
};

/// A vehicle that flies by its thrusters instead of wheels. Each frame it asks its controller for the inputs, and
/// each physics step it fires every thruster by the input of its kind, in the thrust model that the ship is built
/// with: forces at the thrusters, forces in the ship's own frame, or a velocity and heading set straight.
class Spaceship : public Vehicle {
public:
    enum class ThrustersType { AtPosition, Relative, Simple };

    ThrustersType type = ThrustersType::AtPosition;
    Ref<Object> centerOfMass;  ///< Its local position becomes the body's centre of mass.

    const std::vector<Ref<Thruster>>& Thrusters() const { return thrusters; }
    float Throttle() const { return throttle; }
    float HorizontalTurn() const { return horizontalTurn; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    float InputOf(const Thruster& thruster) const;
    void AtPosition(RigidBody& body, const Thruster& thruster) const;
    void Relative(RigidBody& body, const Thruster& thruster) const;
    void Simple(RigidBody& body, const Thruster& thruster) const;

    std::vector<Ref<Thruster>> thrusters;
    Ref<SpaceshipController> controller;
    float throttle = 0, brakes = 0, spinAngle = 0, horizontalTurn = 0, verticalTurn = 0;
    float forceInputMultiplier = 0;  ///< The input of the thruster being fired.
};

}  // namespace game
