/*
 * Couples one rotor to the engine force of the controller on its parent. Each physics step
 * refreshes the engine share that the trigger callbacks test, then acts on what they left behind:
 * the spin kick turns the helicopter and the striking flag drains its engine. Blade speed and blur
 * follow the same share, so a slow rotor neither strikes nor shows its disc.
 */
#include "game/vehicles/aircraft/heli_propeller.h"

#include "game/vehicles/aircraft/heli_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr float kSpinDegrees = 600;   ///< A second, at full engine.
constexpr float kKickFade = 6;        ///< Of the spin kick, per second.
constexpr float kDrainShare = 0.75f;  ///< Above this share the striking blades drain the engine,
constexpr float kDrainRate = 0.6f;    ///< by this share of its maximum a second.
constexpr float kStrikeShare = 0.3f;  ///< Below this the blades turn too slowly to strike.
constexpr float kSparkShare = 0.5f;
constexpr float kSolidKick = 10;  ///< For what has no body, or one at least this heavy.
constexpr float kThrow = 100;
constexpr float kBlurOffset = 0.2f;

}  // namespace

void HeliPropeller::OnCreate() {
    _heli = Owner().Parent();
    if (HitParticles) _heliParticleSystem = HitParticles->Get<ParticleSystem>();
}

// The parent must carry a HeliController, since the callers use the result without a test.
Ref<HeliController> HeliPropeller::Controller() const { return _heli->Get<HeliController>(); }

void HeliPropeller::OnPhysicsStep() {
    HeliController& heli = *Controller();
    const float t = Time::Delta();
    _heliEngineForceValue = heli.CurEngineForce / heli.MaxEngineForce;
    if (_hitForce > 0) {
        heli.RotateAround(_hitForce);
        // A kick of 10 fades in about 1.7 seconds; the last step may end below zero, which counts
        // as spent.
        _hitForce -= kKickFade * t;
    }
    if (_hit && heli.CurEngineForce > kDrainShare * heli.MaxEngineForce) {
        heli.CurEngineForce -= kDrainRate * heli.MaxEngineForce * t;
    }
    const float angle = _heliEngineForceValue * kSpinDegrees * t;
    // Either condition flips the axis: a main rotor turns about up and a tail rotor about forward,
    // and otherModel swaps the two.
    const bool aboutUp = (RotorType == Type::MainRotor) != otherModel;
    HeliBlades->SetLocalRotation(HeliBlades->LocalRotation() *
                                 Quaternion::AngleAxis(angle, aboutUp ? Vector3::Up() : Vector3::Forward()));
    if (BladesBlur) {
        if (const Ref<Renderer> disc = BladesBlur->Get<Renderer>()) {
            // Alpha reaches 0.8 at full engine and is zero or less up to a fifth of it, so the
            // disc stays unseen at low speed.
            disc->OwnMaterial()->SetColor(Color(1, 1, 1, _heliEngineForceValue - kBlurOffset));
        }
    }
}

void HeliPropeller::OnTriggerEnter(Collider& other) {
    if (other.IsTrigger() || _heliEngineForceValue <= kStrikeShare) return;
    Controller()->HeliBladesHitting = true;
}

void HeliPropeller::OnTriggerStay(Collider& other) {
    if (other.IsTrigger()) return;
    if (_heliEngineForceValue > kStrikeShare) {
        Log::Info(">>>>>>>> HIT");
        _hit = true;
        if (_heliParticleSystem) _heliParticleSystem->Emit(1);
        const Ref<RigidBody> body = other.AttachedBody();
        if (!body) {
            _hitForce = kSolidKick;
        } else if (body->Mass() < kSolidKick) {
            // A light body kicks by its own mass, so one of mass 3 gives a kick of 3, renewed
            // while the contact lasts.
            _hitForce = body->Mass();
        }
        if (body) {
            body->AddForce(-HeliBlades->Right() * _heliEngineForceValue * kThrow);
            body->AddForce(Vector3::Up() * _heliEngineForceValue * kThrow);
        }
    }
    if (_heliEngineForceValue < kSparkShare && _heliParticleSystem) _heliParticleSystem->Stop();
}

void HeliPropeller::OnTriggerExit(Collider& other) {
    if (other.IsTrigger()) return;
    Controller()->HeliBladesHitting = false;
    // A collider still inside sets this again through OnTriggerStay while the engine is above the
    // strike share.
    _hit = false;
    if (_heliParticleSystem) _heliParticleSystem->Stop();
}

void HeliPropeller::OnCollisionStay(const Collision& collision) {
    if (HitParticles && !collision.contacts.empty()) HitParticles->SetPosition(collision.contacts.front().point);
}

REGISTER_ENUM(HeliPropeller::Type, MainRotor, TailRotor);

REGISTER(HeliPropeller, Component) { FIELDS(RotorType, HeliBlades, HitParticles, BladesBlur, otherModel); }

}  // namespace game
