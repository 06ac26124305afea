/*
 * Keeps the comfort score and plays the scene at a bus stop. Loading a vehicle resets the score
 * and subscribes to its collisions; crashes are charged here, while other verdicts come in through
 * IncreasePoints and DecreasePoints. Both change the score, show a message and then clamp, and a
 * penalty that brings the score to the minimum fails a level in play. The stop scene is a routine
 * that changes the camera, hides the HUD, waits, and then either finishes the level or puts the
 * view back.
 */
#include "game/goals/scores/comfort_points.h"

#include <cmath>

#include "game/cameras/cabin/cabin_camera.h"
#include "game/cameras/camera_free_move.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/goals/route/bus_stop.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/input/driving/vehicle_commands.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/vehicles/car.h"

namespace game {
namespace {

constexpr float kMessageAnimationTime = 0.1f;
constexpr float kMessageDuration = 1;
constexpr float kStopSeconds = 5;        ///< Game seconds that the scene lingers at a stop.
constexpr float kCameraBackSeconds = 1;  ///< Before the HUD comes back.
constexpr float kCabinSideYaw = 90;

// Prefers the cabin camera that the free-move camera refers to and searches the scene only without
// one. The result may be null, which the stop scene checks for.
Ref<CabinCamera> Cabin() {
    const Ref<CameraFreeMove> freeMove = CameraFreeMove::Instance();
    return freeMove && freeMove->cabinCamera ? freeMove->cabinCamera : Find::First<CabinCamera>();
}

bool IsCabinView() { return CameraSettingsManager::Instance().CurrentCamType() == CameraType::Cabin; }

}  // namespace

Ref<ComfortPoints> ComfortPoints::Instance() { return SceneSingleton<ComfortPoints>(); }

void ComfortPoints::OnFirstFrame() {
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &ComfortPoints::HandleVehicleLoaded);
    });
    const Ref<Object> button = Find::Named("ChangeDoorButton");
    // Without the button ChangeDoorButton stays null, so each later use tests it first.
    if (!button) return;
    ChangeDoorButton = button->Get<ChangeDoorCommand>();
    if (ChangeDoorButton) button->SetActive(false);
}

void ComfortPoints::HandleVehicleLoaded() {
    currentPoints = startPoints;
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) {
        vehicle->VehicleCollision.SubscribeUnique(this, &ComfortPoints::HandleCrash);
    }
    if (ChangeDoorButton) {
        ChangeDoorButton->SetDoorsOpened(false);
        ChangeDoorButton->Owner().SetActive(false);
    }
    // A scene cut short by the new vehicle never reaches its own last steps, so the HUD is brought
    // back here.
    SetupHUDForCutscene(false);
    cutscene_.Stop();
    _lastCrashTime = 0;
    Seatbelts = SeatbeltBonusGranted = false;
    HeadLights = HeadLightsBonusGranted = false;
}

void ComfortPoints::HandleCrash(const Collision&) {
    const float now = GameManager::Instance()->ElapsedTime();
    // With the default of 2 seconds, a crash at 10.0 counts, one at 11.5 is ignored and one at
    // 12.0 counts again. Ignored crashes do not prolong the wait. As the last crash time starts at
    // 0, crashes before 2 seconds of elapsed time are free too.
    if (now < _lastCrashTime + nextPenalityTimeForCrash) return;
    _lastCrashTime = now;
    DecreasePoints(ComfortPointsType::Crash, 1);
}

