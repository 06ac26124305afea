#pragma once

#include "game/audio_performance/performance/disabled_functionality_params.h"
#include "game/traffic/road_graph.h"

namespace platform {
class AudioClip;
}

namespace game {

class TrafficCarBehaviour;

struct VehiclePool {
    DevicePerformanceClass devicePerformance = DevicePerformanceClass::Slow;
    int vehiclePoolSize = 10;
};

/// How many cars of one kind a device gets, and from which template.
struct TrafficVehiclePoolData {
    TrafficVehicleType vehicleType = TrafficVehicleType::Car0;
    Ref<Object> vehicleTemplate;
    int defaultVehiclePool = 0;
    std::vector<VehiclePool> vehiclePool;
};

struct PedestrianPool {
    DevicePerformanceClass devicePerformance = DevicePerformanceClass::Slow;
    int pedestrianPoolSize = 10;
};

struct PedestrianPoolData {
    Ref<Object> pedestrianTemplate;
    int defaultPedestrianPool = 0;
    std::vector<PedestrianPool> pedestrianPool;
};

/// Runs a city's traffic: a pool of cars for each kind, put on the routes at each start, kept coming in a ring about
/// the player and taken away when far and unseen. It also keeps the lanes and the timing of the lights.
class TrafficManager : public Component {
public:
    std::vector<TrafficVehiclePoolData> vehicleData;
    bool enabledNewTraffic = false;
    float spawnOptionalCarsFromDinstance = 100;  ///< The spawn ring's inner radius.
    float spawnOptionalCarsRange = 50;           ///< Its width.
    float spawnDistanceToOtherCars = 15;
    float despawnDistance = 200;
    bool spawnCarsInView = false;
    bool makeAllPointsOptional = false;
    bool allowsGoRightOnRed = true;
    float minXSpawnDistance = 5;  ///< Half the width of the area beside the player that stays free at the start.
    float minZSpawnDistance = 10;
    int checkPointsPerFrame = 5;
    int maxCarsPerGroup = 3;
    int maxActiveCars = 20;
    std::vector<std::shared_ptr<AudioClip>> carHorn;
    float greenLightTime = 10;
    float yellowLightTime = 4;
    float allRedLightTime = 2;

    std::vector<Ref<TrafficLineGroup>> trafficGroups;  ///< A lane's `GroupId` is its index.
    Ref<TrafficRouteContainer> trafficRoute;
    std::vector<Ref<TrafficCarBehaviour>> activeTrafficCars;
    std::vector<std::shared_ptr<SpawnPoint>> spawnPoints;
    Event<int> GroupTriggered;  ///< With the index of a route.

    /// Absent when the scene has none.
    static Ref<TrafficManager> Instance();

    float TotalLightsTimeCycle() const { return totalLightsTimeCycle_; }
    int ActiveCarCount() const { return Count(activeTrafficCars); }
    /// Cars that wait to drive into a junction.
    int QueuedCarCount() const;
    /// Cars that are turning left or right inside a junction.
    int TurningCarCount() const;
    /// Cars that are moving faster than walking pace.
    int MovingCarCount() const;
    /// Driving cars that are more than a lane's width from the stretch of lane that they follow.
    int OffTheRoadCount() const;
    int redLightRuns = 0;  ///< Cars let into a junction against a red light, other than to turn right.
    int RedLightRuns() const { return redLightRuns; }
    /// Puts a car on a spawn point: the given one, or an idle one of that kind. Absent when refused.
    Ref<TrafficCarBehaviour> SpawnVehicle(TrafficVehicleType type, const std::shared_ptr<SpawnPoint>& point,
                                          Ref<TrafficCarBehaviour> vehicle = nullptr);
    void DisableVehicle(TrafficCarBehaviour& car, bool withRemoveFromActive);
    void DisableAllVehicles();
    void UpdateVehicleStatus(TrafficCarBehaviour& car, bool active);
    /// A kind with the most idle cars.
    TrafficVehicleType GetRandomAvailableVehicleType();
    std::shared_ptr<AudioClip> GetRandomCarHornAudio() const;
    bool CheckIfCarIsInCamera(Vector3 position) const;
    std::map<TrafficVehicleType, int> GetVehiclePoolSizes();
    std::map<TrafficVehicleType, int> GetParameters(const PerformanceParameters* parameters) const;
    int GetPoolSizeForPerformance(const TrafficVehiclePoolData& data) const;
    void HandlePathFinished(TrafficCarBehaviour& vehicle, std::shared_ptr<TrafficRoute> route,
                            std::shared_ptr<SpawnPoint> spawnPoint);

    const std::vector<Ref<TrafficCarBehaviour>>* IdleCars(TrafficVehicleType type) const;
    std::vector<std::shared_ptr<SpawnPoint>> CollectSpawnPoints();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Initialize();
    void BuildLocalParams();
    void HandleLevelLoaded();
    void RespawnOnLevelLoaded();
    /// Clears every car's rewind history and starts it again from the cars as they now stand.
    void SeedRewindHistories();
    void HandleGameRestart();
    void LevelDataReloaded();
    void CreatePools();
    void SpawnVehicles(std::vector<std::shared_ptr<SpawnPoint>>& points);
    void SpawnOnPoints(std::vector<std::shared_ptr<SpawnPoint>>& points, SpawnType type);
    void SpawnOptionalCarsInRange(const std::vector<std::shared_ptr<SpawnPoint>>& points);
    int LoadOf(const SpawnPoint& point) const;
    bool IsNearOtherCar(Vector3 position) const;
    std::vector<Ref<TrafficCarBehaviour>>& IdleList(TrafficVehicleType type);
    Routine SpawnOptionalCars(std::vector<std::shared_ptr<SpawnPoint>> points);
    Routine DespawnCars();
    void StopRoutines();

    float totalLightsTimeCycle_ = 0;
    DisabledFunctionalityParams localTrafficParams_;
    std::vector<std::pair<TrafficVehicleType, std::vector<Ref<TrafficCarBehaviour>>>> vehiclesInstances_;
    bool isPoolMade_ = false;
};

/// Releases the cars of a waiting route when the player's vehicle drives through it.
class TrafficGroupTrigger : public LevelElement {
public:
    int trafficGroupID = -777;
    bool wasVisited = false;
    int vehicleLayer = 0;

    void ResetObjectState() override;

protected:
    void OnCreate() override;
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
