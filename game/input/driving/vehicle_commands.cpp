/*
 * Connects the HUD's buttons to the player's vehicle. Most commands fetch the current car at each
 * press and do nothing if there is none, while the seatbelt and wiper commands keep the car from
 * the last vehicle load. The door command scores comfort points, and the camera command moves its
 * target for as long as its button is held.
 */
#include "game/input/driving/vehicle_commands.h"

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/startup/application_initialization.h"
#include "game/goals/scores/comfort_points.h"
#include "game/input/player_input.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/session/game_manager.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/effects/lights.h"
#include "game/vehicles/gadgets/car_sport_mode.h"
#include "platform/services/device.h"

namespace game {
namespace {

constexpr float kTargetStep = 0.05f;  // Metres a frame.

// Empty when there is no vehicle or it is not a `Car`, so each caller has to test it.
Ref<Car> PlayerCar() { return PlayerInput::CurrentVehicle().As<Car>(); }

}  // namespace

void ChangeGearCommand::HandlePressed(Button&) {
    if (const Ref<Car> car = PlayerCar()) car->GetDrivetrain()->Shift(car->GetDrivetrain()->gear + (increase ? 1 : -1));
}

void GearshiftButtonCommand::SetValue(bool on) { PlayerInput::Instance().SetManualReverse(on); }

void CarHornCommand::HandlePressed(Button&) {
    const Ref<Car> car = PlayerCar();
    const Ref<SoundController> sound = car ? car->Owner().Get<SoundController>() : nullptr;
    if (sound && sound->CarHornSource()) sound->CarHornSource()->Play();
}

void BlinkersCommand::HandlePressed(Button&) {
    const Ref<Car> car = PlayerCar();
    if (!car) return;
    // Each side toggles itself and switches the other off. With the right one on, a press of the
    // left button turns left on and right off; a second press turns both off.
    car->LeftBlinkers = left && !car->LeftBlinkers;
    car->RightBlinkers = !left && !car->RightBlinkers;
}

void ChangeDoorCommand::HandlePressed(Button&) {
    // Flipped before scoring, because `ScoreDoors` reads the new state. Without `ComfortPoints`
    // the press only flips the state and hides the button.
    doorsOpened_ = !doorsOpened_;
    if (const Ref<ComfortPoints> comfort = ComfortPoints::Instance()) ScoreDoors(*comfort);
    Owner().SetActive(false);
}

void ChangeDoorCommand::ScoreDoors(ComfortPoints& comfort) const {
    // Closing the doors earns one point and ends here; the timing and the cutscene belong to
    // opening them.
    if (!doorsOpened_) return comfort.IncreasePoints(ComfortPointsType::Doors, 1);
    // Opening them is the arrival: on time, or so many seconds late.
    const float timeLeft = comfort.NextBusStopTime - GameManager::Instance()->ElapsedTime();
    // For a stop due at 60, opening at 64 costs 4 points. Opening at exactly 60 leaves 0 and still
    // earns the point.
    if (timeLeft < 0) {
        comfort.DecreasePoints(ComfortPointsType::Waypoint, -timeLeft);
    } else {
        comfort.IncreasePoints(ComfortPointsType::Waypoint, 1);
    }
    comfort.StartBussStopCutscene();
}

void SeatbeltCommand::OnCreate() {
    ButtonCommand::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        // Renewed with each vehicle load, so that the command does not keep the car of an earlier
        // one.
        session.VehicleLoaded.Subscribe(this, [this] { car = GameManager::PlayerVehicle().As<Car>(); });
    });
}

void SeatbeltCommand::HandlePressed(Button&) {
    // Covers a press before any load event has reached this command.
    if (!car) car = PlayerCar();
    // The belts only go on here. A press with them fastened returns before the points, so one car
    // cannot score twice in a row.
    if (!car || car->Seatbelts) return;
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (comfort && !comfort->SeatbeltBonusGranted) comfort->IncreasePoints(ComfortPointsType::Seatbelt, 1);
    car->Seatbelts = true;
}

void WipersCommand::OnCreate() {
    ButtonCommand::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, [this] { car = GameManager::PlayerVehicle().As<Car>(); });
    });
}

void WipersCommand::HandlePressed(Button&) {
    if (!car) car = PlayerCar();
    if (!car) return;
    car->SetWipers(!car->Wipers());
    // Half a turn at each press, so two presses bring the button back to where it was.
    Owner().SetLocalRotation(Owner().LocalRotation() * Quaternion::Euler(0, 0, 180));
}

