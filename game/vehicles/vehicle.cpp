/*
 * Measures the player's vehicle on each physics step and turns trigger contacts, its own and those
 * passed on by trailers, into zone events. Parking zones and checkpoints each have a collider
 * count and a routine that repeats the heading test, but both share one result and the trigger
 * entered last. A separate routine, started on the first frame, waits for play to begin and then
 * watches for a vehicle that gets nowhere under throttle.
 */
#include "game/vehicles/vehicle.h"

#include "game/input/player_input.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/trailer.h"

namespace game {
namespace {

constexpr std::string_view kCheckpointTag = "Checkpoint";
constexpr float kWidestApproachAngle = 100;
constexpr float kStuckSeconds = 2, kStuckDistance = 1;  ///< Less far than this in that time is stuck.
constexpr float kStuckTestPeriod = 0.1f;

}  // namespace

Ref<RigidBody> Vehicle::Rigidbody() const { return Cached(rigidbody_, Owner()); }

const std::vector<Ref<Wheel>>& Vehicle::Wheels() const {
    if (!wheels_) wheels_ = Owner().GetAllInChildren<Wheel>();
    return *wheels_;
}

const std::vector<Ref<CarProximitySensor>>& Vehicle::Sensors() const {
    // Inactive sensors are included, unlike the wheels. The list is built once, even if it comes
    // out empty, so sensors added later are not in it.
    if (!sensors_) sensors_ = Owner().GetAllInChildren<CarProximitySensor>(Include::Inactive);
    return *sensors_;
}

void Vehicle::OnCreate() { ignoreCollisionLayer_ = Layers::Find("IgnoreVehicleCollisions"); }

void Vehicle::OnPhysicsStep() {
    const Vector3 velocity = Rigidbody()->Velocity();
    velocity_ = velocity.Length();
    // Moving at 10 m/s, 60 degrees off the nose, gives 5; reversing straight back at 3 m/s gives
    // -3.
    drivingDirection_ = Dot(Owner().Forward(), velocity);
}

void Vehicle::HandleObstacleCollision(const Collision& collision) {
    if (collision.object && collision.object->Layer() == ignoreCollisionLayer_) return;
    OnVehicleCollision(collision);
}

// ---- Zones

Vehicle::Zone* Vehicle::ZoneOf(const Object& trigger) {
    if (trigger.Tag() == placementTag) return &endZone_;
    return trigger.Tag() == kCheckpointTag ? &checkpoint_ : nullptr;
}

void Vehicle::OnTriggerEnter(Collider& trigger) {
    Zone* zone = ZoneOf(trigger.Owner());
    // Each collider is counted, but only the step from 0 to 1 goes on, so a vehicle with three
    // colliders enters a zone once.
    if (!zone || zone->colliders++ != 0) return;
    carParkingZoneTransform_ = trigger.Owner();
    RestartAngleCheck(*zone);
    TestApproachAngle();
    if (zone == &endZone_) {
        OnEndGameTriggerEntered(trigger.Owner());
    } else {
        OnCheckpointTriggerEntered(trigger.Owner());
    }
}

void Vehicle::OnTriggerExit(Collider& trigger) {
    Zone* zone = ZoneOf(trigger.Owner());
    if (!zone || zone->colliders-- != 1) return;
    correctApproachAngle_ = false;
    // Stopped with the last collider's exit, so that this zone's routine cannot set the result
    // again after it was cleared.
    zone->angleCheck.Stop();
    OnEndGameTriggerExited(trigger.Owner());
}

void Vehicle::CheckIfInParkingZone() { RestartAngleCheck(endZone_); }

void Vehicle::CheckIfInCheckpoint() { RestartAngleCheck(checkpoint_); }

void Vehicle::RestartAngleCheck(Zone& zone) {
    // The handle reaches only the newest routine, so the old one has to be stopped before it is
    // replaced.
    zone.angleCheck.Stop();
    zone.angleCheck = StartRoutine(RecheckAngle(&zone));
}

Routine Vehicle::RecheckAngle(const Zone* zone) {
    co_await Seconds(1);
    // The zone is a member of the vehicle, so the count is read live through the pointer. A check
    // restarted outside the zone ends here after one second, without a test.
    while (zone->colliders > 0) {
        co_await Seconds(1);
        TestApproachAngle();
    }
}

void Vehicle::TestApproachAngle() {
    // A trigger that is destroyed gives no exit.
    if (!carParkingZoneTransform_) return;
    correctApproachAngle_ = Angle(Owner().Forward(), carParkingZoneTransform_->Forward()) < kWidestApproachAngle;
}

// ---- Engine

void Vehicle::StopEngine() { SetFrozen(true); }

void Vehicle::StartEngine() { SetFrozen(false); }

void Vehicle::SetFrozen(bool frozen) {
    Rigidbody()->SetKinematic(frozen);
    if (!GameManager::Instance()) return;
    // A trailer left unfrozen would still be moved by forces while the vehicle stands still.
    for (const Ref<Trailer>& trailer : GameManager::Instance()->Trailers()) trailer->Rigidbody()->SetKinematic(frozen);
}

void Vehicle::StopWheels() {
    for (const Ref<Wheel>& wheel : Wheels()) wheel->SetEnabled(false);
}

// ---- Being stuck

bool Vehicle::IsPlayRunning() {
    const Ref<GameManager> session = GameManager::Instance();
    return session && session->IsGameStarted();
}

Routine Vehicle::WaitForPlay() {
    // Waits before it asks, so at least 2 s pass even if play is already running. Play that starts
    // after 3 s is noticed at 4 s.
    do {
        co_await Seconds(kStuckSeconds);
    } while (!IsPlayRunning());
}

void Vehicle::ReportStuck(std::string_view logLine) {
    Log::Info(logLine);
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->StartCrashHandlingProcess(CrashContext::StuckCrash);
    }
}

Routine Vehicle::VehicleStuck() {
    co_await WaitForPlay();
    do {
        // While the rewind moves it, a vehicle is not stuck.
        if (!IsRewinding() && Velocity() < kStuckSpeed && PlayerInput::Instance().Throttle() > 0) {
            const Vector3 position = Owner().Position();
            co_await Seconds(kStuckSeconds);
            // This is the straight line between the two positions, whatever the path. Creeping at
            // 0.4 m/s covers 0.8 m in the 2 s and is reported; picking up to an average of 1 m/s
            // covers 2 m and is not. The loop goes on after a report, so a vehicle that stays
            // stuck is reported again.
            if (Distance(position, Owner().Position()) < kStuckDistance) ReportStuck("[VEHICLE STUCK]");
        }
        co_await Seconds(kStuckTestPeriod);
    } while (IsPlayRunning());
}

REGISTER(Vehicle, Component) {
    FIELDS(carTier, placementTag);
    type.Probe("Velocity", &Vehicle::Velocity)
        .Probe("DrivingDirection", &Vehicle::DrivingDirection)
        .Probe("CanDrive", &Vehicle::CanDrive)
        .Probe("ManualReverse", &Vehicle::ManualReverse)
        .Probe("SteeringSensitivity", &Vehicle::SteeringSensitivity)
        .Probe("CorrectApproachAngle", &Vehicle::CorrectApproachAngle)
        .Probe("collidersInEndZone", &Vehicle::CollidersInEndZone)
        .Probe("collidersInCheckpoint", &Vehicle::CollidersInCheckpoint);
}

}  // namespace game
