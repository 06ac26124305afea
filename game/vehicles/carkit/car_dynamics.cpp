/*
 * Prepares a car from the tuning on its axles, then measures it in every physics step. Creation
 * finds the components and chooses the driver; the first frame hands the centre of mass, wheel
 * settings, brake torques and tyre data on and then announces that the setup is finished. Each
 * step reads compression and load from the wheels, writes the anti-roll forces back to them, and
 * derives the weight distribution and the drift factor. The wheels are thus the state that setup
 * and measurement share.
 */
#include "game/vehicles/carkit/car_dynamics.h"

#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/kit_drivers.h"
#include "game/vehicles/carkit/skidmarks.h"

namespace game {
namespace {

constexpr float kTunedStep = 0.02f;  ///< The physics step that the kit's constants are made for.
constexpr int kIdealSlipTableSize = 20;

// Averages one field, chosen by member pointer, over the wheels. No wheels give 0 rather than a
// division by zero, but no entry may be null.
template <class Value>
float Mean(const std::vector<Ref<Wheel>>& wheels, Value Wheel::*value) {
    float sum = 0;
    for (const Ref<Wheel>& wheel : wheels) sum += (*wheel).*value;
    return wheels.empty() ? 0 : sum / static_cast<float>(wheels.size());
}

void CopySettings(const Axle& axle, Wheel& wheel) {
    wheel.forwardGripFactor = axle.forwardGripFactor;
    wheel.sidewaysGripFactor = axle.sidewaysGripFactor;
    wheel.suspensionTravel = axle.suspensionTravel;
    wheel.suspensionRate = axle.suspensionRate;
    wheel.bumpRate = axle.bumpRate;
    wheel.reboundRate = axle.reboundRate;
    wheel.fastBumpFactor = axle.fastBumpFactor;
    wheel.fastReboundFactor = axle.fastReboundFactor;
    wheel.pressure = axle.tiresPressure;
    wheel.optimalPressure = axle.optimalTiresPressure;
    wheel.axleWheelsLength = Count(axle.wheels);
    // The right wheel mirrors the left: an axle camber of 2 becomes 2 on the left and -2 on the
    // right. Any wheel that is not the axle's `rightWheel` counts as left.
    const float side = axle.rightWheel == &wheel ? -1 : 1;
    wheel.camber = side * axle.camber;
    wheel.deltaCamber = side * axle.deltaCamber;
}

// The forces are equal and opposite, so the bar moves load across the axle without adding any.
// Compressions of 0.6 left and 0.4 right at a rate of 1000 give 200 and -200. An axle that lacks
// either wheel is skipped.
void ApplyAntiRollBar(const Axle& axle) {
    if (!axle.leftWheel || !axle.rightWheel) return;
    const float force = (axle.leftWheel->compression - axle.rightWheel->compression) * axle.antiRollBarRate;
    axle.leftWheel->antiRollBarForce = force;
    axle.rightWheel->antiRollBarForce = -force;
}

/// Switches one of the kit's own drivers on, adding it when the car has none, or off.
template <class Driver>
void SwitchDriver(CarDynamics& car, bool on) {
    // Only switching on may add a driver; switching off looks for one and leaves the car as it is
    // when there is none.
    const Ref<Driver> driver = on ? Ref<Driver>(car.Owner().GetOrAdd<Driver>()) : car.Owner().Get<Driver>();
    if (!driver) return;
    driver->SetEnabled(on);
    if (on) {
        car.carController = driver;
    } else {
        // A disabled driver would otherwise keep the last throttle it commanded.
        driver->throttle = 0;
    }
}

}  // namespace

void CarDynamics::OnCreate() {
    body_ = Owner().Get<RigidBody>();
    axles_ = Owner().Get<Axles>();
    drivetrain_ = Owner().Get<Drivetrain>();
    // Taken before `SetCenterOfMass` changes the body, since `deltaCenterOfMass` is measured from
    // it.
    originalCenterOfMass = body_->CenterOfMass();
    SetController(EnumName(controller));
    CalcTimeStepScalars();
}

void CarDynamics::OnFirstFrame() {
    if (!skidmarks) skidmarks = Find::First<Skidmarks>();
    // Multiplies the present tensor, so it may run only once: a second run with a factor of 1.2
    // would give 1.44.
    body_->SetInertiaTensor(body_->InertiaTensor() * inertiaFactor);
    for (Axle* axle : axles_->All()) axle->oldCamber = axle->camber;
    SetCenterOfMass(std::nullopt);
    SetWheelsParams();
    SetBrakes();
    SetTiresType();
    // Raised last, so that listeners find the wheels with their settings, brake torques and tyres.
    CarFinishedSetup->Raise();
}

// An unknown name changes nothing. Otherwise all three kit drivers are switched, at most one of
// them on, and that one becomes `carController`.
void CarDynamics::SetController(std::string_view name) {
    const std::optional<Controller> kind = TryParseEnum<Controller>(name);
    if (!kind) return;
    controller = *kind;
    SwitchDriver<AxisCarController>(*this, controller == Controller::axis);
    SwitchDriver<MouseCarController>(*this, controller == Controller::mouse);
    SwitchDriver<MobileCarController>(*this, controller == Controller::mobile);
    if (controller == Controller::mouse) carController->smoothInput = false;
    if (controller != Controller::external) return;

    if (drivetrain_) drivetrain_->throttle = 0;
    const std::vector<Ref<CarController>> drivers = Owner().GetAll<CarController>();
    // The kit's own drivers are off by now, so this finds another enabled driver on the car. With
    // none, `carController` becomes null.
    const auto enabled = std::ranges::find_if(drivers, [](const auto& driver) { return driver->IsEnabled(); });
    carController = enabled != drivers.end() ? *enabled : nullptr;
}

// Without a position, the centre stays where the `centerOfMass` object is; if there is no such
// object, one is created at the body's present centre. The resting position is recorded only here,
// so moving the object later shifts the body's centre but not the load ratio that
// `CalcDriftFactor` expects at rest.
void CarDynamics::SetCenterOfMass(std::optional<Vector3> position) {
    if (!centerOfMass) {
        centerOfMass = Object::Create("COG", Owner());
        centerOfMass->SetLocalPosition(body_->CenterOfMass());
    }
    if (position) centerOfMass->SetLocalPosition(*position);
    restingCenterOfMass_ = centerOfMass->LocalPosition();
    body_->SetCenterOfMass(restingCenterOfMass_);
    deltaCenterOfMass = originalCenterOfMass - restingCenterOfMass_;
}

void CarDynamics::SetWheelsParams() {
    const std::vector<Axle*> all = axles_->All();
    for (const Axle* axle : all) {
        for (const Ref<Wheel>& wheel : axle->wheels) {
            CopySettings(*axle, *wheel);
            // The rear axle steers against the others: a lock of 5 degrees is stored as -5 on its
            // wheels.
            wheel->maxSteeringAngle = axle == &axles_->rearAxle ? -axle->maxSteeringAngle : axle->maxSteeringAngle;
            wheel->axlesNumber = Count(all);
            // Comes last, when the wheel has all its settings from the axle.
            wheel->InitWheel();
        }
    }
}

void CarDynamics::SetBrakes() {
    // Clamped first, because a balance above 1 would give the rear axle a negative share and so a
    // negative torque.
    frontRearBrakeBalance = Clamp01(frontRearBrakeBalance);
    frontRearHandBrakeBalance = Clamp01(frontRearHandBrakeBalance);
    // An axle with half of the braking or more gets its whole torque.
    const auto set = [](const Axle& axle, float brakeShare, float handbrakeShare) {
        for (const Ref<Wheel>& wheel : axle.wheels) {
            // A front balance of 0.6 gives the front its whole torque, as 1.2 is cut to 1, and the
            // rear 0.8 of its own.
            wheel->brakeFrictionTorque = axle.brakeFrictionTorque * Min(2 * brakeShare, 1.0f);
            wheel->handbrakeFrictionTorque = axle.handbrakeFrictionTorque * Min(2 * handbrakeShare, 1.0f);
        }
    };
    set(axles_->frontAxle, frontRearBrakeBalance, frontRearHandBrakeBalance);
    set(axles_->rearAxle, 1 - frontRearBrakeBalance, 1 - frontRearHandBrakeBalance);
    for (const Axle& axle : axles_->otherAxles) set(axle, 1, 1);
}

void CarDynamics::SetTiresType() {
    const auto fit = [](const Axle& axle) {
        bool tiresFound = true;
        // Every wheel is loaded even after a failure. They all ask for the axle's one kind of
        // tyre, so the last answer stands for all; an axle without wheels counts as found.
        for (const Ref<Wheel>& wheel : axle.wheels) tiresFound = LoadTiresData(*wheel, axle.tires);
        return tiresFound;
    };
    for (const auto& [axle, end] : {std::pair(&axles_->frontAxle, "front"), std::pair(&axles_->rearAxle, "rear")}) {
        if (fit(*axle)) continue;
        Log::Warning("KalderCar: Tires \"{}\" not found. Using standard tires data on {} axle ({})",
                     EnumName(axle->tires), end, Owner().Name());
    }
    for (const Axle& axle : axles_->otherAxles) {
        if (fit(axle)) continue;
        Log::Warning("KalderCar: Tires  {} not found. Using standard tires data on other axle ({})",
                     EnumName(axle.tires), Owner().Name());
    }
}

// When the kind has no parameters, the wheel keeps the coefficients it has, and its ideal slip is
// still calculated from that state. The answer only tells the caller whether to warn.
bool CarDynamics::LoadTiresData(Wheel& wheel, Tires kind) {
    const TireParameters* parameters = TireParameters::Of(kind);
    if (parameters) {
        std::ranges::copy(parameters->a, wheel.a.begin());
        std::ranges::copy(parameters->b, wheel.b.begin());
        std::ranges::copy(parameters->c, wheel.c.begin());
    }
    wheel.CalculateIdealSlipRatioIdealSlipAngle(kIdealSlipTableSize);
    return parameters != nullptr;
}

void CarDynamics::OnPhysicsStep() {
    // Applied in every step, so that moving the `centerOfMass` object while driving takes effect.
    body_->SetCenterOfMass(centerOfMass->LocalPosition());
    CalcTimeStepScalars();
    // A trailer has no drivetrain to ask.
    velo = drivetrain_ ? drivetrain_->velo : std::abs(Dot(body_->Velocity(), Owner().Forward()));
    ApplyAntiRollBar(axles_->frontAxle);
    ApplyAntiRollBar(axles_->rearAxle);
    for (const Axle& axle : axles_->otherAxles) ApplyAntiRollBar(axle);
    // Has to run before `CalcDriftFactor`, which divides the loads measured here.
    MeasureLoads();
    CalcDriftFactor();
    if (enableForceFeedback) CalcForceFeedback();
}

// Relates the present physics step to the tuned one: a step of 0.01 s gives 2 and an inverse of
// 0.5. Recalculated each step, so a changed step length is followed.
void CarDynamics::CalcTimeStepScalars() {
    fixedTimeStepScalar = kTunedStep / Time::FixedStep();
    invFixedTimeStepScalar = 1 / fixedTimeStepScalar;
}

void CarDynamics::MeasureLoads() {
    normalForceF = Mean(axles_->frontAxle.wheels, &Wheel::normalForce);
    normalForceR = Mean(axles_->rearAxle.wheels, &Wheel::normalForce);
    // Loads of 3100 in front and 2150 behind give 0.59. With no load on either axle, as in a jump,
    // the last value stays.
    if (const float both = normalForceF + normalForceR; both != 0) {
        frontRearWeightRepartition = RoundTo(normalForceF / both, 2);
    }
}

// The factor falls as the load moves away from where the centre of mass puts it at rest.
void CarDynamics::CalcDriftFactor() {
    const float ahead = restingCenterOfMass_.z;
    if (normalForceR != 0) measuredLoadRatio_ = normalForceF / normalForceR;
    // A centre 0.2 ahead gives 1.2 / 0.8 = 1.5. At exactly 1 the divisor would be 0, so the former
    // ratio is kept.
    if (ahead != 1) restingLoadRatio_ = (1 + ahead) / (1 - ahead);
    const float expected = LerpUnclamped(restingLoadRatio_, 1, 0.25f);
    // The resting ratio of 1.5 is first drawn a quarter of the way to 1, to 1.375. A measured
    // ratio of 2.2 is 0.825 away from that and gives 0.55; a measured 1.5 gives 1.25, which is cut
    // to 1.
    factor = Clamp(expected - std::abs(expected - measuredLoadRatio_), 0.25f, 1.0f);
}

void CarDynamics::CalcForceFeedback() {
    // A copy, so that dropping the wheels that do not steer leaves `allWheels` whole. If none
    // steers, the feedback is 0.
    std::vector<Ref<Wheel>> steered = axles_->allWheels;
    std::erase_if(steered, [](const Ref<Wheel>& wheel) { return wheel->maxSteeringAngle == 0; });
    forceFeedback = Mean(steered, &Wheel::Mz);
}

float CarDynamics::SlipVelo() const { return Mean(axles_->allWheels, &Wheel::slipVelo); }

bool CarDynamics::AllWheelsOnGround() const { return axles_->NumberOfWheelsOnGround() == axles_->NumberOfAllWheels(); }

float CarDynamics::GetCentrifugalAccel() const { return Mean(axles_->allWheels, &Wheel::Fy) / body_->Mass(); }

float CarDynamics::RoundTo(float value, int digits) {
    // With 2 digits the scale is 100, so 0.5905 becomes 59.05, then 59, then 0.59.
    const float scale = std::pow(10.0f, static_cast<float>(digits));
    return Round(value * scale) / scale;
}

REGISTER_ENUM(SurfaceType, track, grass, sand, offroad, oil);
REGISTER(MyPhysicMaterial) {
    FIELDS(physicMaterial, grip, rollingFriction, staticFriction, isSkidSmoke, isSkidMark, isDirty, surfaceType);
}
REGISTER_ENUM(CarDynamics::Controller, axis, mouse, mobile, external);
// `frontRearWeightRepartition` is a registered field, yet `MeasureLoads` overwrites it as soon as
// the wheels carry load.
REGISTER(CarDynamics, Component) {
    FIELDS(controller, centerOfMass, inertiaFactor, frontRearWeightRepartition, frontRearBrakeBalance,
           frontRearHandBrakeBalance, transitionDamperVelo, dampAbsRoadVelo, airDensity, enableForceFeedback,
           physicMaterials, skidmarks);
}

}  // namespace game
