// The part of `PlayerInput` that follows the level session and its vehicle.
#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/startup/routine_host.h"
#include "game/input/player_input.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr float kInputTimeout = 1.5f;  // Seconds of game time.
// Replaces a deviation of 0, with which both ends of the sensitivity range would be the same.
constexpr float kDefaultDeviation = 0.5f;

}  // namespace

PlayerInput::PlayerInput() {
    // The event covers a session that comes later, and the direct call below covers one that
    // already exists.
    GameManager::InstanceInit->Subscribe(this, &PlayerInput::Init);
    Init();
}

void PlayerInput::Init() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    // `Init` may run more than once for the same session, and a second subscription would handle
    // each load twice.
    session->LevelLoaded.SubscribeUnique(this, &PlayerInput::HandleLevelLoaded);
    session->VehicleLoaded.SubscribeUnique(this, &PlayerInput::HandleVehicleLoaded);
}

Ref<Vehicle> PlayerInput::CurrentVehicle() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->GetVehicle() : nullptr;
}

void PlayerInput::HandleLevelLoaded() {
    isEnabled_ = false;
    RoutineHost::HostRoutine(DisableInputAtStart());
}

Routine PlayerInput::DisableInputAtStart() {
    // Counts game time down frame by frame: at 0.02 seconds a frame, the 1.5 seconds last about 75
    // frames.
    for (float timer = kInputTimeout; timer > 0; timer -= Time::Delta()) co_await NextFrame();
    isEnabled_ = true;
}

void PlayerInput::HandleVehicleLoaded() {
    ApplySteeringSettings(VehicleSettingsManager::Instance().CurrentVehicleSettings().steeringSettings);
}

void PlayerInput::ApplySteeringSettings(VehicleSteeringSettings& settings) {
    if (settings.steerTimeDeviation == 0) settings.steerTimeDeviation = kDefaultDeviation;
    if (const Ref<Vehicle> vehicle = CurrentVehicle()) {
        const float deviation = settings.steerTimeDeviation;
        // A vehicle sensitivity of 0.8 with a deviation of 0.5 gives 0.4 to 1.2. For a boat the
        // ends are then swapped, so do not count on the minimum being the smaller one.
        minSteerSensitivity = vehicle->SteeringSensitivity() * (1 - deviation);
        maxSteerSensitivity = vehicle->SteeringSensitivity() * (1 + deviation);
        // A boat's sensitivity is a force where a car's is a time, so its brisk end is the other one.
        if (vehicle->Owner().Get("Boat")) std::swap(minSteerSensitivity, maxSteerSensitivity);
    }
    SetManualReverse(settings.manualReverse);
    // Raised last, so that listeners find the range and the reverse mode already set. It is raised
    // without a vehicle too, with the range left as it was.
    InputSettingsLoaded.Raise();
}

void PlayerInput::SetSteeringSensitivity(float sensitivity) {
    steeringSensitivity_ = sensitivity;
    if (const Ref<Vehicle> vehicle = CurrentVehicle()) vehicle->SetSteeringSensitivity(sensitivity);
}

bool PlayerInput::ManualReverse() const {
    const Ref<Vehicle> vehicle = CurrentVehicle();
    return vehicle && vehicle->ManualReverse();
}

void PlayerInput::SetManualReverse(bool manual) {
    const Ref<Vehicle> vehicle = CurrentVehicle();
    // Without a vehicle the choice is not kept anywhere and no event is raised.
    if (!vehicle) return;
    vehicle->SetManualReverse(manual);
    ManualReverseChanged.Raise();
}

}  // namespace game