void SportCommand::HandlePressed(Button&) {
    const Ref<Car> car = GameManager::PlayerVehicle().As<Car>();
    // Vehicles without a `CarSportMode` ignore the press.
    if (const Ref<CarSportMode> sport = car ? car->Owner().Get<CarSportMode>() : Ref<CarSportMode>())
        sport->ChangeMode();
}

void ToggleSirenCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        // A restart switches the button off, so that the siren's switch does not carry over into
        // the new attempt.
        session.GameRestart.Subscribe(this, &ToggleSirenCommand::HandleGameRestart);
    });
}

void ToggleSirenCommand::HandleButtonStateChange(bool state, SwitchButton&) {
    const Ref<Siren> siren = Siren::Instance();
    if (!siren) return;
    if (state) {
        siren->Play();
    } else {
        siren->Stop();
    }
}

void ToggleSirenCommand::HandleGameRestart() {
    if (button) button->SetState(false);
}

void SpeedControlCommand::HandlePressed(Button&) {
    // Only switches the control on; a further press changes nothing.
    if (const Ref<Car> car = PlayerCar()) car->GetCarController()->SpeedControl = true;
}

void MoveCameraTargetCommand::OnCreate() {
    if (!button) button = Owner().Get<Button>();
    // The routine has no end of its own. Both the release and the cancel must stop it, or the
    // target would go on moving after the finger has left.
    button->ButtonDown.Subscribe(this, [this] { StartRoutine(MoveRoutine()); });
    button->ButtonUp.Subscribe(this, [this] { StopAllRoutines(); });
    button->ButtonCancel.Subscribe(this, [this] { StopAllRoutines(); });
    // Once the application is initialized, the button shows only when the device is online and the
    // remote parameter allows it. Before that, its active state is left as it was.
    if (ApplicationInitialization::IsInitialized()) {
        button->Owner().SetActive(Device::IsOnline() && QuorixUtil::GetRemoteParamBool("CAN_DISABLE_GUI"));
    }
}

Routine MoveCameraTargetCommand::MoveRoutine() {
    while (true) {
        Step();
        co_await NextFrame();
    }
}

void MoveCameraTargetCommand::Step() const {
    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    if (!vehicle) return;
    Object& target = *CameraSettingsManager::Instance().CarCamera()->target;
    // The button without an axis is the reset: it puts the target back on the vehicle, in world
    // coordinates, while the others move it in local ones.
    if (ButtonAxis == CameraDirectionAxis::none) return target.SetPosition(vehicle->Owner().Position());

    // Relies on the axes standing in the order x, y, z, first plus and then minus. `Minus_Y_Axis`
    // gives index 4, and 4 % 3 is 1, which is y; as it is not below `Minus_X_Axis`, the step is
    // negative.
    const int index = static_cast<int>(ButtonAxis) - static_cast<int>(CameraDirectionAxis::Plus_X_Axis);
    Vector3 position = target.LocalPosition();
    position[index % 3] += ButtonAxis < CameraDirectionAxis::Minus_X_Axis ? kTargetStep : -kTargetStep;
    target.SetLocalPosition(position);
}

REGISTER(ChangeGearCommand, ButtonCommand) { FIELDS(increase); }
REGISTER(GearshiftButtonCommand, PrefSwitchButtonCommand) {}
REGISTER(CarHornCommand, ButtonCommand) {}
REGISTER(BlinkersCommand, ButtonCommand) { FIELDS(left); }
REGISTER(SpeedControlCommand, ButtonCommand) {}
REGISTER(SeatbeltCommand, ButtonCommand) {}
REGISTER(WipersCommand, ButtonCommand) {}
REGISTER(ToggleSirenCommand, SwitchButtonCommand) {}
REGISTER(SportCommand, ButtonCommand) {}
REGISTER(ChangeDoorCommand, ButtonCommand) { type.Probe("doorsOpened", &ChangeDoorCommand::DoorsOpened); }

REGISTER_ENUM(MoveCameraTargetCommand::CameraDirectionAxis, none, Plus_X_Axis, Plus_Y_Axis, Plus_Z_Axis, Minus_X_Axis,
              Minus_Y_Axis, Minus_Z_Axis);
REGISTER(MoveCameraTargetCommand, Component) { FIELDS(button, ButtonAxis); }

}  // namespace game
