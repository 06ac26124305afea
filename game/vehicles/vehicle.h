#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/vehicles/car_proximity_sensor.h"
#include "platform/physics/collision.h"

namespace game {

class Wheel;

/// Whatever the player drives, as the rest of the game sees it: its speed, the zones it is in and what it hits.
class Vehicle : public Component {
public:
    CarTier carTier = CarTier::None;
    std::string placementTag = "TruckPlacement";  ///< The tag of the parking zones that this vehicle counts.

    // The argument is the trigger's object.
    Event<Object&> CheckpointTriggerEntered;  ///< The first of its colliders has entered a checkpoint.
    Event<Object&> EndGameTriggerEntered;     ///< The first has entered a parking zone.
    Event<Object&> EndGameTriggerExited;      ///< The last has left a parking zone, or a checkpoint.
    /// It has touched something that is not on the layer "IgnoreVehicleCollisions".
    Event<const Collision&> VehicleCollision;

    /// Metres a second, as of the last physics step.
    float Velocity() const { return velocity_; }
    /// For a pose put back from outside the physics steps, as a rewind does.
    void SetVelocity(float velocity) { velocity_ = velocity; }
    /// The part of the speed along the nose; negative when going backwards.
    float DrivingDirection() const { return drivingDirection_; }
    /// Whether it faces roughly the way of the zone that it is in. Tested on entry, 2 s later, then every second.
    bool CorrectApproachAngle() const { return correctApproachAngle_; }
    /// How many of its colliders are inside a parking zone, and inside a checkpoint.
    int CollidersInEndZone() const { return endZone_.colliders; }
    int CollidersInCheckpoint() const { return checkpoint_.colliders; }

    Ref<RigidBody> Rigidbody() const;
    /// The wheels that were active at the first call, in hierarchy order: front left and right, rear left and right.
    const std::vector<Ref<Wheel>>& Wheels() const;
    const std::vector<Ref<CarProximitySensor>>& Sensors() const;

    virtual bool CanDrive() const { return canDrive_; }
    virtual void SetCanDrive(bool canDrive) { canDrive_ = canDrive; }
    virtual bool ManualReverse() const { return manualReverse_; }
    virtual void SetManualReverse(bool manualReverse) { manualReverse_ = manualReverse; }
    virtual float SteeringSensitivity() const { return steeringSensitivity_; }
    virtual void SetSteeringSensitivity(float sensitivity) { steeringSensitivity_ = sensitivity; }

    /// Freezes the vehicle and its trailers where they are.
    virtual void StopEngine();
    /// Lets them move again.
    virtual void StartEngine();
    /// Switches the wheels off.
    virtual void StopWheels();

    // Trailers pass their triggers and contacts on through these.
    void OnTriggerEnter(Collider& trigger) override;
    void OnTriggerExit(Collider& trigger) override;
    /// A first touch of one of its colliders, or of a trailer's; each kind of vehicle may take it its own way.
    void OnCollisionEnter(const Collision& collision) override { HandleObstacleCollision(collision); }
    void HandleObstacleCollision(const Collision& collision);

    /// Restart the repeated test of the approach angle.
    void CheckIfInParkingZone();
    void CheckIfInCheckpoint();

    void OnEndGameTriggerEntered(Object& trigger) { EndGameTriggerEntered.Raise(trigger); }
    void OnCheckpointTriggerEntered(Object& trigger) { CheckpointTriggerEntered.Raise(trigger); }
    void OnEndGameTriggerExited(Object& trigger) { EndGameTriggerExited.Raise(trigger); }

protected:
    /// Below this many metres a second a vehicle is not getting anywhere.
    static constexpr float kStuckSpeed = 0.5f;

    void OnCreate() override;
    void OnFirstFrame() override { CheckVehicleStuck(); }
    void OnPhysicsStep() override;

    virtual void CheckVehicleStuck() { StartRoutine(VehicleStuck()); }
    /// Reports a crash when the vehicle does not move although the player holds the throttle. Ends with the play.
    virtual Routine VehicleStuck();
    virtual void OnVehicleCollision(const Collision& collision) { VehicleCollision.Raise(collision); }

    // For the stuck tests.
    Routine WaitForPlay();
    static bool IsPlayRunning();
    static void ReportStuck(std::string_view logLine);
    /// The layer "IgnoreVehicleCollisions", whose contacts are never reported.
    int IgnoreCollisionLayer() const { return ignoreCollisionLayer_; }

private:
    /// One kind of trigger that the vehicle can be in.
    struct Zone {
        int colliders = 0;  ///< How many of the vehicle's are inside.
        RoutineHandle angleCheck;
    };

    Zone* ZoneOf(const Object& trigger);
    void RestartAngleCheck(Zone& zone);
    Routine RecheckAngle(const Zone* zone);
    void TestApproachAngle();
    void SetFrozen(bool frozen);

    float velocity_ = 0;
    float drivingDirection_ = 0;
    bool correctApproachAngle_ = false;
    bool canDrive_ = true;
    bool manualReverse_ = false;
    float steeringSensitivity_ = 0;
    int ignoreCollisionLayer_ = -1;
    Zone endZone_, checkpoint_;
    Ref<Object> carParkingZoneTransform_;  ///< The trigger that was entered last.
    mutable Ref<RigidBody> rigidbody_;
    mutable std::optional<std::vector<Ref<Wheel>>> wheels_;
    mutable std::optional<std::vector<Ref<CarProximitySensor>>> sensors_;
};

/// A component of `owner`, looked up on first use and again whenever the one in `cache` has gone.
template <class T>
Ref<T> Cached(Ref<T>& cache, const Object& owner) {
    if (!cache) cache = owner.Get<T>();
    return cache;
}

}  // namespace game
