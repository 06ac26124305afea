/*
 * Sets a bus stop's due time and works the door button while the bus is in its trigger box.
 * Becoming active writes the due time into `ComfortPoints`. Entering sets `playerInside`, and from
 * then on each stay callback compares the vehicle's speed with the two limits below. The button
 * and the due time are both reached through the `ComfortPoints` instance, so without it neither is
 * touched.
 */
#include "game/goals/route/bus_stop.h"

#include "game/goals/scores/comfort_points.h"
#include "game/input/driving/vehicle_commands.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

/// Below this speed the bus counts as standing, and the door button shows.
constexpr float kStandingSpeed = 0.2f;
/// Above it the bus has driven off.
constexpr float kDrivingOffSpeed = 2;

}  // namespace

void BusStop::OnCreate() {
    Waypoint::OnCreate();
    CamPos = Owner().FindChild("CamPos");
}

void BusStop::ElementParametersSaving() {
    Waypoint::ElementParametersSaving();
    SetParameter("time", timeToGetThere);
}

void BusStop::ElementParametersLoaded() {
    Waypoint::ElementParametersLoaded();
    timeToGetThere = Parameter<float>("time");
}

void BusStop::ResetTargeTime() {
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    // The due time is on the session's clock: at 40 seconds elapsed, with 5 to get there, the bus
    // is due at 45.
    if (comfort && session) comfort->NextBusStopTime = session->ElapsedTime() + timeToGetThere;
}

// Entering only arms `OnTriggerStay`. A visited stop is armed too, because leaving it with open
// doors still costs points.
void BusStop::OnTriggerEnter(Collider& other) {
    // A stop is visited by its scene, not by driving into it.
    if (IsVisited() || IsReachedBy(other)) playerInside = true;
}

void BusStop::OnTriggerStay(Collider&) {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (!playerInside || !vehicle || !comfort || !comfort->ChangeDoorButton) return;
    ChangeDoorCommand& doors = *comfort->ChangeDoorButton;
    if (!IsVisited() && !doors.DoorsOpened() && IsActiveWaypoint()) {
        // Decided again on each call, so the button goes away if the bus rolls on before its doors
        // open.
        doors.Owner().SetActive(vehicle->Velocity() < kStandingSpeed);
    } else if (doors.DoorsOpened() && vehicle->Velocity() > kDrivingOffSpeed) {
        // The doors are shut and `playerInside` is cleared along with the penalty. Otherwise each
        // further call at this speed would take another point.
        comfort->DecreasePoints(ComfortPointsType::Doors, 1);
        doorsOpened_ = false;
        doors.Owner().SetActive(false);
        doors.SetDoorsOpened(false);
        playerInside = false;
    }
}

REGISTER(BusStop, Waypoint) {
    FIELDS(timeToGetThere, busOutsideCameraPich, busOutsideCameraYaw, busOutsideCameraDistance, CamPos);
}

}  // namespace game
