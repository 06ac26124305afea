#include "game/vehicles/trailer.h"

#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr float kWidestApproach = 100;  // Degrees.

}  // namespace

Ref<RigidBody> Trailer::Rigidbody() const { return Owner().Get<RigidBody>(); }

void Trailer::OnTriggerEnter(Collider& trigger) {
    const std::string& tag = trigger.Owner().Tag();
    if (tag != placementTag) {
        if (tag != carPlacementTag && GameManager::PlayerVehicle())
            GameManager::PlayerVehicle()->OnTriggerEnter(trigger);
    } else if (collidersInEndZone_++ == 0) {
        carParkingZoneTransform_ = trigger.Owner();
        CheckIfInParkingZone();
        TestApproachAngle();
        EndGameTriggerEntered.Raise(trigger.Owner(), index);
    }
}

void Trailer::OnTriggerExit(Collider& trigger) {
    const std::string& tag = trigger.Owner().Tag();
    if (tag != placementTag) {
        if (tag != carPlacementTag && GameManager::PlayerVehicle())
            GameManager::PlayerVehicle()->OnTriggerExit(trigger);
    } else if (collidersInEndZone_-- == 1) {
        angleCheck_.Stop();
        EndGameTriggerExited.Raise(trigger.Owner(), index);
    }
}

void Trailer::OnCollisionEnter(const Collision& collision) {
    if (const Ref<Vehicle> vehicle = GameManager::PlayerVehicle()) vehicle->HandleObstacleCollision(collision);
}

void Trailer::CheckIfInParkingZone() {
    angleCheck_.Stop();
    angleCheck_ = StartRoutine(RecheckAngle());
}

Routine Trailer::RecheckAngle() {
    co_await Seconds(1);
    while (collidersInEndZone_ > 0) {
        co_await Seconds(1);
        if (carParkingZoneTransform_) TestApproachAngle();
    }
}

void Trailer::TestApproachAngle() {
    correctApproachAngle_ = Angle(Owner().Forward(), carParkingZoneTransform_->Forward()) < kWidestApproach;
}

REGISTER(Trailer, Component) { FIELDS(index, placementTag, carPlacementTag); }

}  // namespace game
