/*
 * Picks the destination that the GPS leads to, in three ways: from a tap on the map, when a level
 * has loaded, and when the level's waypoints have been visited. Each way ends in
 * TrafficGPS::SetTargetPoint, which takes both a road point and the exact place. The two level
 * elements subscribe to session and route events and take those subscriptions back in OnDestroy.
 */
#include "game/traffic/gps/gps_targets.h"

#include "game/goals/route/waypoint_manager.h"
#include "game/session/game_manager.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/ui/touch/observer_touch.h"

namespace game {

void GPSMapGetTarget::HandleColliderTouchDown(ObserverTouch& touch) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps) return;
    // The owner's own z replaces that of the touch, so the point lies at the map's depth before it
    // is turned into map units.
    const Vector3 local =
        Owner().InverseTransformPoint({touch.worldPosition.x, touch.worldPosition.y, Owner().Position().z});
    // With multipler at 0.5, a local point (10, -20) becomes the world place (20, 0, -40).
    const Vector3 world = WorldPositionOf({local.x, local.y});
    // Passing false leaves out the lane width check, so a tap beside a road still finds it. If no
    // road is near, the null point clears the current target.
    gps->SetTargetPoint(gps->FindClosestTrafficPoints(world, false), world);
}

void SetTargetOnVehicleLoaded::OnCreate() {
    LevelElement::OnCreate();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &SetTargetOnVehicleLoaded::HandleLevelLoaded);
    }
}

void SetTargetOnVehicleLoaded::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
    LevelElement::OnDestroy();
}

void SetTargetOnVehicleLoaded::HandleLevelLoaded() {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps) return;
    const Vector3 place = Owner().Position();
    gps->SetTargetPoint(gps->FindClosestTrafficPoints(place, false), place);
}

void SetTargetOnWaypointsFinish::OnCreate() {
    LevelElement::OnCreate();
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->LevelLoaded.Subscribe(this, &SetTargetOnWaypointsFinish::HandleLevelLoaded);
    }
}

void SetTargetOnWaypointsFinish::OnFirstFrame() {
    // The end of the level's route is what calls it.
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) {
        route->WaypointVisited.Subscribe(this, &SetTargetOnWaypointsFinish::HandleWaypointVisited);
    }
}

void SetTargetOnWaypointsFinish::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->LevelLoaded.UnsubscribeAll(this);
    if (const Ref<WaypointManager> route = WaypointManager::Instance()) route->WaypointVisited.UnsubscribeAll(this);
    LevelElement::OnDestroy();
}

void SetTargetOnWaypointsFinish::HandleLevelLoaded() {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    // The first road point found is kept over later loads; a search that found none is tried again
    // at the next load.
    if (!gps || _targetTrafficPoint) return;
    _targetTrafficPoint = gps->FindClosestTrafficPoints(Owner().Position(), false);
}

void SetTargetOnWaypointsFinish::HandleWaypointVisited() {
    if (const Ref<WaypointManager> route = WaypointManager::Instance(); route && route->VisitedAll()) {
        OnWaypointsFinish();
    }
}

void SetTargetOnWaypointsFinish::OnWaypointsFinish() {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    // A null point passed on from here would clear the route that is being shown.
    if (!gps || !_targetTrafficPoint) return;
    gps->SetTargetPoint(_targetTrafficPoint, Owner().Position());
}

REGISTER(GPSMapGetTarget, TouchSurface) { FIELDS(multipler); }
REGISTER(SetTargetOnVehicleLoaded, LevelElement) {}
REGISTER(SetTargetOnWaypointsFinish, LevelElement) {}

}  // namespace game
