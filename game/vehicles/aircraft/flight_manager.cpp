/*
 * Holds what the airplane, the controls and the finish check of a flight level share, and runs the
 * timed sequences around them. Session, waypoint and crash events come in; the manager answers by
 * saving respawn points, moving the throttle lever through an event, and calling the
 * FlightSimulator that has put itself in flightSim. After a crash that play goes on from, it
 * waits, puts the airplane back, shows the go message and then releases it. The finish monitor
 * puts itself in finishMonitor and ends the level once its flag is raised.
 */
#include "game/vehicles/aircraft/flight_manager.h"

#include "game/goals/route/waypoint_manager.h"
#include "game/rewind/crash_handling.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/vehicles/aircraft/flight_simulator.h"
#include "platform/render/camera.h"

namespace game {
namespace {

constexpr float kRespawnDelay = 2;  // Seconds after the crash.
constexpr float kGoRaise = 15;
constexpr std::string_view kNorthNeedle = "FlightGauges/GaugePlace/Compass/North",
                           kWaypointArrow = "FlightGauges/GaugePlace/Compass/Waypoint",
                           kSpeedNeedle = "FlightGauges/GaugePlace/Speed/Needle";

}  // namespace

float FlightManager::airplane_speedRelativeToMax() const { return flightSim ? flightSim->SpeedRelativeToMax() : 0; }

// The field is set before the event goes out, so a handler that reads it sees the new value.
// OnInvertInputAction raises the same event without storing anything.
void FlightManager::SetInvertInputMode(bool invert) {
    isInputModeInvert = invert;
    InvertInput.Raise(invert);
}

void FlightManager::SetAccelerometerDefault(Vector3 value) {
    RemotePrefsAgent::SetFloat(accelDef_x, value.x);
    RemotePrefsAgent::SetFloat(accelDef_y, value.y);
    RemotePrefsAgent::SetFloat(accelDef_z, value.z);
    accelerometerDefault_ = value;
}

// Called from the first frame of both this manager and the airplane, so it does not matter which
// runs first: a gauge that is already set is kept.
void FlightManager::FindGauges() {
    if (!arrow_north) arrow_north = Find::Named(kNorthNeedle);
    if (!arrow_compass_rot_bone) arrow_compass_rot_bone = Find::Named(kWaypointArrow);
    if (!arrow_speedMeter) arrow_speedMeter = Find::Named(kSpeedNeedle);
}

void FlightManager::OnFirstFrame() {
    FindGauges();
    // The largest float serves as a default that no real reading has, which tells a missing entry
    // from a stored 0. Checking x is enough, because SetAccelerometerDefault writes the three
    // together.
    const float never = std::numeric_limits<float>::max();
    if (RemotePrefsAgent::GetFloat(accelDef_x, never) == never) {
        SetAccelerometerDefault(accelerometerDefault_);
    } else {
        accelerometerDefault_ = {RemotePrefsAgent::GetFloat(accelDef_x), RemotePrefsAgent::GetFloat(accelDef_y),
                                 RemotePrefsAgent::GetFloat(accelDef_z)};
    }
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &FlightManager::HandleLevelLoaded);
    }
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance()) {
        waypoints->WaypointVisited.Subscribe(this, &FlightManager::HandleWaypointVisited);
    }
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) {
        crashes->ShouldGameEnd.Subscribe(this, &FlightManager::HandleShouldGameEnd);
    }
}

// The sources are looked up again because, when a level is torn down, they may be gone before this
// component.
void FlightManager::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
    if (const Ref<WaypointManager> waypoints = WaypointManager::Instance())
        waypoints->WaypointVisited.UnsubscribeAll(this);
    if (const Ref<CrashHandling> crashes = CrashHandling::Instance()) crashes->ShouldGameEnd.UnsubscribeAll(this);
}

void FlightManager::SaveAirplaneData(const AirplaneData& data) {
    // The old point has to be moved aside before it is overwritten, or both would hold the new
    // one.
    savedAirplaneData_before_ = savedAirplaneData_;
    savedAirplaneData_ = data;
    savedTimeSinceLvlLoaded = Time::SinceSceneLoad();
}

void FlightManager::HandleLevelLoaded() {
    numberOfVisitedWaypoints = 0;
    runOutOfFuel = false;
    // The airplane decides levelStartInAir from its height on its first frame. An airborne level
    // is started by LevelInAirCor; on land the game waits for the player's throttle, which the
    // simulator watches.
    if (flightSim && flightSim->levelStartInAir) {
        StartLevelInAir();
    } else {
        StartLevelOnLand();
    }
}

