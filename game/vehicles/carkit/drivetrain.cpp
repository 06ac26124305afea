/*
 * Carries the engine's torque through the clutch and the differential to the powered wheels, one
 * physics step at a time. StartUp has to derive the peaks, friction and idle values first, because
 * the step builds on them. A step fixes the ratio, works the gearbox, gathers what the wheels do,
 * produces torque, couples both sides and writes new spins back. Engine speed and differential
 * speed carry over between steps, so the order of the calls decides which values are fresh and
 * which are a step old.
 */
#include "game/vehicles/carkit/drivetrain.h"

#include "game/session/game_manager.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/fuel_tank.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr float kWheelStoppingImpact = 20;  ///< Metres a second lost in one step.
constexpr float kGreatestReactionTorque = 2000;

}  // namespace

void Drivetrain::OnCreate() {
    body_ = Owner().Get<RigidBody>();
    cardynamics_ = Owner().Get<CarDynamics>();
    axles_ = Owner().Get<Axles>();
    fuelTanks_ = Owner().GetAllInChildren<FuelTank>();
    // With blockWheels at its default of true the engine already runs, but GatherWheels answers 0
    // and DriveWheels is skipped until this event.
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.GameStarted.Subscribe(this, [this] { blockWheels = false; }); });
}

void Drivetrain::StartUp() {
    // Has to come first: the shift point, the clutch's limit and the idle throttle build on the
    // peaks and the friction found here.
    CalcValues(1, engineTorqueFromFile);
    if (shiftUpRPM == 0) shiftUpRPM = maxPowerRPM;
    if (shiftTime == 0) shiftTime = 0.5f;
    FindNeutral();
    SetTransmission(transmission);
    // Zero marks a limit that is not set. One that is already there survives another StartUp.
    if (clutch.maxTorque == 0) CalcClutchTorque();

    lastGearRatio = At(gearRatios, Count(gearRatios) - 1) * finalDriveRatio;
    RPMAtSpeedInLastGear = CalcRPMAtSpeedInLastGear(fuelConsumptionSpeed_);
    secondsToCover100Km_ = 100 / fuelConsumptionSpeed_ * 3600;
    CalcIdleThrottle();
    DisengageClutch();
    StartEngine();
    if (const Ref<Vehicle> vehicle = Owner().Get<Vehicle>()) {
        vehicle->VehicleCollision.SubscribeUnique(this, &Drivetrain::OnVehicleCollision);
    }
}

void Drivetrain::SetTransmission(Transmissions driven) {
    poweredWheels.clear();
    for (Axle* axle : axles_->All()) {
        // XWD leaves the marks alone while the others overwrite them, so going from FWD to XWD
        // still drives the front axle.
        if (driven != Transmissions::XWD) {
            const Axle* only = driven == Transmissions::FWD ? &axles_->frontAxle : &axles_->rearAxle;
            axle->powered = driven == Transmissions::AWD || axle == only;
        }
        for (const Ref<Wheel>& wheel : axle->wheels) {
            wheel->isPowered = axle->powered;
            // DriveWheels writes these for powered wheels only; an axle that is no longer driven
            // would keep its last values.
            wheel->lockingTorqueImpulse = wheel->drivetrainInertia = 0;
            if (axle->powered) poweredWheels.push_back(wheel);
        }
    }
    drivetrainFraction_ = poweredWheels.empty() ? 0 : 1 / static_cast<float>(poweredWheels.size());
}

bool Drivetrain::OnGround() const {
    return std::ranges::any_of(poweredWheels, [](const Ref<Wheel>& wheel) { return wheel->onGroundDown; });
}

void Drivetrain::OnPhysicsStep() {
    if (shifter) automatic = false;
    // Taken before the gearbox works, so a gear that goes in during this step changes the ratio in
    // the next.
    ratio = At(gearRatios, gear) * finalDriveRatio;
    UpdateIdleThrottle();
    currentPower = CalcEnginePower(rpm, true, 1);
    MeasureSpeed();
    WorkClutchAndGearbox();

    const float meanSpin = GatherWheels();
    // Keeps rolling wheels from turning a stalled engine through the clutch. The starter's torque
    // is still that of the step before.
    if (rpm < kStalledRPM && startTorque_ == 0) differentialSpeed = wheelImpulse_ = 0;
    clutchSpeed = differentialSpeed * ratio;
    BurnFuel();
    ProduceTorque();
    LimitEngineSpeed();
    Couple(meanSpin);
    if (!blockWheels) DriveWheels(meanSpin);
    RunRevLimiter();
}

void Drivetrain::MeasureSpeed() {
    const float lastVelo = std::exchange(velo, std::abs(Dot(body_->Velocity(), Owner().Forward())));
    // The exchange clears the mark whatever follows, so a collision counts for one step. Going
    // from 30 to 8 m/s stops the wheels' spin, from 30 to 12 does not.
    if (!std::exchange(crashed_, false) || std::abs(velo - lastVelo) <= kWheelStoppingImpact || velo == 0) return;
    for (const Ref<Wheel>& wheel : axles_->allWheels) {
        wheel->angularVelocity = wheel->wheelTireVelo = wheel->wheelRoadVelo = 0;
    }
}