void ComfortPoints::DecreasePoints(ComfortPointsType type, float multiplier) {
    const auto penalty = [&](const Points& points, std::string_view message) {
        // Penalties are stored as negative numbers and therefore added: 500 points and a penalty
        // of -40 leave 460. A positive setting would reward the fault.
        currentPoints += points.penalty * multiplier;
        ShowMessage(message, penalityStyle);
    };
    switch (type) {
        case ComfortPointsType::Doors: penalty(doorsPoints, "Doors not closed"); break;
        case ComfortPointsType::Crossroad: penalty(crossroadPoints, "Red lights"); break;
        case ComfortPointsType::Speed: penalty(speedPoints, "Driving too fast"); break;
        case ComfortPointsType::Sign: penalty(signPoints, "Missed road sign"); break;
        case ComfortPointsType::Braking:
            // Leaves the whole method, so neither the score nor the state of the level is touched.
            if (!trackBraking) return;
            currentPoints += brakingPoints * multiplier;
            ShowMessage("Too rapid braking", penalityStyle);
            break;
        case ComfortPointsType::Crash:
            currentPoints += crashPoints;
            ShowMessage("Crash", penalityStyle);
            break;
        case ComfortPointsType::Waypoint:
            ShowMessage("Late", penalityStyle);
            // Whole points only, rounded towards zero: 3.75 seconds late at -10 per second is
            // -37.5 and costs 37.
            currentPoints += std::trunc(waypointPoints.penalty * multiplier);
            break;
        case ComfortPointsType::Seatbelt:
            penalty(seatbeltPoints, "Seatbelt");
            SeatbeltBonusGranted = true;
            break;
        case ComfortPointsType::Blinkers: penalty(blinkersPoints, "Blinkers"); break;
        case ComfortPointsType::DoubleLine:
            currentPoints += doubleLinePoints * multiplier;
            ShowMessage("Double line", penalityStyle);
            break;
        case ComfortPointsType::HeadLights:
            penalty(headLightsPoints, "Headlights");
            HeadLightsBonusGranted = true;
            break;
        case ComfortPointsType::Wipers:
            penalty(wipersPoints, "Wipers");
            WipersBonusGranted = true;
            break;
    }
    // Clamping comes before the test for a lost level: 20 points less 40 become 0, not -20, and
    // the level is lost at the default minimum.
    currentPoints = std::max(minPoints, currentPoints);
    // Only a level in play can be lost: a penalty during the end animation must not replay it, nor undo a win.
    const Ref<GameManager> session = GameManager::Instance();
    if (currentPoints <= minPoints && session && session->IsGameStarted()) {
        session->PlayEndGameAnimation(GameResult::Failed);
    }
}

void ComfortPoints::IncreasePoints(ComfortPointsType type, float multiplier) {
    const auto bonus = [&](const Points& points, std::string_view message) {
        currentPoints += points.bonus * multiplier;
        ShowMessage(message, bonusStyle);
    };
    switch (type) {
        case ComfortPointsType::Doors: bonus(doorsPoints, "Closed doors"); break;
        case ComfortPointsType::Crossroad: bonus(crossroadPoints, "Green lights"); break;
        case ComfortPointsType::Speed: bonus(speedPoints, "Good speed"); break;
        case ComfortPointsType::Sign: bonus(signPoints, "Road sign"); break;
        case ComfortPointsType::Waypoint: bonus(waypointPoints, "On time"); break;
        case ComfortPointsType::Seatbelt:
            bonus(seatbeltPoints, "Seatbelt");
            SeatbeltBonusGranted = true;
            break;
        case ComfortPointsType::Blinkers: bonus(blinkersPoints, "Blinkers"); break;
        case ComfortPointsType::HeadLights:
            bonus(headLightsPoints, "Headlights");
            HeadLightsBonusGranted = true;
            break;
        case ComfortPointsType::Wipers:
            bonus(wipersPoints, "Wipers");
            WipersBonusGranted = true;
            break;
        // These kinds have no bonus: asking for one adds nothing and shows no message.
        case ComfortPointsType::Braking:
        case ComfortPointsType::Crash:
        case ComfortPointsType::DoubleLine: break;
    }
    // Only the upper limit matters after a bonus: 980 plus 40 stops at 1000 by default, and the
    // surplus is lost.
    currentPoints = std::min(maxPoints, currentPoints);
}

void ComfortPoints::ShowMessage(std::string_view text, const MessageStyle& style) const {
    if (const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance()) {
        messages->DisplayMessage(text, style, kMessageAnimationTime, kMessageDuration);
    }
}

