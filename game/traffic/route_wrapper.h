#pragma once

#include "game/traffic/road_graph.h"

namespace game {

class TrafficCarBehaviour;

/// A traffic car's only view of the road graph: where it started, which lane it is on and which point comes next.
/// It stands one point ahead of the car: its current point is the last that it has handed out.
class RouteWrapperBase : public Component {
public:
    Ref<TrafficCrossing> lastCrossing;
    int nextCrossroadDirection = -1;  ///< Into the current lane's `NextGroups`; -1 while undecided.
    int currentGroupOnPath = 0;       ///< Lanes entered since the car was placed.
    Ref<TrafficCarBehaviour> car;
    Ref<Object> currentGroupObject;

    virtual std::shared_ptr<TrafficPointData> GetCurrentPoint() = 0;
    virtual std::shared_ptr<TrafficPointData> GetNextPoint() = 0;
    virtual void InitRoute(const std::shared_ptr<TrafficPointData>& pointData, Ref<TrafficLineGroup> currentGroup) = 0;
    virtual const std::vector<GroupConnection>* GetNextGroups() { return nullptr; }
    virtual bool HasNextPoint() = 0;
    virtual bool HasNextGroup() { return false; }
    virtual bool HasGreenLight() { return false; }
    virtual int GetNextCrossroadDirection(const std::vector<GroupConnection>& /*connections*/) { return 0; }
    virtual void NoticeRoadEnd() = 0;
    virtual void OnDisableVehicle() = 0;
    virtual void SetTriggeredStartEvent() = 0;
    virtual Direction GetCrossroadDirection(CrossroadSide nextSide) = 0;
    virtual Ref<TrafficLineGroup> GetNextGroup() { return nullptr; }
    virtual Ref<TrafficLineGroup> GetCurrentGroup() { return nullptr; }

    /// The car has passed the first point of a new lane, behind `crossing`: it has left it.
    void RemoveFromCrossroad(const Ref<TrafficCrossing>& crossing);

protected:
    void OnCreate() override;
};

/// Follows a level's route, or at the end of each lane takes the least busy way on.
class RouteWrapperTraffic_v2 : public RouteWrapperBase {
public:
    std::shared_ptr<TrafficRoute> StartingTrafficRoute;
    std::shared_ptr<SpawnPoint> StartingSpawnPoint;
    Ref<TrafficLineGroup> currentGroup;
    /// The car, its starting route and spawn point, at the end of its road.
    Event<TrafficCarBehaviour&, std::shared_ptr<TrafficRoute>, std::shared_ptr<SpawnPoint>> onPathEnd;

    /// Places the wrapper on the spawn point of the route's first lane.
    void InitRoute(const std::shared_ptr<SpawnPoint>& spawnPoint, const std::shared_ptr<TrafficRoute>& trafficRoute);
    void InitRoute(const std::shared_ptr<TrafficPointData>& pointData, Ref<TrafficLineGroup> group) override;
    std::shared_ptr<TrafficPointData> GetCurrentPoint() override;
    std::shared_ptr<TrafficPointData> GetNextPoint() override;
    const std::vector<GroupConnection>* GetNextGroups() override;
    bool HasNextPoint() override;
    bool HasNextGroup() override;
    bool HasGreenLight() override;
    int GetNextCrossroadDirection(const std::vector<GroupConnection>& connections) override;
    void NoticeRoadEnd() override;
    void OnDisableVehicle() override;
    void SetTriggeredStartEvent() override;
    Direction GetCrossroadDirection(CrossroadSide nextSide) override;
    Ref<TrafficLineGroup> GetNextGroup() override;
    Ref<TrafficLineGroup> GetCurrentGroup() override { return currentGroup; }
    void OnGroupTriggered(int id);
    /// Takes the car off the count of the lane that it was counted on, if it still is.
    void LeaveCurrentGroup();
    int CurrentPointId() const { return currentPointID_; }

private:
    void OnDestroy() override;

    int currentPointID_ = 0;
    /// The lane that this car was last counted on, so that it is taken off exactly once.
    Ref<TrafficLineGroup> countedGroup_;
};

}  // namespace game
