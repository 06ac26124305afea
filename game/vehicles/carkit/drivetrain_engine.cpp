// The engine: its curves, its idling, its starter, its limiter and its thirst.

#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/fuel_tank.h"

namespace game {
namespace {

constexpr float kClutchReserve = 1.6f;  ///< The clutch holds this many times the engine's torque.
constexpr float kIdleThrottleStep = 0.0001f;
constexpr float kIdleFadeRPM = 500;  ///< The idle throttle fades out over this range above `minRPM`.
constexpr float kStarterSeconds = 0.1f, kStarterPause = 0.2f;
constexpr float kKmhPerRpmAndMetre = 2 * 0.1885f;  ///< For a wheel's rpm and its radius.

/// Follows a curve along the engine's speeds, and notes the last place where it rose.
template <class Curve>
void FindPeak(float from, float to, Curve curve, float& peak, float& peakRpm) {
    float top = peak, topRpm = peakRpm;  // The curve may depend on both.
    // Only a baseline: a curve that never rises after it leaves the peak and its speed as they
    // were. The steps are 1 rpm, so 1000 to 6000 takes 5000 more evaluations.
    float previous = curve(from);
    for (int i = 1; i < CeilToInt(to - from) + 1; ++i) {
        const float atRpm = from + static_cast<float>(i);
        const float value = curve(atRpm);
        if (value > previous) {
            top = value;
            topRpm = atRpm;
        }
        previous = value;
    }
    peak = top;
    peakRpm = topRpm;
}

}  // namespace

float Drivetrain::TorqueFromCurve(float atRpm) const {
    // The rows must ascend in rpm. Below the first row, and from the last row's speed upwards,
    // there is no pair to interpolate between and the torque is 0, as it is for an empty table.
    const auto above = std::ranges::find_if(torqueRPMValues, [&](Vector2 row) { return row.x > atRpm; });
    if (above == torqueRPMValues.begin() || above == torqueRPMValues.end()) return 0;
    const Vector2 below = *std::prev(above);
    return Lerp(below.y, above->y, InverseLerp(below.x, above->x, atRpm));
}

// Two parabolas that meet at the peak of the torque; the second passes through the peak of the power.
float Drivetrain::TorqueFromPeaks(float atRpm) const {
    if (atRpm < 0) return 0;
    if (atRpm < maxTorqueRPM) {
        // With a peak of 360 at 2500 rpm, 1250 rpm gives a shortfall of -0.5 and 360 * 0.75 = 270.
        // At 0 rpm the torque is 0, so a standing engine cannot start on throttle alone.
        const float shortfall = atRpm / maxTorqueRPM - 1;
        return Max(maxTorque * (1 - shortfall * shortfall), 0.0f);
    }
    const float torqueAtMaxPower = maxPower * CV2KW * 1000 / maxPowerAngVel_;
    // Is 0 at the torque's peak and 1 at the power's, where the result is exactly
    // torqueAtMaxPower. The two speeds must differ.
    const float excess = (atRpm - maxTorqueRPM) / (maxPowerRPM - maxTorqueRPM);
    return Max(maxTorque - excess * excess * (maxTorque - torqueAtMaxPower), 0.0f);
}

float Drivetrain::CalcEngineTorque(float factor, float atRpm) const {
    return factor * (engineTorqueFromFile ? TorqueFromCurve(atRpm) : TorqueFromPeaks(atRpm));
}

float Drivetrain::CalcEngineFrictionTorque(float atRpm) const {
    // Falls from 1 at rest to 0.1 at minRPM and stays there, while the second term below grows
    // with speed. With 1000 and 6000 rpm as the limits, the sum is 1 at rest, 0.25 at minRPM and 1
    // again at maxRPM.
    const float standing = atRpm < minRPM ? 1 - 0.9f * atRpm / minRPM : 0.1f;
    return powerMultiplier * maxPowerEngineTorque_ * engineFrictionFactor *
           (standing + atRpm * (1 - standing) / maxRPM);
}

float Drivetrain::CalcEnginePower(float atRpm, bool net, float factor) const {
    const float newtonMetres = CalcEngineTorque(factor, atRpm) - (net ? CalcEngineFrictionTorque(atRpm) : 0);
    return KW2CV * newtonMetres * atRpm * RPM2angularVelo * 0.001f;
}

void Drivetrain::CalcValues(float externalFactor, bool setMaxPower) {
    maxPowerDriveShaft = maxPower * externalFactor;
    // Needed before the next line, since TorqueFromPeaks divides by it. The friction in turn
    // scales with the torque that the next line stores, so both precede the search for the net
    // peaks.
    maxPowerAngVel_ = maxPowerRPM * RPM2angularVelo;
    maxPowerEngineTorque_ = CalcEngineTorque(1, maxPowerRPM);

    const auto grossTorque = [&](float at) { return CalcEngineTorque(externalFactor, at); };
    const auto grossPower = [&](float at) { return CalcEnginePower(at, false, externalFactor); };
    const auto usableTorque = [&](float at) { return grossTorque(at) - CalcEngineFrictionTorque(at); };
    const auto usablePower = [&](float at) { return CalcEnginePower(at, true, externalFactor); };
    FindPeak(minRPM, maxRPM, usableTorque, maxNetTorque, maxNetTorqueRPM);
    FindPeak(minRPM, maxRPM, usablePower, maxNetPower, maxNetPowerRPM);
    if (setMaxPower) {
        FindPeak(minRPM, maxRPM, grossTorque, maxTorque, maxTorqueRPM);
        FindPeak(minRPM, maxRPM, grossPower, maxPower, maxPowerRPM);
    }
    curveFactor = externalFactor;
    originalMaxPower = maxPower;
}

void Drivetrain::CalcClutchTorque() {
    // Uses the net peak, so CalcValues must have run. A peak of 300 gives 480 before the
    // multiplier.
    clutchMaxTorque = Round(maxNetTorque * kClutchReserve) * powerMultiplier;
    clutch.maxTorque = clutchMaxTorque;
}

void Drivetrain::CalcIdleThrottle() {
    const float idleTorque = CalcEngineTorque(powerMultiplier, minRPM);
    const float friction = CalcEngineFrictionTorque(minRPM);
    idleNetTorque_ = idleTorque - friction;
    // Rounded up, so that the engine gives slightly more than friction takes: 18.44 over 230.4 is
    // 0.08005 and becomes 0.0801. The cap below keeps it under full throttle even when there is
    // hardly any torque at minRPM.
    const float needed = friction > 0 ? std::ceil(friction / idleTorque / kIdleThrottleStep) * kIdleThrottleStep : 0;
    idlethrottle = idlethrottleMinRPMDown_ = Min(needed, 1 - kIdleThrottleStep);
}

float Drivetrain::CalcRPMAtSpeedInLastGear(float kmh) const {
    if (kmh <= 0) return 0;
    const float radius = axles_->frontAxle.leftWheel->radius;
    // With 130 km/h, a last gear of 0.71, a final drive of 6.09 and a radius of 0.3 m this is
    // about 4970 rpm.
    return kmh * std::abs(gearRatios.back()) * finalDriveRatio / (radius * kKmhPerRpmAndMetre);
}

// Stays below engageRPM, so the automatic clutch does not begin to close at once: with 1000 and
// 1500 rpm the lower limit wins, at 1350.
void Drivetrain::StartEngine() { engineAngularVelo = Clamp(1.5f * minRPM, 0.0f, 0.9f * engageRPM) * RPM2angularVelo; }

void Drivetrain::UpdateIdleThrottle() {
    const bool idling = rpm <= minRPM + 0.05f * maxRPM;
    // Full up to minRPM, then fading: with 1000 and 6000 rpm, 1200 rpm leaves 0.6 of it. Above
    // 1300 rpm the engine no longer counts as idling and it drops to 0.
    idlethrottle = idling ? idlethrottleMinRPMDown_ * (minRPM + kIdleFadeRPM - Max(rpm, minRPM)) / kIdleFadeRPM : 0;
}

void Drivetrain::BurnFuel() {
    // A car without tanks keeps `fuel` as it stands, true by default, and so does not run dry.
    if (fuelTanks_.empty()) return;
    if (RPMAtSpeedInLastGear != 0) {
        const float haste = Max(velo * 3.6f, 50.0f) / fuelConsumptionSpeed_;
        istantConsumption = haste * haste * rpm * throttle * fuelConsumptionAtCostantSpeed_ /
                            (RPMAtSpeedInLastGear * secondsToCover100Km_);
    }
    // Litres a second over metres a second are litres a metre, hence the 100000. Near a standstill
    // the quotient would grow without bound, so it reads 0.
    currentConsumption = velo > 1 ? istantConsumption / velo * 100000 : 0;
    fuel = std::ranges::any_of(fuelTanks_, [](const Ref<FuelTank>& tank) { return tank && tank->CurrentFuel() != 0; });
}

void Drivetrain::ProduceTorque() {
    // startThrottle_ comes from the step before; it is renewed below, and RunStarter may then
    // raise it to 1.
    torque = fuel ? CalcEngineTorque(powerMultiplier, rpm) * (throttle + startThrottle_) : 0;
    frictionTorque = CalcEngineFrictionTorque(rpm);
    // A standing engine feels neither torque nor friction, otherwise friction would push it into
    // turning backwards.
    netTorque = rpm < kStalledRPM ? 0 : torque - frictionTorque;
    startThrottle_ = rpm < minRPM ? 1 - rpm / minRPM : 0;
    startTorque_ = RunStarter();
    netTorqueImpulse_ = (netTorque + startTorque_) * Time::Delta();
}

/// Cranks in short bursts, and answers the starter's torque.
float Drivetrain::RunStarter() {
    const float now = Time::Now();
    if (!startEngine || rpm >= minRPM || now <= nextStartImpulse_) {
        // Zero means that no burst is running, so the next call after the pause begins a new one.
        startImpulseEnd_ = 0;
        return 0;
    }
    if (startImpulseEnd_ == 0) startImpulseEnd_ = now + kStarterSeconds;
    if (now > startImpulseEnd_) nextStartImpulse_ = now + kStarterPause;
    startThrottle_ = 1;
    return fuel ? idleNetTorque_ : 0;
}

void Drivetrain::LimitEngineSpeed() {
    const float fastest = maxRPM * RPM2angularVelo;
    if (engineAngularVelo < fastest) {
        engineAngularVelo = Max(engineAngularVelo, canStall ? 0 : minRPM * RPM2angularVelo);
    } else if (revLimiterTime == 0 && !revLimiter) {
        engineAngularVelo = fastest;
    } else {
        // The speed is not cut here; RunRevLimiter holds the flag up for the limiter's time.
        revLimiterTriggered = true;
    }
    // Couple changes engineAngularVelo later in the step, so rpm shows the speed from before the
    // coupling until the next step.
    rpm = engineAngularVelo * angularVelo2RPM;
}

void Drivetrain::RunRevLimiter() {
    revLimiterReleased = false;
    if (!revLimiter) revLimiterTriggered = false;
    if (!revLimiterTriggered) return;
    revLimiterTimer_ += Time::Delta();
    if (revLimiterTimer_ < revLimiterTime) return;
    revLimiterTimer_ = 0;
    revLimiterTriggered = false;
    // Up for a single step, since the next call lowers it first.
    revLimiterReleased = true;
}

}  // namespace game
