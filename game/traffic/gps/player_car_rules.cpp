#include "game/traffic/gps/player_car_rules.h"

#include "game/session/game_manager.h"
#include "game/traffic/crossing.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"

namespace game {

void GPSPlayerCar::OnCreate() { _layerIndex = Layers::Find(_layerName); }

void GPSPlayerCar::OnPhysicsStep() {
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<Vehicle> vehicle = Owner().Get<Vehicle>();
    if (!session || !vehicle) return;
    playerSpeed = std::abs(vehicle->Velocity() * session->unitToKm);
}

CrossroadSide GPSPlayerCar::GetSide(const Object& crossing, Vector3 direction) {
    const Vector3 right = crossing.Right();
    const Vector3 forward = crossing.Forward();
    const std::array<std::pair<CrossroadSide, float>, 4> sides{{{CrossroadSide::Right, Dot(direction, right)},
                                                                {CrossroadSide::Top, Dot(direction, forward)},
                                                                {CrossroadSide::Left, Dot(direction, -right)},
                                                                {CrossroadSide::Bottom, Dot(direction, -forward)}}};
    auto best = sides.front();
    for (const auto& side : sides) {
        if (side.second > best.second) best = side;
    }
    return best.first;
}

void GPSPlayerCar::OnTriggerEnter(Collider& other) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps || gps->isPlayerOnCrossroad || other.Owner().Layer() != _layerIndex) return;
    gps->isPlayerOnCrossroad = true;
    _enteredOnRed = -1;
    const Ref<TrafficManager> traffic = TrafficManager::Instance();
    if (!gps->ClosestPoint || !traffic) return;
    const int id = gps->ClosestPoint->groupId;
    if (id < 0 || id >= Count(traffic->trafficGroups)) return;
    const Ref<TrafficLineGroup> group = traffic->trafficGroups[id];
    if (!group || !group->crossing) return;
    enterSide = group->incomingSide;
    if (group->crossing->allwaysGreen) return;
    const LightState light = group->crossing->StateOf(static_cast<int>(enterSide));
    _enteredOnRed = light == LightState::Red || light == LightState::YellowAndRed ? 1 : 0;
}

void GPSPlayerCar::OnTriggerExit(Collider& other) {
    const Ref<TrafficGPS> gps = TrafficGPS::Instance();
    if (!gps || !gps->isPlayerOnCrossroad || other.Owner().Layer() != _layerIndex) return;
    gps->isPlayerOnCrossroad = false;
    if (!other.Owner().Get<TrafficCrossing>()) return;
    exitSide = GetSide(other.Owner(), Owner().Forward());
}

REGISTER(GPSPlayerCar, Component) { FIELDS(_layerName).Probe("enteredOnRed", &GPSPlayerCar::EnteredOnRed); }

}  // namespace game
