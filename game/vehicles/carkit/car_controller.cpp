/*
 * Turns the driver's wishes into commands for the wheels and drivetrain. Each frame reads the
 * inputs, follows the gear lever and settles which pedal drives and which brakes. Each physics
 * step measures the slide, moves steering and pedals towards those inputs, runs the driving aids
 * and then hands out the results. The inputs are the link between the two, so changes made to them
 * in a frame count in the steps that follow.
 */
#include "game/vehicles/carkit/car_controller.h"

#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {
namespace {

constexpr float kStandstill = 0.5f;  ///< Metres a second.
constexpr float kPedalAtRest = 0.1f;
constexpr float kLeastDriftSpeed = 5;
constexpr float kLeastDriftAngle = 7;
constexpr float kOptimalDriftAngle = 30;
constexpr float kLeastTimeScale = 0.05f;  ///< At or below it the steering stands still.
constexpr float kYawTolerance = 0.1f;     ///< Of the stability control, in radians.

/// A pedal follows the foot at one speed down and another up.
float SmoothPedal(float pedal, float wanted, float pressTime, float releaseTime) {
    // The times are seconds for the whole travel: with a press time of 0.5, a step of 0.02 seconds
    // moves the pedal by 0.04.
    return MoveTowards(pedal, wanted, Time::Delta() / (wanted > pedal ? pressTime : releaseTime));
}

}  // namespace

void CarController::OnFirstFrame() {
    body_ = Owner().Get<RigidBody>();
    drivetrain_ = Owner().Get<Drivetrain>();
    cardynamics_ = Owner().Get<CarDynamics>();
    axles_ = Owner().Get<Axles>();
    // `LimitSteering` uses the first two wheels without checking that they exist.
    if (axles_->NumberOfAllWheels() < 2) Fail("a car needs at least two wheels");
    // Takes over only where no enabled controller is in charge, so a second one on the car doesn't
    // push out the first.
    if (!cardynamics_->carController || !cardynamics_->carController->IsEnabled()) cardynamics_->carController = this;
    // The full lock is kept here because `LimitSteering` overwrites the value on the wheels.
    maxBasicSteeringAngle_ = axles_->frontAxle.maxSteeringAngle;
}

void CarController::SetSpeedLimit(bool limited) {
    if (limited) limitSpeedValue_ = velo;
}

// ---- Each frame: what the driver wants

void CarController::OnFrame() {
    const DriverInput input = GetInput();
    throttleInput = input.throttle;
    brakeInput = input.brake;
    steerInput = input.steer;
    handbrakeInput = input.handbrake;
    clutchInput = input.clutch;
    startEngineInput = input.startEngine;
    // Done before the check of `canDrive`, so that a held car still follows the gear lever.
    if (input.targetGear != drivetrain_->gear) drivetrain_->Shift(input.targetGear);
    if (!canDrive) return HoldCar();

    // Pulling the handbrake while moving counts as full throttle, which keeps the driven wheels
    // turning.
    if (handbrakeInput > 0 && velo > kStandstill) throttleInput = 1;
    // Must come before the two key flags, as it may swap the pedals that they are taken from.
    ReverseAutomatically();
    brakeKey = brakeInput > 0;
    accelKey = throttleInput > 0;
    // Holds a standing car that nobody is driving, so it can't roll away. It comes after
    // `brakeKey`, which thus doesn't show this braking.
    if (brakeInput < kPedalAtRest && throttleInput < kPedalAtRest && velo <= kStandstill) brakeInput = 1;
}

void CarController::HoldCar() {
    // The engine may be revved as long as that drives nothing.
    if (drivetrain_->ratio != 0) throttleInput = 0;
    brakeKey = brakeInput > 0;
    accelKey = throttleInput > 0;
    // Set after the flags, so that `brakeKey` still tells what the driver does.
    brakeInput = 1;
}

