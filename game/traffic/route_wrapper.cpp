/*
 * Walks a car point by point along a lane and over to the next, and keeps the lanes' car counts
 * and the car's place at crossings in step with it. InitRoute sets the lane and point, and
 * GetNextPoint moves on from there. At a lane's end it needs nextCrossroadDirection, which
 * GetNextCrossroadDirection fills from the route or from the lanes' loads. HasGreenLight settles
 * stop signs and the crossing, and records in lastCrossing whom to tell when the car leaves or is
 * disabled.
 */
#include "game/traffic/route_wrapper.h"

#include "game/traffic/crossing.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"

namespace game {

void RouteWrapperBase::OnCreate() { car = Owner().Get<TrafficCarBehaviour>(); }

void RouteWrapperBase::RemoveFromCrossroad(const Ref<TrafficCrossing>& crossing) {
    // A call for a crossing other than the last one asked, or for a car that is not on it, changes
    // nothing. As lastCrossing is cleared at the end, a repeated call is harmless too.
    if (!lastCrossing || lastCrossing != crossing || !car || !car->OnCrossroad) return;
    nextCrossroadDirection = -1;
    car->CarTurnDirection = Direction::None;
    crossing->RemoveCarFromCrossRoad(*car);
    lastCrossing = nullptr;
}

void RouteWrapperTraffic_v2::InitRoute(const std::shared_ptr<SpawnPoint>& spawnPoint,
                                       const std::shared_ptr<TrafficRoute>& trafficRoute) {
    // Both are stored even when the checks below give up: HasNextGroup reads the route, and
    // NoticeRoadEnd passes on the pair.
    StartingTrafficRoute = trafficRoute;
    StartingSpawnPoint = spawnPoint;
    if (!trafficRoute || trafficRoute->groups.empty() || !spawnPoint) return;
    const Ref<TrafficLineGroup>& first = trafficRoute->groups[0];
    if (!first || !spawnPoint->FitsLane(Count(first->points))) return;
    InitRoute(first->points[spawnPoint->PointId], first);
}

void RouteWrapperTraffic_v2::InitRoute(const std::shared_ptr<TrafficPointData>& pointData,
                                       Ref<TrafficLineGroup> group) {
    if (!pointData) return;
    currentPointID_ = pointData->pointId;
    // The old lane is left before the new one is counted, so that placing a car again, even on the
    // same lane, does not count it twice.
    LeaveCurrentGroup();
    // Without a lane from the caller, the point's groupId is used as an index into the manager's
    // lanes. If it is out of range the wrapper stands on no lane: GetCurrentPoint gives null and
    // HasNextPoint is false.
    if (!group) {
        const Ref<TrafficManager> manager = TrafficManager::Instance();
        if (manager && pointData->groupId >= 0 && pointData->groupId < Count(manager->trafficGroups)) {
            group = manager->trafficGroups[pointData->groupId];
        }
    }
    currentGroup = group;
    currentGroupObject = group ? Ref<Object>(group->Owner()) : nullptr;
    if (group) {
        ++group->ObjectsOnGroup;
        countedGroup_ = group;
    }
}

void RouteWrapperTraffic_v2::LeaveCurrentGroup() {
    if (countedGroup_) countedGroup_->Leave();
    countedGroup_ = nullptr;
}

std::shared_ptr<TrafficPointData> RouteWrapperTraffic_v2::GetCurrentPoint() {
    if (!currentGroup || currentPointID_ < 0 || currentPointID_ >= Count(currentGroup->points)) return nullptr;
    return currentGroup->points[currentPointID_];
}

bool RouteWrapperTraffic_v2::HasNextPoint() {
    // With 5 points and index 4 this asks 4 + 1 < 5, which is false: the car already has the last
    // point.
    return currentGroup && currentPointID_ + 1 < Count(currentGroup->points);
}

const std::vector<GroupConnection>* RouteWrapperTraffic_v2::GetNextGroups() {
    // Points at the lane's own list rather than a copy, and is null when there is no lane, so
    // callers must test it.
    return currentGroup ? &currentGroup->NextGroups() : nullptr;
}

Ref<TrafficLineGroup> RouteWrapperTraffic_v2::GetNextGroup() {
    // Only looks ahead and moves nothing; the answer is null until a direction has been chosen.
    if (!currentGroup || nextCrossroadDirection < 0) return nullptr;
    const auto& connections = currentGroup->NextGroups();
    return nextCrossroadDirection < Count(connections) ? connections[nextCrossroadDirection].group : nullptr;
}

bool RouteWrapperTraffic_v2::HasNextGroup() {
    if (!StartingTrafficRoute) {
        Log::Error("WTF _startingTrafficRoute is null");
        return false;
    }
    // A predefined route must itself go on: with 3 lanes and currentGroupOnPath at 2, 3 >= 3 ends
    // it. A null or disabled next lane ends it as well. Either kind of route also needs a
    // connection out of the current lane, tested last.
    if (StartingTrafficRoute->RouteType == RouteType::Predefined) {
        const auto& groups = StartingTrafficRoute->groups;
        if (currentGroupOnPath + 1 >= Count(groups)) return false;
        if (!groups[currentGroupOnPath + 1] || groups[currentGroupOnPath + 1]->Disabled) return false;
    }
    return currentGroup && !currentGroup->NextGroups().empty();
}

std::shared_ptr<TrafficPointData> RouteWrapperTraffic_v2::GetNextPoint() {
    // The index is raised before it is read, so each successful call moves the wrapper on; use
    // GetCurrentPoint to look without moving.
    if (HasNextPoint()) return currentGroup->points[++currentPointID_];
    // Every refusal from here on returns before any state has changed, so the caller can ask again
    // once a direction is set.
    if (!HasNextGroup() || nextCrossroadDirection < 0) return nullptr;
    const auto& connections = currentGroup->NextGroups();
    if (nextCrossroadDirection >= Count(connections)) return nullptr;
    const GroupConnection connection = connections[nextCrossroadDirection];
    if (!connection.group || connection.group->points.empty()) return nullptr;

    // Both must be read before currentGroup is replaced: the curve point is relative to the lane
    // being left, and the crossing between the two lanes is held by that lane.
    const Vector3 groupPosition = currentGroup->Owner().Position();
    const Ref<TrafficCrossing> crossing = currentGroup->crossing;
    LeaveCurrentGroup();
    currentGroup = connection.group;
    currentGroupObject = currentGroup->Owner();
    ++currentGroup->ObjectsOnGroup;
    countedGroup_ = currentGroup;
    currentPointID_ = 0;
    // The direction was an index into the old lane's connections and means nothing in the new
    // one's. At -1, HasGreenLight will have it chosen again.
    nextCrossroadDirection = -1;
    // Keeps step with the route's list, where GetNextCrossroadDirection and HasNextGroup look up
    // the lane after this one.
    ++currentGroupOnPath;
    if (car) car->CheckForSign = true;

    const std::shared_ptr<TrafficPointData>& first = currentGroup->points[0];
    first->newGroup = true;
    first->crossing = crossing;
    if (connection.transitionType == TransitionType::Line) return first;
    // A curved join is driven as a quadratic curve through its first control point. The new point carries the lane
    // and the join's length, so that the car keeps this lane's speed limit through the turn.
    auto curved =
        std::make_shared<TrafficPointData>(first->position, first->rotation, connection.curvePoint + groupPosition);
    curved->cachedGlobalPosition = first->cachedGlobalPosition;
    curved->cachedGlobalRotation = first->cachedGlobalRotation;
    curved->newGroup = true;
    curved->crossing = crossing;
    curved->groupId = first->groupId;
    curved->pointId = first->pointId;
    curved->transitionLength = connection.transitionLength;
    return curved;
}

bool RouteWrapperTraffic_v2::HasGreenLight() {
    if (!car || !currentGroup) return false;
    if (nextCrossroadDirection == -1) {
        if (const auto* connections = GetNextGroups()) car->GetCrossRoadDirection(*connections);
    }
    if (currentGroup->stopSign) {
        // The first call at a sign clears CheckForSign, starts the wait and refuses. Later calls
        // refuse until SignTime reaches signStopTime. GetNextPoint sets CheckForSign again on
        // entering a lane, which gives one stop per lane.
        if (car->CheckForSign) {
            car->CheckForSign = false;
            car->Sign = true;
            car->SignTime = 0;
            return false;
        }
        if (car->Sign && car->SignTime < TrafficCarBehaviour::signStopTime) return false;
    }
    const Ref<TrafficCrossing> crossing = currentGroup->crossing;
    if (!crossing) return true;
    // The car is taken off the earlier crossing before lastCrossing is overwritten, since
    // afterwards this wrapper no longer knows which crossing that was.
    if (lastCrossing && lastCrossing != crossing) lastCrossing->RemoveCarFromCrossRoad(*car);
    lastCrossing = crossing;
    return crossing->IsCrossroadFree(currentGroup, *car);
}

int RouteWrapperTraffic_v2::GetNextCrossroadDirection(const std::vector<GroupConnection>& connections) {
    if (StartingTrafficRoute && StartingTrafficRoute->RouteType == RouteType::Predefined) {
        const auto& groups = StartingTrafficRoute->groups;
        if (currentGroupOnPath + 1 < Count(groups)) {
            for (int i = 0; i < Count(connections); ++i) {
                // If no connection leads to the route's next lane, nextCrossroadDirection keeps
                // its earlier value, which is -1 for a car that had not decided.
                if (connections[i].group == groups[currentGroupOnPath + 1]) {
                    nextCrossroadDirection = i;
                    break;
                }
            }
        }
        return nextCrossroadDirection;
    }
    // Also a ceiling: a lane with more than 10 cars is never taken, and one with exactly 10 only
    // by the draw. Loads of 4, 2 and 2 take the first, then the second, and the third replaces
    // that if the draw gives 0. If nothing qualifies, the direction stays as it was.
    int bound = 10;
    for (int i = 0; i < Count(connections); ++i) {
        if (!connections[i].group) continue;
        const int load = connections[i].group->ObjectsOnGroup;
        if (load < bound || (load == bound && Random::Range(0, 2) == 0)) {
            nextCrossroadDirection = i;
            bound = load;
        }
    }
    return nextCrossroadDirection;
}

Direction RouteWrapperTraffic_v2::GetCrossroadDirection(CrossroadSide nextSide) {
    const int s = currentGroup ? static_cast<int>(currentGroup->incomingSide) : 0;
    const int next = static_cast<int>(nextSide);
    // Sides are compared around a circle of four. For an incoming side of 3, side 1 is straight
    // on, 0 is right and 2 is left; side 3 itself matches none and is logged. Without a lane the
    // incoming side counts as 0.
    if (next == (s + 2) % 4) return Direction::Straight;
    if (next == (s + 1) % 4) return Direction::Right;
    if (next == (s + 3) % 4) return Direction::Left;
    Log::Error("Undefined direction");
    return Direction::None;
}

void RouteWrapperTraffic_v2::SetTriggeredStartEvent() {
    if (const Ref<TrafficManager> manager = TrafficManager::Instance()) {
        manager->GroupTriggered.SubscribeUnique(this, &RouteWrapperTraffic_v2::OnGroupTriggered);
    }
}

void RouteWrapperTraffic_v2::OnGroupTriggered(int id) {
    const Ref<TrafficManager> manager = TrafficManager::Instance();
    if (!currentGroup || !manager || !car || !manager->trafficRoute) return;
    const auto& routes = manager->trafficRoute->routes;
    // Routes are compared by pointer, so only the very route object that the car started on sets
    // it off.
    if (id >= 0 && id < Count(routes) && routes[id] == StartingTrafficRoute) car->Triggered = true;
}

void RouteWrapperTraffic_v2::NoticeRoadEnd() {
    if (car && onPathEnd.HasHandlers()) onPathEnd.Raise(*car, StartingTrafficRoute, StartingSpawnPoint);
}

void RouteWrapperTraffic_v2::OnDisableVehicle() {
    nextCrossroadDirection = -1;
    // Done before the early return, so that a car with no crossing behind it is unsubscribed too.
    if (const Ref<TrafficManager> manager = TrafficManager::Instance()) manager->GroupTriggered.UnsubscribeAll(this);
    if (!lastCrossing || !car) return;
    if (car->OnCrossroad) lastCrossing->RemoveCarFromCrossRoad(*car);
    if (car->WaitingOnCrossroad) lastCrossing->RemoveCarFromWaiting(*car);
}

void RouteWrapperTraffic_v2::OnDestroy() {
    // The event was given a plain pointer to this wrapper, which must not stay there once the
    // wrapper is gone.
    if (const Ref<TrafficManager> manager = TrafficManager::Instance()) manager->GroupTriggered.UnsubscribeAll(this);
}

REGISTER(RouteWrapperBase, Component) {}
REGISTER(RouteWrapperTraffic_v2, RouteWrapperBase) {}

}  // namespace game
