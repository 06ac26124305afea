#pragma once

#include "game/rewind/crash_context.h"
#include "game/traffic/traffic_manager.h"

namespace platform {
class AnimationMachine;
class Collider;
class Renderer;
class RigidBody;
}  // namespace platform

namespace game {

class PedestrianBehaviour;

/// Keeps the city's pedestrians: pools of them, put on the pavements in a ring about the player's vehicle, and taken
/// away when far or knocked over and out of sight.
class PedestrianManager : public Component {
public:
    std::vector<PedestrianPoolData> pedestrianData;
    float spawnFromDinstance = 100;  ///< The spawn ring's inner radius.
    float spawnRange = 50;           ///< Its width.
    float spawnDistanceToOthePedestrians = 5;
    float despawnDistance = 200;
    int checkPointsPerFrame = 5;
    int maxPedestriansOnGroup = 3;

    std::vector<Ref<TrafficLineGroup>> TrafficGroups;  ///< The pavement lanes; a lane's `GroupId` is its index.
    std::vector<Ref<PedestrianBehaviour>> ActivePedestrians;
    std::vector<std::shared_ptr<TrafficPointData>> SpawnPoints;

    /// Absent when the scene has none.
    static Ref<PedestrianManager> Instance();

    /// Puts a pedestrian on a point: the given one, or the first idle one. Absent when there is none.
    Ref<PedestrianBehaviour> SpawnPedestrian(const std::shared_ptr<TrafficPointData>& point,
                                             Ref<PedestrianBehaviour> pedestrian = nullptr);
    void DisablePedestrian(PedestrianBehaviour& pedestrian, bool withRemoveFromActive);
    void UpdatePedestrianStatus(PedestrianBehaviour& pedestrian, bool active);
    /// The pool size of a record for the device's class.
    static int PoolSize(const PedestrianPoolData& data, DevicePerformanceClass device);
    /// The lane that a point belongs to, or absent.
    Ref<TrafficLineGroup> GroupOf(const TrafficPointData& point) const;
    int ActiveCount() const { return Count(ActivePedestrians); }
    /// Pedestrians out on a road at a crossing, walking or standing.
    int CrossingCount() const;
    /// Spawn points where a walker could appear now, while some wait in the pool: 0 once spawning has caught up.
    int OpenSpawnPointCount() const;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void HandleLevelLoaded();
    void RespawnOnLevelLoaded();
    void StopAndClear();
    void LevelDataReloaded();
    void CreatePools();
    void Spawn();
    bool CanSpawnAt(const TrafficPointData& point, bool checkRing) const;
    Routine SpawnPedestriansProcess(std::vector<std::shared_ptr<TrafficPointData>> points);
    Routine DespawnPedestriansProcess();
    void StopRoutines();

    std::vector<Ref<PedestrianBehaviour>> pool_;
    bool isPoolMade_ = false;
};

/// Walks one pedestrian from point to point along the pavements, over the road only where the light lets it, and
/// knocks it over when a car hits it.
class PedestrianBehaviour : public Component {
public:
    static constexpr int framesPerRaycast = 3;
    static constexpr float kProbeRadius = 1;
    static constexpr float kProbeLength = 5;
    static constexpr float kDespawnAfterUnseen = 3;  ///< Seconds out of sight before a stuck or fallen one goes.
    static const int IdleState;                      ///< The hash of the idle state's path, "Base.Idle".

    float maxMoveSpeed = 2;  ///< Metres a second.
    LayerMask detectionLayers;
    LayerMask otherCrashLayer;
    LayerMask playerCrashLayer;

    Vector3 PedestrianPosition;
    Ref<Object> PedestrianTransform;
    bool Visible = false;
    Vector3 Forward;
    float Velocity = 0;  ///< How far it is into its stride, 0 to 1.
    std::shared_ptr<TrafficPointData> CurrentPoint;
    std::shared_ptr<TrafficPointData> NextPoint;  ///< None while it waits.
    Ref<TrafficLineGroup> CurrentGroup;
    int NextGroup = 0;  ///< The connection chosen at the end of the lane; -1 while none is.
    Ref<Object> DetectedObstacle;
    bool Initialized = false;
    bool Crashed = false;
    float InvisibleStartTime = 0;  ///< The last game time at which it was seen.
    Ref<RigidBody> PedestrianRigidbody;
    Ref<AnimationMachine> Controller;

    void Init(const std::shared_ptr<TrafficPointData>& data);
    void DisablePedestrian();
    void SetRagdoll();
    void EnableRagdollOnFinish(CrashHandlingResult result);
    void OnStartTimeRewind();
    void InitAfterTimeRewind();

    bool IsWalking() const { return Velocity > kWalking; }

private:
    static constexpr float kWalking = 0.8f;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    void ChooseNextPoint();
    bool MayMove(const TrafficLineGroup& to) const;
    void Probe();
    void Join(const Ref<TrafficLineGroup>& group);
    void Leave();

    std::vector<Ref<RigidBody>> ragdollBodies_;
    std::vector<Ref<Collider>> ragdollColliders_;
    Ref<Collider> mainCollider_;
    Ref<Renderer> renderer_;
    Ref<TrafficLineGroup> countedGroup_;
    int frameCounter_ = 0;
    Vector3 directionVelocity_;
    float speedVelocity_ = 0;
    Vector3 targetDirection_;
};

}  // namespace game