void CarController::ReverseAutomatically() {
    Drivetrain& drivetrain = *drivetrain_;
    if (!drivetrain.automatic || !drivetrain.autoReverse) {
        reverse = false;
        return;
    }
    const auto select = [&](int gear, bool backwards) {
        reverse = backwards;
        if (drivetrain.gear != gear) drivetrain.Shift(gear);
    };
    // Direction changes only at a standstill. Braking there selects reverse; if both pedals are
    // down, the next test has the last word and `reverse` ends up false.
    if (velo <= kStandstill && brakeInput > 0) select(drivetrain.firstReverse, true);
    if (velo <= kStandstill && throttleInput > 0) select(drivetrain.first, false);
    // In reverse the brake pedal drives and the throttle pedal brakes: inputs of throttle 0 and
    // brake 1 become 1 and 0. The inputs are read afresh each frame, so the swap doesn't undo
    // itself.
    if (reverse) std::swap(throttleInput, brakeInput);
}

// ---- Each step: what the car is told

void CarController::OnPhysicsStep() {
    const Drivetrain& drivetrain = *drivetrain_;
    oldSteering = steering;
    velo = cardynamics_->velo;
    veloKmh = velo * 3.6f;
    // Has to run before the steering, which depends on `isInDrift` and `angle`.
    const float slideSide = MeasureDrift();

    if (smoothInput) {
        SmoothInputs();
    } else {
        // Unsmoothed, the steering still follows the driver's hand: left as the last smoothed step had it, a car driven
        // this way (the mouse driver is) could not be steered at all.
        steering = steerInput;
        brake = brakeInput;
        // An automatic gearbox gets no throttle while it changes gear.
        throttle = drivetrain.automatic && drivetrain.changingGear ? 0 : throttleInput;
    }

    // Ranges from 0, full steering against the slide, to 2, full steering with it. Sliding left
    // gives 1, so an input of -1 makes 0.
    slipDirInput = std::abs(slideSide + steerInput);
    const bool fullyCounterSteering = slideSide + steerInput == 0;
    if (steerAssistance && !fullyCounterSteering && !isInDrift && drivetrain.ratio > 0 &&
        veloKmh > SteerAssistanceMinVelocity) {
        AssistSteering();
    } else {
        // Starting from 0 again, the assistance fades in anew the next time it is needed.
        steerTimer_ = 0;
    }

    // Bounded before the aids run, as `DoABS` passes `brake` straight to the wheels.
    brake = Clamp01(brake);
    RunAids();
    // The rev limiter outranks the pedal. On release the throttle jumps to the input without
    // smoothing; otherwise it is kept at idle or above, so a lifted foot doesn't starve the
    // engine.
    if (drivetrain.revLimiterTriggered) {
        throttle = 0;
    } else if (drivetrain.revLimiterReleased) {
        throttle = throttleInput;
    } else {
        throttle = Clamp(throttle, drivetrain.idlethrottle, maxThrottleInForward);
    }
    steering = Clamp(steering, -1.0f, 1.0f);
    deltaSteering = steering - oldSteering;
    doDrift = canDrive && handbrakeInput > 0;
    CommandWheels();
    CommandDrivetrain();
}

/// Answers 1 when the car slides to its left, else -1.
float CarController::MeasureDrift() {
    const Vector3 velocity = Owner().InverseTransformDirection(body_->Velocity());
    // Slow cars count as not sliding, since the angle means little there. The absolute z treats
    // reversing like driving forward and keeps the result within -90..90. Moving 3 m/s to the left
    // and 10 ahead gives about 16.7 degrees, which is a drift.
    angle = velocity.Length() > kLeastDriftSpeed ? std::atan2(-velocity.x, std::abs(velocity.z)) * kRadToDeg : 0;
    isInDrift = std::abs(angle) > kLeastDriftAngle;
    optimalAngle = kOptimalDriftAngle;
    return Sign(-velocity.x);
}

void CarController::SmoothInputs() {
    if (UseDriftFixedSteer && isInDrift) {
        // With the driver's hands off, the wheels are turned into the slide. At an angle of 15, a
        // drift lock of 30 and a factor of 1, the input becomes -0.5.
        if (steerInput == 0) steerInput = -Clamp(angle / maxSteerAngleInDrifting, -1.0f, 1.0f) * driftHelperFactor;
    } else if (usingSteeringLimitter) {
        LimitSteering();
    }
    SmoothSteering();
    const bool shifting = drivetrain_->automatic && drivetrain_->changingGear;
    throttle = SmoothPedal(throttle, shifting ? 0 : throttleInput, throttleTime, throttleReleaseTime);
    brake = SmoothPedal(brake, brakeInput, brakesTime, brakesReleaseTime);
}