/// Sums up what the powered wheels do to the drivetrain, and answers their mean spin.
float Drivetrain::GatherWheels() {
    wheelImpulse_ = wheelInertia_ = wheelTireVelo = 0;
    if (blockWheels) return 0;
    float meanSpin = 0;
    for (const Ref<Wheel>& wheel : poweredWheels) {
        wheelImpulse_ += wheel->wheelImpulse;
        wheelInertia_ += wheel->rotationalInertia;
        wheelTireVelo += wheel->wheelTireVelo * drivetrainFraction_;
        meanSpin += wheel->angularVelocity * drivetrainFraction_;
    }
    return meanSpin;
}

/// Advances the engine and the differential, with the clutch between them.
void Drivetrain::Couple(float meanSpin) {
    const float scale = powerMultiplier * externalMultiplier;
    const float engineSide = engineInertia * scale;
    const float wheelSide = drivetrainInertia * scale + wheelInertia_;
    if (ratio != 0 && clutch.GetClutchPosition() != 0) {
        // The wheel side is restated at the engine's shaft: with a ratio of 10, an inertia of 5
        // counts as 0.05 and an impulse of 5 as 0.5. Neutral would divide by zero here, hence the
        // test above.
        clutchDragImpulse_ = clutch.GetDragImpulse({engineAngularVelo, engineSide, netTorqueImpulse_},
                                                   {clutchSpeed, wheelSide / (ratio * ratio), wheelImpulse_ / ratio});
    } else {
        clutchDragImpulse_ = 0;
        differentialSpeed = meanSpin;
        if (autoClutch) DisengageClutch();
        body_->AddRelativeTorque(-engineOrientation *
                                 Clamp(netTorque, -kGreatestReactionTorque, kGreatestReactionTorque));
    }
    engineAngularVelo += (netTorqueImpulse_ - clutchDragImpulse_) / engineSide;
    differentialSpeed += (wheelImpulse_ + clutchDragImpulse_ * ratio) / wheelSide;
    // A NaN would pass into the wheels' spin and from there into every later step.
    if (std::isnan(differentialSpeed)) differentialSpeed = 0;
}

void Drivetrain::DriveWheels(float meanSpin) {
    // The wheel speed that matches maxRPM: 6000 rpm at a ratio of 16.2 gives about 38.8 radians a
    // second.
    const float fastestSpin = revLimiter && ratio != 0 ? maxRPM / (std::abs(ratio) * angularVelo2RPM) : kInfinity;
    const float inertia = drivetrainInertia * powerMultiplier * externalMultiplier;
    slipRatio = idealSlipRatio = 0;
    for (const Ref<Wheel>& wheel : poweredWheels) {
        wheel->angularVelocity = Min(wheel->angularVelocity, fastestSpin);
        wheel->lockingTorqueImpulse = (meanSpin - wheel->angularVelocity) * differentialLockCoefficient * Time::Delta();
        wheel->drivetrainInertia = drivetrainFraction_ * ratio * ratio * inertia * clutch.GetClutchPosition();
        // Moves all by the same amount, so differences between wheels remain: spins of 18 and 22
        // with a differential at 21 become 19 and 23.
        wheel->angularVelocity += differentialSpeed - meanSpin;
        slipRatio += wheel->slipRatio * drivetrainFraction_;
        idealSlipRatio += wheel->idealSlipRatio * drivetrainFraction_;
    }
}

REGISTER_ENUM(Transmissions, RWD, FWD, AWD, XWD);
REGISTER(Drivetrain, Component) {
    FIELDS(engineTorqueFromFile, torqueRPMValues, maxPower, maxPowerRPM, maxTorque, maxTorqueRPM, minRPM, maxRPM,
           canStall, revLimiter, revLimiterTime, engineInertia, drivetrainInertia, engineFrictionFactor,
           engineOrientation, powerMultiplier, externalMultiplier, transmission, gearRatios, finalDriveRatio,
           differentialLockCoefficient, shifter, automatic, autoReverse, shiftDownRPM, shiftUpRPM, shiftTime,
           clutchMaxTorque, autoClutch, engageRPM, disengageRPM, gear, blockWheels);
    type.Property("fuelConsumptionAtCostantSpeed", &Drivetrain::FuelConsumptionAtCostantSpeed,
                  &Drivetrain::SetFuelConsumptionAtCostantSpeed)
        .Property("fuelConsumptionSpeed", &Drivetrain::FuelConsumptionSpeed, &Drivetrain::SetFuelConsumptionSpeed)
        .Field("rpm", &Drivetrain::rpm, Use::None);
}

}  // namespace game
