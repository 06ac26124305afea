/*
 * Ends a level at a trigger box once the route is done. Waypoint visits and level loading decide
 * whether the cloned look is shown; the trigger callback separately latches the flag that
 * `CanEndGame` reads. `EndGame` then takes over the controls and holds the brake. `Disarm` undoes
 * flag, look and brake together, on finish, restart and destruction.
 */
#include "game/goals/finish/enter_zone_finish.h"

#include "game/foundation/utils/util.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/input/player_input.h"
#include "game/races/missions/checkpoint_races.h"
#include "game/session/game_manager.h"
#include "game/session/triggers/vehicle_action_trigger.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace game {
namespace {

/// The zone shows when no more than this many waypoints are left.
constexpr int kWaypointsBeforeShowing = 2;

Bounds MeasureLook(const Object& look) {
    if (look.GetInChildren<MeshRenderer>()) return Util::CalculateObjectBounds(look);
    return Util::CalculateObjectBounds(look.GetAllInChildren<ParticleSystem>());
}

}  // namespace

void EnterZoneFinish::OnCreate() {
    GameFinishMonitor::OnCreate();
    if (zoneVisuals) zoneVisualsInstance_ = zoneVisuals->Clone();
    WaypointManager::Instance()->WaypointVisited.Subscribe(this, &EnterZoneFinish::HandleWaypointVisited);
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, [this] { ShowZone(WaypointManager::Instance()->VisitedAll()); });
        session.GameFinished.Subscribe(this, &EnterZoneFinish::Disarm);
        session.GameRestart.Subscribe(this, &EnterZoneFinish::Disarm);
    });
}

void EnterZoneFinish::OnFirstFrame() {
    if (!zoneVisualsInstance_) return;
    Object& look = *zoneVisualsInstance_;
    const Bounds bounds = MeasureLook(look);
    visualsSize = bounds.Size();
    visualAnchorOffset = look.Position() - bounds.center;
    const Vector3 zone = Owner().Get<BoxCollider>()->Size() * Owner().LocalScale();
    // Stretches the footprint only: a box 12 wide over a look 4 wide gives an x scale of 3. Height
    // keeps its scale, so the measured y below still holds.
    look.SetLocalScale({zone.x / visualsSize.x, look.LocalScale().y, zone.z / visualsSize.z});
    const float drop = visualsSize.y * 0.5f - WaypointVisual::kGroundClearance;
    look.SetPose(Owner().Position() - visualAnchorOffset + Vector3::Down() * drop, Owner().LocalRotation());
}

void EnterZoneFinish::OnDestroy() {
    GameFinishMonitor::OnDestroy();
    Disarm();
    if (zoneVisualsInstance_) zoneVisualsInstance_->Destroy();
}

void EnterZoneFinish::OnTriggerEnter(Collider& other) {
    // Judged at the moment of entry: crossing the box early leaves no trace, and visiting the last
    // waypoint while inside does not count afterwards.
    if (IsVehicleCollider(other) && WaypointManager::Instance()->VisitedAll()) wasVisited_ = true;
}

void EnterZoneFinish::HandleWaypointVisited() {
    const WaypointManager& route = *WaypointManager::Instance();
    // A circuit passes its finish on every lap, so the zone does not come up as the last waypoints near.
    if (CircuitDefine::Instance()) return;
    // With 5 waypoints the zone comes up once the active index reaches 3.
    if (route.ActiveWaypointIndex() >= route.Count() - kWaypointsBeforeShowing) ShowZone(true);
}

void EnterZoneFinish::EndGame() {
    GameFinishMonitor::EndGame();
    isBraking_ = true;
    PlayerInput::Instance().SetUseRemote(true);
    PlayerInput::Instance().SetBrakes(1);
}

void EnterZoneFinish::Disarm() {
    wasVisited_ = false;
    ShowZone(false);
    // `Disarm` also runs when this finish has not braked. The exchange releases the controls once
    // per `EndGame`, and leaves remote input set by other code alone.
    if (!std::exchange(isBraking_, false)) return;
    PlayerInput::Instance().SetUseRemote(false);
    PlayerInput::Instance().SetBrakes(0);
}

void EnterZoneFinish::ShowZone(bool shown) {
    if (zoneVisualsInstance_) zoneVisualsInstance_->SetActive(shown);
}

REGISTER(EnterZoneFinish, GameFinishMonitor) { FIELDS(zoneVisuals); }

}  // namespace game
