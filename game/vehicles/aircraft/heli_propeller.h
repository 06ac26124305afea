#pragma once

#include "platform/engine.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

class HeliController;

/// One rotor of a helicopter, on a child of its body. It spins the blades with the engine and fades their blur disc in.
/// When the blades strike something they report it to the controller, throw light things away, spray sparks, kick
/// the helicopter into a spin and drain the engine while they go on striking.
class HeliPropeller : public Component {
public:
    enum class Type { MainRotor, TailRotor };

    Type RotorType = Type::MainRotor;
    Ref<Object> HeliBlades;    ///< Turns.
    Ref<Object> HitParticles;  ///< Carries the sparks, and is moved to where the blades strike.
    Ref<Object> BladesBlur;    ///< A disc that shows as the engine runs up.
    bool otherModel = false;   ///< The model's main and tail rotor axes are exchanged.

    /// What is left of the last strike's spin kick.
    float HitForce() const { return _hitForce; }
    bool IsHitting() const { return _hit; }

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionStay(const Collision& collision) override;

private:
    Ref<HeliController> Controller() const;

    float _hitForce = 0;
    float _heliEngineForceValue = 0;
    Ref<ParticleSystem> _heliParticleSystem;
    bool _hit = false;
    Ref<Object> _heli;
};

}  // namespace game
