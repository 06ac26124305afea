/*
 * Sorts the triggers that a trailer's colliders meet by tag: its own parking zone is counted here,
 * the truck's is dropped, and others go to the player's vehicle, so checkpoints count trailer
 * colliders too. With two colliders in the zone the count runs 0, 1, 2, 1, 0, and the events are
 * raised only on the first step up and the last step down. In between, a routine keeps comparing
 * the trailer's heading with the zone's.
 */
#include "game/vehicles/trailer.h"

#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kWidestApproach = 100;  // Degrees.

}  // namespace

Ref<RigidBody> Trailer::Rigidbody() const { return Cached(rigidbody_, Owner()); }

void Trailer::OnCreate() { ignoreCollisionLayer_ = Layers::Find("IgnoreVehicleCollisions"); }

void Trailer::OnTriggerEnter(Collider& trigger) {
    const std::string& tag = trigger.Owner().Tag();
    if (tag != placementTag) {
        if (tag != carPlacementTag && GameManager::PlayerVehicle())
            GameManager::PlayerVehicle()->OnTriggerEnter(trigger);
    } else if (collidersInEndZone_++ == 0) {
        // The zone must be stored before the test, which dereferences it, and the test must
        // precede the event so that handlers read a fresh result.
        carParkingZoneTransform_ = trigger.Owner();
        CheckIfInParkingZone();
        TestApproachAngle();
        OnEndGameTriggerEntered(trigger.Owner());
    }
}

void Trailer::OnTriggerExit(Collider& trigger) {
    const std::string& tag = trigger.Owner().Tag();
    if (tag != placementTag) {
        if (tag != carPlacementTag && GameManager::PlayerVehicle())
            GameManager::PlayerVehicle()->OnTriggerExit(trigger);
    } else if (collidersInEndZone_-- == 1) {
        angleCheck_.Stop();
        OnEndGameTriggerExited(trigger.Owner());
    }
}

// The vehicle takes the contact as one of its own, through its own kind's handler and filter.
void Trailer::OnCollisionEnter(const Collision& collision) {
    if (collision.object && collision.object->Layer() == ignoreCollisionLayer_) return;
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) vehicle->OnCollisionEnter(collision);
}

void Trailer::CheckIfInParkingZone() {
    angleCheck_.Stop();
    angleCheck_ = StartRoutine(RecheckAngle());
}

Routine Trailer::RecheckAngle() {
    co_await Seconds(1);
    while (collidersInEndZone_ > 0) {
        co_await Seconds(1);
        // A destroyed trigger gives no exit, so the count can stay above zero with no zone left to
        // compare with.
        if (carParkingZoneTransform_) TestApproachAngle();
    }
}

void Trailer::TestApproachAngle() {
    correctApproachAngle_ = Angle(Owner().Forward(), carParkingZoneTransform_->Forward()) < kWidestApproach;
}

REGISTER(Trailer, Component) {
    FIELDS(index, placementTag, carPlacementTag);
    type.Probe("CorrectApproachAngle", &Trailer::CorrectApproachAngle)
        .Probe("collidersInEndZone", &Trailer::CollidersInEndZone);
}

}  // namespace game