void CarController::LimitSteering() {
    // The lock shrinks between two speeds, and a greater force brings the upper one down; it must
    // not be 0. With a lower speed of 20 and a force of 0.5 the range ends at 200 km/h. At 110
    // km/h, halfway, a lock of 35 with a least of 5 becomes 20 degrees.
    const float progress = InverseLerp(steeringLimitterMinVelocityInKMH, 100 / steeringLimitterForce, veloKmh);
    const float lock = Lerp(maxBasicSteeringAngle_, minSteeringAngle, progress);
    axles_->allWheels[0]->maxSteeringAngle = axles_->allWheels[1]->maxSteeringAngle = lock;
}

void CarController::SmoothSteering() {
    // Also keeps the division by the time scale below away from zero.
    if (Time::Scale() <= kLeastTimeScale) return;
    // True when the wheel moves back towards the centre, as from 0.5 to 0.2.
    const bool returning = (steerInput - steering) * steering < 0;
    // The speed terms lengthen the time: 0.1 seconds plus 0.02 for each m/s makes 0.5 seconds at
    // 20 m/s, a rate of 2 a second.
    const float seconds = returning ? steerReleaseTime + veloSteerReleaseTime * velo : steerTime + veloSteerTime * velo;
    float rate = 1 / seconds;
    // Steering over to the other side is faster. From 0.5 towards -1 with a factor of 4, the rate
    // is 4 * 0.5 + 1 = 3 times as high.
    if (steerInput * steering < 0)
        rate *= steerCorrectionFactor * std::abs(std::abs(steering) - std::abs(steerInput)) + 1;
    // In slow motion the hands move as fast as ever.
    steering = MoveTowards(steering, steerInput, rate * Time::Delta() / Time::Scale());
}

void CarController::AssistSteering() {
    float slip = 0;
    for (const Ref<Wheel>& wheel : axles_->allWheels) slip += wheel->lateralSlip;
    slip /= static_cast<float>(axles_->NumberOfAllWheels());

    // The more the tyres slip sideways on average, the less steering is allowed: a slip of 0.3
    // leaves 0.7.
    float maxSteer = Max(1 - std::abs(slip), -1.0f);
    if (steerTimer_ <= 1) {
        steerTimer_ += Time::Delta();
        // The limit sets in over about a second; after half of it, a limit of 0.7 is still 0.85.
        maxSteer = LerpUnclamped(1, maxSteer, steerTimer_);
    }
    oldSteering = steering;
    const float bounded = maxSteer > 0 ? Clamp(steering, -maxSteer, maxSteer) : Sign(slip) * maxSteer;
    // Part of the correction is given back, so that it sets in softly.
    const float steeringVelo = bounded - steering;
    // Full steering limited to 0.7 has a correction of -0.3. With a scalar of 1 and a step of 0.02
    // seconds, 0.6 of that is given back, which leaves 0.88.
    steering = bounded - steeringVelo * cardynamics_->fixedTimeStepScalar * 30 * Time::Delta();
}

void CarController::RunAids() {
    const Drivetrain& drivetrain = *drivetrain_;
    maxThrottle = 1;
    TCSTriggered = ESPTriggered = ABSTriggered = false;
    // Slip says nothing useful with the driven wheels in the air, so the aids rest there.
    if (!drivetrain.OnGround()) return;
    const bool pulling = drivetrain.clutch.GetClutchPosition() >= 0.9f && throttle > drivetrain.idlethrottle;
    if (TCS && drivetrain.ratio > 0 && pulling && veloKmh > TCSMinVelocity) DoTCS();
    if (ESP && drivetrain.ratio > 0 && veloKmh > ESPMinVelocity) DoESP();
    if (ABS && brake > 0 && veloKmh > ABSMinVelocity) DoABS();
}

