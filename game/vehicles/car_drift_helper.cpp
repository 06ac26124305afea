/*
 * Reshapes a car's inertia and wheel grips in each physics step so that slides start easily and
 * can be held. Nothing happens until `CarFinishedSetup` has led through `Init` to `StartDelay`,
 * which records the base values. From then on a step measures the slide first, and the helpers
 * read that shared speed and angle. Grips and inertia are worked out from the base values, not
 * from the last result, so changes don't pile up.
 */
#include "game/vehicles/car_drift_helper.h"

#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {
namespace {

// Metres a second along the nose.
constexpr float kLeastSlideSpeed = 5, kFullEffectSpeed = 10, kLeastHandbrakeSpeed = 10;
constexpr float kStabiliserTorquePerDegree = 500;
constexpr float kRearSpeedGripShare = 1.5f;
constexpr int kFirstGear = 2;

}  // namespace

void CarDriftHelper::OnCreate() {
    body_ = Owner().Get<RigidBody>();
    axles_ = Owner().Get<Axles>();
    carController_ = Owner().Get<CarController>();
    // Comes last, as `StartDelay` needs the references taken above.
    CarDynamics::CarFinishedSetup->Subscribe(this, &CarDriftHelper::Init);
}

void CarDriftHelper::Init() {
    // An inactive car starts no timer, so its base values stay as they were.
    if (Owner().IsActive()) CallAfter(1, [this] { StartDelay(); });
}

void CarDriftHelper::StartDelay() {
    baseInertiaFactor_ = Owner().Get<CarDynamics>()->inertiaFactor;
    // Without the share this helper added, or a setup that finishes mid-slide would make the boost the new base.
    baseInertia_ = body_->InertiaTensor() / inertiaFactor_;
    // Grips are read from the wheels once only. Later setups would find grips that this helper has
    // already altered, and take them as the base.
    if (!std::exchange(initialized_, true)) {
        // Needs a wheel on both axles; `back()` is the right one where both are assigned, and
        // stands for the whole axle.
        const Wheel& front = *axles_->frontAxle.wheels.back();
        const Wheel& rear = *axles_->rearAxle.wheels.back();
        SetGripParameters(front.forwardGripFactor, front.sidewaysGripFactor, rear.forwardGripFactor,
                          rear.sidewaysGripFactor);
    }
    Log::Info("# DriftHelper script initialized");
}

void CarDriftHelper::SetGripParameters(float frontForwardGrip, float frontSidewaysGrip, float rearForwardGrip,
                                       float rearSidewaysGrip) {
    frontGrip_ = {frontForwardGrip, frontSidewaysGrip};
    rearGrip_ = {rearForwardGrip, rearSidewaysGrip};
}

// Changes the base as well as the wheels; otherwise the next step that sets grips would bring the
// old ones back.
void CarDriftHelper::HandleChangeWheelGrip(float fGrip, float sGrip) {
    if (fGrip > 0) frontGrip_.forward = rearGrip_.forward = fGrip;
    if (sGrip > 0) frontGrip_.sideways = rearGrip_.sideways = sGrip;
    SetGrip(axles_->frontAxle, frontGrip_);
    SetGrip(axles_->rearAxle, rearGrip_);
}

void CarDriftHelper::SetGrip(const Axle& axle, Grip grip) {
    for (const Ref<Wheel>& wheel : axle.wheels) {
        wheel->forwardGripFactor = grip.forward;
        wheel->sidewaysGripFactor = grip.sideways;
    }
}

void CarDriftHelper::OnPhysicsStep() {
    if (!initialized_ || !Available) return;
    // In the car's own space z runs along the nose and x to the right, so the sign of x tells the
    // side of the slide.
    velocity_ = Owner().InverseTransformDirection(body_->Velocity());
    angle_ = Angle(velocity_, Vector3::Forward());

    const bool grounded = axles_->NumberOfWheelsOnGround() >= 4;
    // Speed along the nose is signed here, so a car rolling backwards gets no help with its spin.
    if (grounded && velocity_.z > kLeastSlideSpeed) {
        ShapeSpin();
    } else {
        SetInertiaFactor(1);
    }
    if (grounded && useGrip) LoosenRear();
    // Runs after `LoosenRear` and writes the rear grips again, so with both switches on this
    // result stands.
    if (grounded && useHandbrakeFriction) WorkHandbrake();
}

/// How full the slide is, weighted by the rear's grip.
float CarDriftHelper::Fullness() const { return Clamp01(angle_ / optimalAngle) * rearGrip_.sideways; }

void CarDriftHelper::SetInertiaFactor(float factor) {
    if (!useInertia) return;
    // Kept so that `StartDelay` can divide it out of the body's tensor again.
    inertiaFactor_ = factor;
    body_->SetInertiaTensor(baseInertia_ * factor);
}

