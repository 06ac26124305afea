/*
 * Ties the general vehicle to the car kit's parts on the same object, which the getters fetch
 * through cached references. Several overrides pass a change on both to `Vehicle` and to the part
 * concerned, so that the two stay in step. While play runs, `VehicleStuck` looks at the car frame
 * by frame and reports one that can't get away under throttle.
 */
#include "game/vehicles/car.h"

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/input/player_input.h"
#include "game/rewind/game_state_recorder.h"
#include "game/vehicles/carkit/axles.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "platform/animation/animation_machine.h"

namespace game {
namespace {

constexpr float kStuckThrottle = 0.9f;
constexpr float kStuckSeconds = 3;
constexpr int kWheelsToDrive = 4;

}  // namespace

Ref<CarController> Car::GetCarController() const { return Cached(carController_, Owner()); }

Ref<Drivetrain> Car::GetDrivetrain() const { return Cached(drivetrain_, Owner()); }

Ref<Axles> Car::GetAxles() const { return Cached(axles_, Owner()); }

Ref<SoundController> Car::GetSoundController() const { return Cached(soundController_, Owner()); }

void Car::StopEngine() {
    Vehicle::StopEngine();
    if (const Ref<SoundController> sound = GetSoundController()) sound->Finish();
}

void Car::SetWipers(bool on) {
    wipers_ = on;
    for (const Ref<AnimationMachine>& wipers : {insideWipers, outsideWipers}) {
        // Either reference may be empty, and the flag in `wipers_` holds even for a car with no
        // wiper animation.
        if (wipers) wipers->SetBool("IsOn", on);
    }
}

void Car::SetCanDrive(bool canDrive) {
    GetCarController()->canDrive = canDrive;
    Vehicle::SetCanDrive(canDrive);
}

bool Car::ManualReverse() const { return GetDrivetrain()->autoReverse; }

void Car::SetManualReverse(bool manualReverse) { GetDrivetrain()->autoReverse = !manualReverse; }

float Car::SteeringSensitivity() const {
    const Ref<CarController> controller = GetCarController();
    // Without a controller the value that `Vehicle` keeps is answered.
    return controller ? controller->steerTime : Vehicle::SteeringSensitivity();
}

void Car::SetSteeringSensitivity(float sensitivity) {
    Vehicle::SetSteeringSensitivity(sensitivity);
    if (const Ref<CarController> controller = GetCarController()) controller->steerTime = sensitivity;
}

void Car::OnVehicleCollision(const Collision& collision) {
    GetCarController()->SpeedControl = false;
    Vehicle::OnVehicleCollision(collision);
}

// Slowness or a lifted wheel is enough: a car on three wheels counts as blocked at any speed. A
// rewinding car never does.
bool Car::IsBlocked() const {
    return !IsRewinding() && (Velocity() < kStuckSpeed || GetAxles()->NumberOfWheelsOnGround() < kWheelsToDrive);
}

Routine Car::VehicleStuck() {
    co_await WaitForPlay();
    float stuckTime = 0;
    while (IsPlayRunning()) {
        if (IsBlocked())
            stuckTime = PlayerInput::Instance().Throttle() > kStuckThrottle ? stuckTime + Time::Delta() : 0;
        // At throttle 0.95 a blocked car is reported after three seconds, and again after three
        // more, as the count restarts.
        if (stuckTime >= kStuckSeconds) {
            stuckTime = 0;
            ReportStuck("[CAR STUCK]");
        }
        // Hands control back until the next frame; without it the loop would never let the game go
        // on.
        co_await NextFrame();
    }
}

REGISTER(Car, Vehicle) {
    FIELDS(insideWipers, outsideWipers, LeftBlinkers, RightBlinkers, Seatbelts, FrontLights);
    type.Property("Wipers", &Car::Wipers, &Car::SetWipers, Use::None);
}

}  // namespace game