void CarController::DoTCS() {
    float slip = 0;
    for (const Ref<Wheel>& wheel : drivetrain_->poweredWheels) {
        // Lengthwise only spinning counts, as the sign is kept; sideways slip counts either way.
        slip = std::max({slip, wheel->longitudinalSlip, std::abs(wheel->lateralSlip)});
    }
    // With thresholds that add up to 0.5, a slip of up to 1.5 leaves the full 1, and a slip of 2
    // leaves 0.5.
    const float allowed = Clamp01(2 - (slip - TCSThreshold - externalTCSThreshold));
    TCSTriggered = allowed <= 0.9f;
    if (TCSTriggered) maxThrottle = allowed;
}

void CarController::DoESP() {
    // Almost at rest the velocity has no dependable direction.
    if (velo <= 1) return;
    // Flattened onto the car's own plane, so that movement along its up axis isn't taken for a
    // skid.
    const Vector3 heading = ProjectOnPlane(body_->Velocity(), Owner().Up()).Normalized();
    // Rounding can push the product just over 1, where `asin` has no answer.
    const float yawError = std::asin(Min(std::abs(Dot(heading, Owner().Right())), 1.0f));
    ESPTriggered = yawError > kYawTolerance;
    // Lowers what the traction control has left. A strength of 2 and an error of 0.2 take 1 down
    // to 0.6, but not below idle.
    if (ESPTriggered) maxThrottle = Max(maxThrottle - ESPStrength * yawError, drivetrain_->idlethrottle);
}

void CarController::DoABS() {
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        ABSTriggered = -wheel->longitudinalSlip >= ABSThreshold + 1;
        // Wheels are released one by one, so those that still grip go on braking.
        wheel->brake = ABSTriggered ? 0 : brake;
    }
}

void CarController::CommandWheels() {
    const bool brakesAreMetered = ABS && veloKmh > ABSMinVelocity && brakeInput > 0;
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        // When `DoABS` has set the brakes, writing them here would undo its releases.
        if (!brakesAreMetered) wheel->brake = brake;
        // The handbrake lets go of the wheels once the car drifts, so they can roll on through the
        // slide.
        wheel->handbrake = isInDrift ? 0 : handbrake;
        wheel->steering = steering;
        wheel->deltaSteering = deltaSteering;
        // Wheels without a lock of their own don't steer and get no drift lock either.
        wheel->maxSteeringAngleInDrift = isInDrift && wheel->maxSteeringAngle > 0 ? maxSteerAngleInDrifting : 0;
    }
}

void CarController::CommandDrivetrain() {
    drivetrain_->throttle = throttle;
    // The pedal works the other way round from the clutch: pressed by 0.25, it leaves the position
    // at 0.75. An automatic clutch is left alone until the pedal is touched.
    if (clutchInput != 0 || !drivetrain_->autoClutch) drivetrain_->clutch.SetClutchPosition(1 - clutchInput);
    drivetrain_->startEngine = startEngineInput;
}

REGISTER(CarController, Component) {
    FIELDS(smoothInput, throttleTime, throttleReleaseTime, brakesTime, brakesReleaseTime, steerTime, steerReleaseTime,
           veloSteerTime, veloSteerReleaseTime, steerCorrectionFactor, maxThrottleInForward, maxThrottleInReverse,
           usingSteeringLimitter, steeringLimitterMinVelocityInKMH, steeringLimitterForce, minSteeringAngle,
           UseDriftFixedSteer, driftHelperFactor, maxSteerAngleInDrifting, driftFixedSteerMinVelo, optimalAngle, force,
           steerAssistance, SteerAssistanceMinVelocity, TCS, TCSThreshold, TCSMinVelocity, ABS, ABSThreshold,
           ABSMinVelocity, ESP, ESPStrength, ESPMinVelocity, canDrive);
    // These are values that the controller works out while driving, unlike the settings above.
    type.Field("veloKmh", &CarController::veloKmh, Use::None)
        .Field("steering", &CarController::steering, Use::None)
        .Field("doDrift", &CarController::doDrift, Use::None)
        .Field("angle", &CarController::angle, Use::None)
        .Field("isInDrift", &CarController::isInDrift, Use::None)
        .Field("slipDirInput", &CarController::slipDirInput, Use::None)
        .Field("reverse", &CarController::reverse, Use::None);
}

}  // namespace game