void CarDriftHelper::ShapeSpin() {
    const float smooth = Clamp01(velocity_.z / kFullEffectSpeed);
    body_->angularDrag = angle_ >= optimalAngle ? MaxAngularDragInDriftAngle : 0;

    // The slide counts squared, so small angles add little. At full speed effect, a mass of 1200,
    // a fullness of 0.5 and a base factor of 1 add 1200 * 0.01 * 0.25 = 3, and the inertia becomes
    // four times the base.
    const float added = smooth * body_->Mass() * 0.01f * Fullness() * Fullness() * baseInertiaFactor_;
    // The lower limit holds even when driving straight: with 0.5 the inertia is at least 1.5 times
    // the base above 5 m/s.
    SetInertiaFactor(1 + Clamp(added, inertiaLimits.x, inertiaLimits.y));

    if (useStabiliser && carController_->throttle < 0.1f && carController_->handbrake < 0.2f) {
        // A slide of 20 degrees at 10 m/s or more gives 10000 at normal time scale, turning the
        // nose to the side the car is moving to.
        const float torque = angle_ * smooth * Sign(velocity_.x) * kStabiliserTorquePerDegree * Time::Scale();
        body_->AddRelativeTorque(Vector3::Up() * torque);
    }
}

void CarDriftHelper::LoosenRear() {
    // In a drift the rear keeps the grips that were last written to it.
    if (carController_->isInDrift) return;
    const float angleFactorOptimal = Fullness() < 1 ? 1 - Fullness() : Fullness();
    // The base sideways grip is a divisor here and must not be 0.
    const float weight = angleFactorOptimal * angleFactorOptimal / rearGrip_.sideways;
    const float speed = std::abs(velocity_.z);
    const float forwardLoss = Clamp(speed * forwardGripSpeedDefactor * rearGrip_.forward, 0.0f, 0.1f);
    const float sidewaysLoss = Clamp(speed * sidewaysGripSpeedDefactor, 0.0f, 0.2f) * carController_->throttle;
    // Going straight at 20 m/s with base grips of 1 and the default factors, the losses reach
    // their caps of 0.1 and, at full throttle, 0.2. With 0.1 added back, forward grip is 1 and
    // sideways grip 0.9; off the throttle the sideways grip is 1.1.
    SetGrip(axles_->rearAxle, {rearGrip_.forward - weight * forwardLoss + rearGripStickCloseThrottleThreshold,
                               rearGrip_.sideways - weight * sidewaysLoss + rearGripStickCloseThrottleThreshold});
}

void CarDriftHelper::WorkHandbrake() {
    const CarController& driver = *carController_;
    if (std::abs(velocity_.z) <= kLeastHandbrakeSpeed) {
        hBrakeGrip_ = 1;
    } else if (driver.doDrift) {
        hBrakeGrip_ = handBrakeGripFactor;
    } else {
        // Grip returns gradually after the handbrake is let go, so the rear doesn't bite at once.
        // From 0.2 at 0.75 seconds for the full range, it takes 0.6 seconds at normal time scale.
        hBrakeGrip_ = Min(hBrakeGrip_ + Time::Delta() * Time::Scale() / handBrakeGripBackSpeed, 1.0f);
    }

    const bool launching = driver.doDrift && Owner().Get<Drivetrain>()->gear <= kFirstGear;
    // At 30 m/s with a factor of 1 this is 0.3 for the front and 0.45 for the rear. It is left out
    // for a handbrake start in a low gear, where it would work against breaking the rear loose.
    const float bonus = increaseGripAtSpeed && !launching ? velocity_.Length() * speedGripFactor * 0.01f : 0;
    // With `gripSlip` at 0.2, a drift leaves 0.8 of the grip with the steering centred and all of
    // it at full lock.
    const float share = driver.isInDrift ? 1 - gripSlip + std::abs(driver.steering) * gripSlip : 1;
    if (driver.isInDrift && !driver.doDrift) PushIntoBend();

    const float rearBonus = kRearSpeedGripShare * bonus;
    SetGrip(axles_->frontAxle, {bonus + share * frontGrip_.forward, bonus + share * frontGrip_.sideways});
    SetGrip(axles_->rearAxle, {hBrakeGrip_ * (rearBonus + share * rearGrip_.forward),
                               hBrakeGrip_ * (rearBonus + share * rearGrip_.sideways)});
}

void CarDriftHelper::PushIntoBend() {
    const float pedals = Clamp01(carController_->throttle + carController_->brake);
    const float tireForce = std::abs(pedals * At(axles_->allWheels, 2)->Fy * Time::Scale());
    // The push opposes the sideways motion and fades to nothing at 90 degrees. Drifting at 45
    // degrees and 3 m/s to the right, with a tyre force of 2000 and a scale of 2, it is 2 * 0.5 *
    // 2000 * -3 = -6000, to the left.
    const float push = addDriftForceFy * Clamp01(1 - angle_ / 90) * tireForce * Clamp(-velocity_.x, -10.0f, 10.0f);
    body_->AddRelativeForce(Vector3::Right() * push);
}

REGISTER(CarDriftHelper, Component) {
    FIELDS(Available, optimalAngle, MaxAngularDragInDriftAngle, useInertia, inertiaLimits, useStabiliser, useGrip,
           forwardGripSpeedDefactor, sidewaysGripSpeedDefactor, rearGripStickCloseThrottleThreshold,
           useHandbrakeFriction, handBrakeGripFactor, handBrakeGripBackSpeed, increaseGripAtSpeed, speedGripFactor,
           gripSlip, addDriftForceFy);
    type.Probe("SlideAngle", &CarDriftHelper::SlideAngle)
        .Probe("hBrakeGrip", &CarDriftHelper::HandBrakeGrip)
        .Probe("body_inertiaFactor", &CarDriftHelper::InertiaFactor)
        .Probe("initialized", &CarDriftHelper::Initialized);
}

}  // namespace game
