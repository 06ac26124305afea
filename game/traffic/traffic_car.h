#pragma once

#include "game/traffic/road_graph.h"

namespace platform {
class AudioSource;
class RigidBody;
class WheelCollider;
}  // namespace platform

namespace game {

class RouteWrapperBase;
class TrafficCarBody;

/// What a crossing reads and writes on whoever drives through it.
class TrafficClientBase : public Component {
public:
    float frontStopOffset = 7;  ///< Kept to a stop line or an obstacle; also the shortest look ahead.
    bool Braking = false;       ///< It stops at the end of its road: a red light, a stop sign, the route's end.
    Ref<Object> CarTransform;
    Vector3 CarPosition;
    Direction CarTurnDirection = Direction::None;
    bool WaitingOnCrossroad = false;
    bool OnCrossroad = false;

protected:
    void OnCreate() override;
};

/// Drives a pooled traffic car along the lane points that its route wrapper hands out: it looks ahead on the path,
/// steers to a point on it, and picks a speed for what lies ahead.
class TrafficCarBehaviour : public TrafficClientBase {
public:
    static constexpr float calculationSteep = 0.1f;
    static constexpr int framesPerRaycast = 5;
    static constexpr float signStopTime = 0.5f;

    Vector2 maxVelocityRange{10, 15};
    float motorTorque = 600;
    float brakeTorque = 4000;
    KeyCurve brakingCurve;  ///< From the distance left to a stop to the speed at which it brakes.
    float pathCorrection = 1;
    float stopDistance = 2.5f;
    float maxLookPathDistance = 15;
    float maxSteeringPathDistance = 6;
    float timeBetweenHorn = 5;
    Vector3 centerOfMassOffset{0, 0, 1};
    LayerMask crashLayer;
    std::vector<Ref<WheelCollider>> wheelColliders;  ///< Front left, front right, rear left, rear right.
    bool backOnRoad = false;
    float timeAfterBack = 5;
    TrafficVehicleType vehicleType = TrafficVehicleType::Car0;

    bool TriggeredStart = false;
    bool Triggered = false;
    bool Crashed = false;
    bool Initialized = false;
    TrafficPoints Route;  ///< From the point last passed; the car is between the first two.
    Ref<RouteWrapperBase> RouteWrapper;
    std::vector<int> decisions;
    int LastDecisionIndex = 0;
    float MaxVelocity = 0;
    float TargetVelocity = 0;
    float CurrentVelocity = 0;
    float CurrentSteeringAngle = 0;
    float LookAheadDistance = 0;
    Vector3 LookAheadPosition;
    Vector3 SteeringPathPosition;
    Vector3 PathPosition;
    float PathDelta = 0;
    bool ObstacleDetected = false;
    Vector3 ObstaclePosition;
    Ref<RigidBody> ObstacleRigidbody;
    bool Sign = false;
    bool CheckForSign = true;
    float SignTime = 0;
    Ref<TrafficCarBehaviour> WaitingFor;
    Ref<TrafficCarBody> CarBody;
    Ref<RigidBody> CarRigidbody;
    Ref<AudioSource> HornAudioSource;
    Ref<Object> marker;  ///< Its icon on the map, when the GPS has one.

    /// Puts the car at the start of the route that its wrapper has been given, and lets it drive.
    void Init(bool triggered);
    /// Stops it and takes it off the road graph, before it goes back to the pool.
    void DisableCar();
    void NotifyIsGreenLight() { Braking = false; }
    void GetCrossRoadDirection(const std::vector<GroupConnection>& connections);
    /// The traffic manager's answer at the end of its road.
    void NoticeRoadEnd();
    void InitAfterTimeRewind();

    float Speed() const { return CurrentVelocity; }
    bool IsBraking() const { return Braking; }
    bool IsCrashed() const { return Crashed; }
    bool IsDriving() const { return Initialized; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool IsGated() const;
    void DetectObstacle();
    void ProjectOnPath();
    void UpdateLookAhead();
    void UpdateSteeringPoint();
    void ControlSpeed();
    void CheckHorn(float distanceLeft);
    void Steer();
    Vector3 CurveAt(int next, float t) const;

    float steeringVelocity_ = 0;
    float pathDistanceSquared_ = 0;
    float lookAheadLength_ = 0;
    int castType_ = 0;
    int frameCounter_ = 0;
    Vector3 roadEndPosition_;
    float timeToNoticeEnd_ = 1;
    float lastHornTime_ = 0;
    float lastCrashTime_ = 0;
    bool wheelBraking_ = false;
    float startMoveDistance_ = 3;
    Vector3 localVelocity_;
};

}  // namespace game
