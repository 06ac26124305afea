// The clutch and the gearbox.

#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {
namespace {

constexpr float kQuickEngageSeconds = 0.1f;
constexpr float kNeutralFrom = 0.33f, kNextGearFrom = 0.66f;  ///< Shares of `shiftTime`.
constexpr float kShiftPause = 1.5f;                           ///< Between automatic shifts, in `shiftTime`s.
constexpr float kGreatestClutchSlip = 50;                     ///< No automatic shift above it. Radians a second.
constexpr float kStraightToFirstSpeed = 3;

}  // namespace

float Clutch::GetDragImpulse(const Shaft& engine, const Shaft& gearbox) {
    // Kept for ShiftAutomatically, which takes it as the clutch's slip.
    speedDiff = engine.speed - gearbox.speed;
    const float impulseLimit = position_ * maxTorque * Time::Delta();
    // Solves for the impulse that leaves both shafts equally fast. With inertias of 0.3 and 0.1, a
    // difference of 10 and no other impulses it is 0.75: the engine loses 2.5, the gearbox gains
    // 7.5.
    const float impulse =
        (gearbox.inertia * (engine.impulse + speedDiff * engine.inertia) - gearbox.impulse * engine.inertia) /
        (gearbox.inertia + engine.inertia);
    return Clamp(impulse, -impulseLimit, impulseLimit);
}

void Drivetrain::FindNeutral() {
    // Searches from the end, so the last of several zeros counts. The default list gives index 1;
    // without a zero the three indices keep their values.
    const auto zero = std::find(gearRatios.rbegin(), gearRatios.rend(), 0.0f);
    if (zero == gearRatios.rend()) {
        Log::Error(
            "KalderCar: Neutral gear (a gear with value 0) is missing in gearRatios array. Neutral gear is mandatory "
            "({})",
            Owner().Name());
        return;
    }
    neutral = static_cast<int>(gearRatios.rend() - zero) - 1;
    first = neutral + 1;
    firstReverse = neutral - 1;
}

void Drivetrain::Shift(int targetGear) {
    if (targetGear < 0 || targetGear >= Count(gearRatios) || changingGear) return;
    if (!autoClutch && clutch.GetClutchPosition() != 0) return;
    soundPlayed = false;
    // While time stands still the request does not begin a change.
    changingGear = Time::Scale() != 0;
    nextGear = targetGear;
    // Nothing is engaged yet when leaving neutral for a first gear, so the timed sequence can be
    // skipped.
    const bool drivingOff = gear == neutral && (targetGear == first || targetGear == firstReverse);
    shiftImmediately_ = targetGear == neutral || drivingOff || shifter;
}

float Drivetrain::ClutchInput() const {
    return cardynamics_->carController ? cardynamics_->carController->clutchInput : 0;
}

void Drivetrain::WorkClutchAndGearbox() {
    // A pulled handbrake freezes the clutch and any change in progress; a requested gear waits for
    // its release.
    if (cardynamics_->carController && cardynamics_->carController->handbrake >= 0.1f) return;
    if (autoClutch) {
        // Closing starts at engageRPM and, once begun, goes on below it, while opening waits for
        // disengageRPM. The gap and the `engaging` flag keep the clutch from fluttering between
        // the two.
        const bool canEngage = ClutchInput() == 0 && clutch.GetClutchPosition() != 1 && ratio != 0;
        if (canEngage && (rpm >= engageRPM || engaging)) EngageClutch();
        if (rpm <= disengageRPM && !engaging) DisengageClutch();
    }
    if (changingGear) {
        DoGearShifting();
    } else {
        shiftBeganAt_.reset();
    }
    if (automatic) ShiftAutomatically();
}

void Drivetrain::EngageClutch() {
    engaging = true;
    float seconds = kQuickEngageSeconds;
    float direction = 1;
    if (rpm < 0.5f * maxPowerRPM) {
        // Feathered, so that the clutch takes no more than the engine gives.
        const float taken = netTorqueImpulse_ != 0 ? clutchDragImpulse_ / netTorqueImpulse_ : 1;
        // The share of the engine's impulse that the clutch took last step becomes the seconds for
        // full travel: at one half, a step of 0.02 s moves it by 0.04.
        seconds = Clamp(taken, 2 * Time::FixedStep(), 1.0f);
        if (netTorqueImpulse_ <= clutchDragImpulse_ && netTorque >= 1) direction = -1;
    }
    clutchPosition = Clamp01(clutchPosition + direction * Time::Delta() / seconds);
    clutch.SetClutchPosition(clutchPosition);
    // The clamp lands on exactly 1, so the comparison is reliable.
    if (clutchPosition == 1) engaging = changingGear = false;
}

void Drivetrain::DisengageClutch() {
    clutchPosition = 0;
    clutch.SetClutchPosition(0);
}

void Drivetrain::DoGearShifting() {
    if (shiftImmediately_) {
        gear = nextGear;
        if (gear != neutral) shiftTriggered = true;
        changingGear = false;
        return;
    }
    // The controller lifts the throttle first.
    if (automatic && throttle > 1.1f * idlethrottle) return;
    if (!shiftBeganAt_) shiftBeganAt_ = Time::Now();
    const float progress = (Time::Now() - *shiftBeganAt_) / shiftTime;
    // Also undoes any closing that EngageClutch did earlier in this step.
    if (progress < 1) DisengageClutch();
    // With a shiftTime of 0.5 s the old gear stays until 0.165 s, neutral lasts until 0.33 s, and
    // then the new gear is in while the clutch remains open up to 0.5 s.
    if (progress >= kNeutralFrom) gear = progress < kNextGearFrom ? neutral : nextGear;
    if (progress >= kNextGearFrom && !soundPlayed) shiftTriggered = true;
    // While the engine turns fast enough it is the closing clutch that ends the change.
    if (progress >= 1 && (rpm < engageRPM || ClutchInput() != 0)) changingGear = false;
}

void Drivetrain::ShiftAutomatically() {
    // Shift refuses while a manual clutch is closed, so automatic shifting needs this.
    autoClutch = true;
    if (Time::Now() - lastAutomaticShiftAt_ >= kShiftPause * shiftTime) CanShiftAgain = true;
    if (changingGear || engaging || clutch.GetClutchPosition() == 0) return;

    // Reverse gears lie below neutral, so a higher one has a smaller index.
    const int up = gearRatios[gear] > 0 ? 1 : -1;
    const bool ready = CanShiftAgain && OnGround();
    // Spinning wheels raise the rpm without the car gaining speed, which would call for a higher
    // gear too early. The slip values are those of the step before.
    const bool gripping = !blockWheels && std::abs(slipRatio) <= std::abs(idealSlipRatio);
    const bool hasLower = gear > 0 && gear != first && gear != firstReverse && gear != neutral;
    if (rpm >= shiftUpRPM && gear < Count(gearRatios) - 1 && gripping && clutch.speedDiff < kGreatestClutchSlip) {
        if (ready) Shift(gear + up);
    } else if (rpm <= shiftDownRPM && hasLower && std::abs(clutch.speedDiff) < kGreatestClutchSlip && ready) {
        // At 5 m/s index 5 goes to 4; at 2 m/s it goes straight to first.
        Shift(velo >= kStraightToFirstSpeed ? gear - up : first);
    } else {
        return;
    }
    CanShiftAgain = false;
    lastAutomaticShiftAt_ = Time::Now();
}

}  // namespace game
