#pragma once

#include "platform/engine.h"

namespace platform {
class RigidBody;
}

namespace game {

/// What a truck pulls. It keeps track of its own parking zone, and passes other triggers and all contacts on to the
/// player's vehicle.
class Trailer : public Component {
public:
    int index = 0;  ///< Its place in the train.
    std::string placementTag = "TrailerPlacement";
    std::string carPlacementTag = "TruckPlacement";  ///< Such triggers mean nothing to it.

    // With the trigger's object and `index`.
    Event<Object&, int> EndGameTriggerEntered;  ///< The first of its colliders has entered its parking zone.
    Event<Object&, int> EndGameTriggerExited;   ///< The last has left.

    /// Whether it faced roughly the way of the zone when it was last tested: on entry, 2 s later, then every second.
    bool CorrectApproachAngle() const { return correctApproachAngle_; }
    void SetCorrectApproachAngle(bool correct) { correctApproachAngle_ = correct; }
    /// How many of its colliders are inside its parking zone.
    int CollidersInEndZone() const { return collidersInEndZone_; }
    Ref<RigidBody> Rigidbody() const;

    /// Restarts the repeated test of the approach angle.
    void CheckIfInParkingZone();

    void OnEndGameTriggerEntered(Object& trigger) { EndGameTriggerEntered.Raise(trigger, index); }
    void OnEndGameTriggerExited(Object& trigger) { EndGameTriggerExited.Raise(trigger, index); }

private:
    void OnCreate() override;
    void OnTriggerEnter(Collider& trigger) override;
    void OnTriggerExit(Collider& trigger) override;
    void OnCollisionEnter(const Collision& collision) override;
    Routine RecheckAngle();
    void TestApproachAngle();

    int collidersInEndZone_ = 0;
    bool correctApproachAngle_ = false;
    int ignoreCollisionLayer_ = -1;  ///< The layer "IgnoreVehicleCollisions", whose contacts are not passed on.
    Ref<Object> carParkingZoneTransform_;
    mutable Ref<RigidBody> rigidbody_;
    RoutineHandle angleCheck_;
};

}  // namespace game
