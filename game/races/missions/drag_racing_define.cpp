/*
 * Launches a drag race and keeps the throttle down afterwards. A loaded vehicle sets off the
 * launch, which takes hold of the car's parts, puts the gearbox under manual control, holds the
 * car and starts the countdown routine. The countdown releases the car and hands over to a second
 * routine that keeps writing full throttle. Both routines can still be running when a vehicle
 * loads again, so a new launch stops them before it counts again.
 */
#include "game/races/missions/drag_racing_define.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/input/driving/touch_screen_car_controller.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/races/hud/check_point_counter.h"
#include "game/session/game_manager.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/vehicle.h"

namespace game {

namespace {

constexpr Color kCountdownColor{1, 1, 1, 1};
constexpr float kDigitSeconds = 0.7f;
constexpr int kLaunchGear = 2;

}  // namespace

void DragRacingDefine::OnCreate() {
    MissionDefine::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &DragRacingDefine::LaunchSequence);
        // A vehicle that loaded before this subscription raises no further event, so its launch is
        // started here.
        if (session.GetVehicle()) LaunchSequence();
    });
}

void DragRacingDefine::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
    MissionDefine::OnDestroy();
}

void DragRacingDefine::gearUp() {
    if (vehicleDrivetrain) vehicleDrivetrain->Shift(vehicleDrivetrain->gear + 1);
}

void DragRacingDefine::gearDown() {
    if (vehicleDrivetrain) vehicleDrivetrain->Shift(vehicleDrivetrain->gear - 1);
}

void DragRacingDefine::gearReset() {
    if (!vehicleDrivetrain) return;
    vehicleDrivetrain->Shift(vehicleDrivetrain->first);
    Log::Error("set first gear");
}

void DragRacingDefine::setPlayerThrottleInput(float power) {
    if (carController) carController->throttleInput = power;
}

int DragRacingDefine::CalculatePlace() {
    SetSteeringType(kWaitingControls);
    return 1;
}

void DragRacingDefine::SetSteeringType(int type) {
    if (const Ref<SteeringOptionsManager> steering = SteeringOptionsManager::Instance())
        steering->SetSteeringType(type);
}

void DragRacingDefine::LaunchSequence() {
    // The throttle loop is a routine of its own, which stopping the countdown does not end. Left
    // running, it would write 1 at the end of the next frame and undo the zero set below.
    StopRoutine(kFullThrottleRoutine);
    SetSteeringType(kWaitingControls);
    if (!checkpointCounterInstance) checkpointCounterInstance = CheckPointCounter::Instance();
    // With no vehicle yet, the references stay as they were and the countdown waits for one; the
    // load event then runs this method again.
    if (const Ref<Vehicle> sessionVehicle = GameManager::PlayerVehicle()) {
        vehicle = sessionVehicle;
        vehicleDrivetrain = vehicle->Owner().Get<Drivetrain>();
        carController = vehicle->Owner().Get<TouchScreenCarController>();
        if (carController) carController->inputTargetGear = carController->targetForwardValue;
        if (vehicleDrivetrain) {
            // With both automatic modes off, the car stays in launch gear 2 until the player
            // shifts; the first gearUp asks for gear 3.
            vehicleDrivetrain->automatic = false;
            vehicleDrivetrain->autoReverse = false;
            vehicleDrivetrain->gear = kLaunchGear;
        }
    }
    vehicleCanDrive(false);
    setPlayerThrottleInput(0);
    StartCounting();
}

void DragRacingDefine::StartCounting() {
    // A count left running from an earlier launch would let the car go at its own "GO!", in the middle of this count.
    StopCounting();
    countdown_ = StartRoutine(Countdown());
}

void DragRacingDefine::StopCounting() { countdown_.Stop(); }

void DragRacingDefine::vehicleCanDrive(bool canDrive) {
    if (vehicle) vehicle->SetCanDrive(canDrive);
}

void DragRacingDefine::checkpointSetString(std::string_view text, std::optional<float> time) {
    if (checkpointCounterInstance) checkpointCounterInstance->SetMessage(kCountdownColor, text, time);
}

// Counted in real seconds, so the time scale does not stretch it. From the camera change, the
// digits come after 1, 2 and 3 seconds and "GO!" after 4. A digit is given 0.7 of its second,
// which leaves a gap of 0.3 before the next.
Routine DragRacingDefine::Countdown() {
    while (!GameManager::PlayerVehicle()) co_await EndOfFrame();
    CameraSettingsManager::Instance().SetCameraPosition(RelativeCameraPosition::Right);
    co_await RealSeconds(1);
    static constexpr std::array<std::string_view, 3> kDigits{"3", "2", "1"};
    for (const std::string_view digit : kDigits) {
        checkpointSetString(digit, kDigitSeconds);
        co_await RealSeconds(1);
    }
    SetSteeringType(kRacingControls);
    // Set here because the loop started below waits for the end of a frame before its first write;
    // the car is released with the throttle already down.
    setPlayerThrottleInput(1);
    StartRoutine(FullThrottle(), kFullThrottleRoutine);
    checkpointSetString("GO!", 1.0f);
    vehicleCanDrive(true);
}

Routine DragRacingDefine::FullThrottle() {
    // Has no exit of its own: LaunchSequence stops it by name. Writing at the end of the frame
    // replaces what was set during it.
    while (true) {
        co_await EndOfFrame();
        setPlayerThrottleInput(1);
    }
}

REGISTER(DragRacingDefine, MissionDefineBase) {
    FIELDS(vehicle, vehicleDrivetrain, carController, checkpointCounterInstance);
}

}  // namespace game
