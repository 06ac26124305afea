/*
 * Helps a sliding car in proportion to the sideways slip of its worst wheel. `Modifier` measures
 * speed and slip in each physics step and calls the three helpers, which `Arcader` fills in. At or
 * below the least speed, or when the component is switched off, the centre of mass and grips are
 * put back.
 */
#include "game/vehicles/carkit/arcader.h"

namespace game {
namespace {

constexpr float kDeepestShift = 0.35f;  ///< Of the centre of mass, in metres.
constexpr float kTorquePerSlip = 10000;
constexpr float kGripPerKmh = 0.0015f;

}  // namespace

void Modifier::OnFirstFrame() {
    body_ = Owner().Get<RigidBody>();
    cardynamics_ = Owner().Get<CarDynamics>();
    axles_ = Owner().Get<Axles>();
    for (float* strength : {&COGHelperStrength, &torqueHelperStrength, &gripHelperStrength}) {
        *strength = Max(*strength, 0.0f);
    }
}

void Modifier::OnPhysicsStep() {
    overallStrength = Clamp01(overallStrength);
    veloKmh_ = cardynamics_->velo * 3.6f;
    if (veloKmh_ <= minVelocity) return ResetParameters();

    float slip = 0;
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        // Sizes are compared but the sign is kept, as the torque needs the side: of -1.4 and 0.9,
        // -1.4 is taken.
        if (std::abs(wheel->lateralSlip) > std::abs(slip)) slip = wheel->lateralSlip;
    }
    COGHelper(std::abs(slip), overallStrength);
    TorqueHelper(std::abs(slip), slip, overallStrength);
    GripHelper(std::abs(slip), overallStrength);
}

void Modifier::OnDisable() {
    // When the whole car goes there is nothing to put back.
    if (!IsEnabled() && cardynamics_) ResetParameters();
}

void Arcader::COGHelper(float absSlip, float strength) {
    const float COGYShift = COGHelperStrength * Clamp01(absSlip) * kDeepestShift * strength;
    // Measured from the resting centre, so the shift doesn't add up over the steps. Full slip at
    // strength 0.5 lowers it by 0.175 metres.
    const Vector3 center = cardynamics_->RestingCenterOfMass() + Vector3::Down() * COGYShift;
    cardynamics_->centerOfMass->SetLocalPosition(center);
    body_->SetCenterOfMass(center);
}

void Arcader::TorqueHelper(float absSlip, float slip, float strength) {
    if (absSlip <= 1) return;
    // Starts from zero at a slip of 1. A slip of 1.4 at strength 0.5 gives 2000.
    const float torque = torqueHelperStrength * (absSlip - 1) * Sign(slip) * kTorquePerSlip * strength;
    body_->AddRelativeTorque(Vector3::Down() * torque);
}

void Arcader::GripHelper(float absSlip, float strength) {
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        wheel->gripSlip = Clamp01(absSlip) * strength;
        wheel->gripVelo = gripHelperStrength * (veloKmh_ - minVelocity) * kGripPerKmh * strength;
    }
}

void Arcader::ResetParameters() {
    // Zero strength restores the resting centre. The torque needs no undoing, as it is applied
    // anew in each step.
    COGHelper(0, 0);
    GripHelper(0, 0);
}

REGISTER(Modifier, Component) {
    FIELDS(minVelocity, overallStrength, COGHelperStrength, torqueHelperStrength, gripHelperStrength);
}
REGISTER(Arcader, Modifier) {}

}  // namespace game