void ComfortPoints::SetWipers(bool on) {
    // The state is kept even if the player's vehicle is not a Car, so Wipers() still answers with
    // the last setting.
    wipers_ = on;
    if (const Ref<Car> car = GameManager::PlayerVehicle().As<Car>()) car->SetWipers(on);
}

void ComfortPoints::SetupHUDForCutscene(bool isCutscene) {
    for (const Ref<Object>& hud : objectsToDisableOnCutScene) {
        // Entries of the list may be null and are passed over.
        if (hud) hud->SetActive(!isCutscene);
    }
}

// The handle is kept so that loading another vehicle can stop a scene that is still running.
void ComfortPoints::StartBussStopCutscene() { cutscene_ = StartRoutine(BusStopCutscene()); }

Routine ComfortPoints::BusStopCutscene() {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    const Ref<CabinCamera> cabin = Cabin();
    // Decided once, before the waits, so that the end of the scene undoes the same camera change
    // it made, even if the player switches view in between.
    const bool inCabin = IsCabinView() && cabin;
    if (inCabin) {
        cabin->angleY = kCabinSideYaw;
    } else {
        cameras.SetCameraForBusStop();
    }
    WaypointManager& route = *WaypointManager::Instance();
    // Held across the waits, so the stop that is activated here is also the one whose time is
    // reset later, even if the route moves on. It is null when the active waypoint is not a bus
    // stop, and both steps are then left out.
    const Ref<BusStop> stop = route.ActiveWaypoint().As<BusStop>();
    if (stop) stop->ActivateNextBusStop();
    SetupHUDForCutscene(true);
    co_await Seconds(kStopSeconds);

    // Tested after the pause, so the last stop gets its full five seconds too. The early return
    // leaves the HUD hidden and the camera where it is while the end animation plays.
    if (route.VisitedAll()) {
        GameManager& session = *GameManager::Instance();
        session.PlayEndGameAnimation(GameResult::Finished);
        if (const Ref<Vehicle> vehicle = session.GetVehicle()) vehicle->StopEngine();
        co_return;
    }
    if (inCabin) {
        cabin->angleY = 0;
    } else {
        cameras.ForceCameraPosition(cameras.lastOutsideCameraSettings);
    }
    // Gives the camera a second before the HUD returns, so a scene that does not end the level
    // keeps the HUD hidden for 5 + 1 = 6 game seconds.
    co_await Seconds(kCameraBackSeconds);
    SetupHUDForCutscene(false);
    if (stop) stop->ResetTargeTime();
    // The button was hidden when the vehicle loaded; it is shown here whether or not the waypoint
    // was a bus stop.
    if (ChangeDoorButton) ChangeDoorButton->Owner().SetActive(true);
}

REGISTER(ComfortPoints::Points) { FIELDS(bonus, penalty); }
REGISTER_ENUM(ComfortPointsType, Doors, Crossroad, Speed, Sign, Braking, Crash, Waypoint, Seatbelt, Blinkers,
              DoubleLine, HeadLights, Wipers);
REGISTER(ComfortPoints, Component) {
    FIELDS(startPoints, minPoints, maxPoints, doorsPoints, crossroadPoints, speedPoints, signPoints, waypointPoints,
           blinkersPoints, seatbeltPoints, headLightsPoints, wipersPoints, crashPoints, doubleLinePoints, brakingPoints,
           trackBraking, nextPenalityTimeForCrash, nextPenalityTimeForSpeed, nextRewardTimeForSpeed, allowedSpeedExced,
           allowedTimeForExceededSpeed, defaultSpeedLimit, nextPenalityTimeForSeatbelt, nextPenalityTimeForHeadlights,
           nextPenalityTimeForWipers, nextPenalityTimeForDoubleLine, safeBrakingSpeed, nextPenalityTimeForBrake,
           brakeTimeAllowed, contantCurveTimeCalculate, objectsToDisableOnCutScene);
    type.Probe("currentPoints", &ComfortPoints::CurrentPoints);
}

}  // namespace game
