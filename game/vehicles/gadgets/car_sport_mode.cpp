/*
 * Retunes a car in place by scaling values of its drivetrain, controller and axles, and undoes it
 * by scaling them back. OnCreate gathers the components, and each ChangeMode call then flips
 * between the two tunings. The flag `sportMode` tells which way to scale, so it must match what
 * the components currently hold.
 */
#include "game/vehicles/gadgets/car_sport_mode.h"

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/car_dynamics.h"
#include "game/vehicles/carkit/drivetrain.h"

namespace game {

void CarSportMode::OnCreate() {
    sportMode = false;
    _controller = Owner().Get<CarController>();
    _drivetrain = Owner().Get<Drivetrain>();
    _soundController = Owner().GetInChildren<SoundController>();
    _axles = Owner().Get<Axles>();
    _carDynamics = Owner().Get<CarDynamics>();
}

void CarSportMode::ChangeMode() {
    // Checked before anything is scaled, so a car that lacks a part is left wholly as it was, flag
    // included.
    if (!_controller || !_drivetrain || !_soundController || !_axles || !_carDynamics) {
        return Log::Warning("Missing some car component");
    }
    // With a factor of 0.5, a shift time of 0.2 becomes 0.1 on entering and is doubled to 0.2 on
    // leaving. Factors must not be 0, nor change while the sport mode is on.
    const auto apply = [this](float& value, float factor) { value *= sportMode ? 1 / factor : factor; };
    apply(_drivetrain->maxPower, maxPower);
    apply(_drivetrain->maxTorque, maxTorque);
    apply(_drivetrain->shiftTime, shiftTime);
    apply(_drivetrain->finalDriveRatio, finalDriveRatio);
    apply(_controller->steerReleaseTime, steerReleaseTime);
    apply(_controller->steerTime, steerTime);
    apply(_controller->veloSteerReleaseTime, veloSteerReleaseTime);
    apply(_controller->veloSteerTime, veloSteerTime);
    for (Axle* axle : {&_axles->frontAxle, &_axles->rearAxle}) {
        apply(axle->forwardGripFactor, forwardGripFactor);
        apply(axle->sidewaysGripFactor, sidewaysGripFactor);
        apply(axle->brakeFrictionTorque, brakeFrictionTorque);
        apply(axle->suspensionRate, suspensionRate);
        apply(axle->bumpRate, bumpRate);
        apply(axle->reboundRate, reboundRate);
    }
    // These follow the loop so that what they read from the axles is already scaled.
    _carDynamics->SetWheelsParams();
    _carDynamics->SetBrakes();
    // Flipped last, because `apply` reads it for each value above.
    sportMode = !sportMode;
}

REGISTER(CarSportMode, Component) {
    FIELDS(maxPower, maxTorque, shiftTime, finalDriveRatio, steerReleaseTime, steerTime, veloSteerReleaseTime,
           veloSteerTime, forwardGripFactor, sidewaysGripFactor, brakeFrictionTorque, suspensionRate, bumpRate,
           reboundRate)
        .Probe("sportMode", &CarSportMode::SportMode);
}

}  // namespace game