void FlightManager::HandleWaypointVisited(Waypoint&, bool) {
    ++numberOfVisitedWaypoints;
    const Ref<WaypointManager> waypoints = WaypointManager::Instance();
    // Visiting the last waypoint saves nothing, so a crash on the way to the landing place leads
    // back to the point saved before it.
    if (waypoints && !waypoints->VisitedAll() && flightSim) SaveAirplaneData(flightSim->GetAirplaneData());
}

// A cancelled crash changes nothing. Other results record where the airplane came down, but
// ContinueGame alone leads on to a respawn.
void FlightManager::HandleShouldGameEnd(CrashHandlingResult result) {
    if (result == CrashHandlingResult::CrashHandlingCanceled || !flightSim) return;
    PlaneExplosion(flightSim->Owner().Position());
    flightSim->respRot = flightSim->Owner().Rotation();
    flightSim->respPos = flightSim->Owner().Position();
    if (result != CrashHandlingResult::ContinueGame) return;
    flightSim->isRespawing = true;
    // The manager is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while the captures of this temporary lambda would be gone after the first wait.
    // The check after the wait covers a level left in the meantime.
    StartRoutine([](Ref<FlightManager> self) -> Routine {
        co_await Seconds(kRespawnDelay);
        if (self) self->AnotherGo_airplane();
    }(*this));
}

void FlightManager::AnotherGo_airplane() {
    if (!flightSim) return;
    // The saved point is passed by reference, and the simulator may raise its height, so the
    // stored copy changes with it.
    flightSim->AnotherGo_airplane(savedAirplaneData_);
    StartRoutine(RespawnAction());
}

// Making the airplane visible also unfreezes it, and isRespawing then holds it in place until
// GoAfterRespawn. With the delay after the crash, control returns 2 + 1 + 1 = 4 seconds after it.
Routine FlightManager::RespawnAction() {
    if (flightSim) flightSim->ManageAirplaneVisual(true);
    co_await Seconds(1);
    ShowGo();
    co_await Seconds(1);
    if (flightSim) flightSim->GoAfterRespawn();
    runOutOfFuel = false;
}

Routine FlightManager::LevelInAirCor() {
    co_await Seconds(1);
    ShowGo();
    co_await Seconds(1);
    // The lever is moved to full before the session starts, so the airplane does not begin its
    // flight with the throttle closed.
    SetThrottleValEvent.Raise(1, true);
    if (const Ref<GameManager> session = GameManager::Instance()) session->StartGame();
}

void FlightManager::PlaneExplosion(Vector3) { StartRoutine(Explosion()); }

Routine FlightManager::Explosion() { co_await Seconds(explosionParticleAnimationTime); }

void FlightManager::FinishLevelWithSuccess() {
    if (finishMonitor) finishMonitor->endGame = true;
}

void FlightManager::ShowGo() {
    const Ref<MessageDisplayManager> messages = MessageDisplayManager::Instance();
    if (!messages) return;
    messages->DisplayMessage("GO!", MessageStyle::Default(), messages->DefaultPosition() + Vector3(0, kGoRaise, 0),
                             0.1f, 1);
}

void FlightFinishMonitor::OnCreate() {
    GameFinishMonitor::OnCreate();
    // This is how the airplane reaches the monitor; until it has run, FinishLevelWithSuccess has
    // nothing to flag.
    if (const Ref<FlightManager> flight = FlightManager::Instance()) flight->finishMonitor = *this;
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->GameRestart.Subscribe(this, &FlightFinishMonitor::HandleGameRestart);
    }
}

void FlightFinishMonitor::OnDestroy() {
    GameFinishMonitor::OnDestroy();
    if (const Ref<GameManager> session = GameManager::Instance()) session->GameRestart.UnsubscribeAll(this);
}

// flightSim and finishMonitor are not among the fields, because those components enter themselves
// at run time.
REGISTER(FlightManager, Component) {
    FIELDS(flightSimulatorType, explosionParticleAnimationTime, landingPlaceMarker, wheelsLayer, landingAreaLayer,
           CarCamera, arrow_north, arrow_compass_rot_bone, arrow_speedMeter);
    type.Probe("visitedWaypoints", &FlightManager::VisitedWaypoints);
}

REGISTER(FlightFinishMonitor, GameFinishMonitor) {}

}  // namespace game
