#pragma once
// Computer drivers. They give a car the same four inputs that a player would, worked out from a path over the
// navigation mesh towards a target, and let the car's controller drive.

#include <functional>
#include <map>

#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {

class BezierSplineSerializable;
class CarController;
class CarDriftHelper;
class Drivetrain;
class MultiplayerCarControllerVoxel;

/// Drives towards `targetPos` along the corners of a navigation-mesh path, slowing for turns and what lies ahead,
/// backing off when blocked, and re-targeting when stuck.
class PathAI : public Component {
public:
    enum class AIType { FollowPath, FollowCar, Score };

    // ---- What the car's controller reads
    float throttleInput = 0, brakeInput = 0, steerInput = 0, handbrakeInput = 0;

    Vector3 targetPos, prevTargetPos;
    std::vector<Vector3> pathPoints;
    int pathPointIndex = 0;
    Vector3 nextPathPoint;
    bool endOfPath = false;
    float followDistance = 6;   ///< A corner within this is reached.
    float pathStartFactor = 0;  ///< How far ahead of the car a path starts.
    float maxThrottleInput = 1;
    float maxVelocity = 140;
    float stoppedTime = 0, stoppedTimeMax = 5;
    float reverseTime = 0;
    int reverseAttempts = 0, maxReverseAttempts = 15;
    int resetReverseCount = 10;
    float useHandBrakeMinSpeed = 10;
    bool collisionForecast = false;
    bool backwards = false;
    float angle = 0;  ///< Degrees between the nose and the way to `nextPathPoint`.
    float steerDot = 0;
    Vector3 curPos, startPos, lastReversePosition, lastNavPos;
    Vector3 localVelocity;
    float localVelocityMag = 0;
    Vector3 dirToNextPoint, dirToTarget;
    LayerMask layerMask = LayerMask::Only(13);
    int defaultLayer = 0;
    NavigationFilter queryFilter;
    bool spawned = false;  ///< Re-target before the next drive.
    bool retryToGetModifications = false;
    bool useNitro = false;
    Vector3 colliderSize;
    Ref<BoxCollider> bodyCollider;
    Ref<Object> bodyColliderParent;
    Ref<CarController> controller;
    Ref<Drivetrain> driveTrain;
    Ref<RigidBody> myRigidbody;
    Ref<CarDriftHelper> driftHelper;
    Ref<MultiplayerCarControllerVoxel> multiplayerCarControllerVoxel;
    RoutineHandle refreshPath;
    AIType aiType = AIType::FollowPath;

    /// Called once, at the last corner of a path.
    std::function<void()> OnPathEndReached;
    /// Called when the driver is stuck; `PreventReset` arms it.
    std::function<void()> Reset;
    std::function<void()> PreventReset;

    AIType AItype() const { return aiType; }
    /// The filter that the drivers share, for walkers too.
    static NavigationFilter CurrentQueryFilter() { return filter_; }
    virtual Vector3 LastNavPoint() const { return lastNavPos; }

    void GetPath();
    virtual void GetPath(Vector3 targetPoint);
    void GetPath(Vector3 startPoint, Vector3 targetPoint);
    bool CheckPath(Vector3 start, Vector3 destination);
    void InitializeTarget();
    void SpawnOnNavMesh();
    Vector3 GetNavMeshPosition(Vector3 position);
    void SetupPath(std::vector<Vector3> points);
    Vector3 GetRandomPointOnNavMesh();
    void AddNavMeshObstacle(Object& object);
    static void AddNavObstacleToHumanPlayer(Object& car);
    static Vector3 Direction(Vector3 startPos, Vector3 endPos) { return (endPos - startPos).Normalized(); }
    void StopPathRefreshing() { OnDisable(); }
    virtual float GetTimeToFinish(float curTime) = 0;

protected:
    virtual Routine RefreshPath() = 0;
    virtual void RefreshTargetOnSpawn() = 0;
    virtual bool CalculateObstalce(float& distanceToObstacle) = 0;
    virtual void InitTargetUpdate() = 0;
    virtual void Stuck() {}
    virtual void EndUpdate() {}

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// The start set-up that every kind of driver runs.
    void StartDriving();
    bool RayCast();
    bool GetDirectionAngle();
    void AvoidMovingBackwards();
    void GetBounds();
    /// Takes over the car's controller, with the configured tuning. False when the car has none.
    bool TakeController();
    float Speed() const { return localVelocityMag; }
    /// The first part of a driving frame: targets, speed and the corner to steer at. False without a path.
    bool FollowCorners(bool isWorldVelocity);
    /// The part of a driving frame after it: stuck and back-off bookkeeping, the ray and the angle.
    void WatchProgress(float deltaTime, bool castRay);

    NavigationPath path_;
    RandomStream random_;

private:
    static inline NavigationFilter filter_;
    int frame_ = 0;
    bool wasBackingOff_ = false;
};

/// Laps the level's route: its targets come from a ring of waypoints sampled from the route's spline.
class FollowPathAI : public PathAI {
public:
    struct WaypointAI {
        Vector3 position;
        bool checkpoint = false;
        int index = 0;
        float velocity = 0;

        std::string ToString() const;
    };

    WaypointAI waypoint;
    int index = 0;
    int checkpointIndex = 0;
    float waypointDistance = 0;
    float minDis = 35;
    bool checkNearestWaypoint = false;
    int eventIndex = 0;
    bool finished = false;
    bool lastPath = false;

    static inline std::vector<WaypointAI> waypointsArray;
    static inline int count = 0;
    static WaypointAI firstWaypoint;
    static inline float waypointsFactor = 0;
    static inline bool iAmFirst = false;

    static void GetWaypoints();
    static void AddWaypoint(int index, float splinePos, bool isCheckpoint);
    static void ClearWaypoints();
    static std::shared_ptr<BezierSplineSerializable> GetSpline();

    Vector3 LastNavPoint() const override { return startPos; }
    void GetPath(Vector3 targetPoint) override;
    float GetTimeToFinish(float curTime) override;
    int GetNextCheckpointIndex() const;
    void GetNearestWaypoint();
    void AssignNextWaypoint(const WaypointAI& way);
    void NextWaypoint();
    static WaypointAI GetCheckpointWaypoint(int checkpoint);
    void AssignNextWaypointEvent(const WaypointAI& way);
    void ControllerEvent();
    void Finish();

    /// Drivers alive, so that the last one to go takes the shared ring with it.
    static int LivingDrivers() { return livingDrivers_; }

protected:
    Routine RefreshPath() override;
    void RefreshTargetOnSpawn() override;
    bool CalculateObstalce(float& distanceToObstacle) override;
    void InitTargetUpdate() override;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    /// A directional probe that reports nothing in the way.
    static bool RayCast(Vector3 direction, float maxDistance, float& distance);

    static inline std::shared_ptr<BezierSplineSerializable> spline_;
    static inline std::map<int, WaypointAI> building_;
    static inline int livingDrivers_ = 0;
    bool started_ = false;
};

}  // namespace game
