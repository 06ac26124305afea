/*
 * Runs the physical set pieces of a level, which change when the vehicle strikes or loads them and
 * return to a stored start state on reset. A struck target raises a static event that reaches the
 * subscribed gates, and a gate then judges only its own list, built from two level parameters when
 * they load. The seesaw polls wheel contacts in each physics step instead of waiting for a
 * collision. The two falling obstacles load one flag for their body, change it on impact and put
 * it back on reset.
 */
#include "game/session/set_pieces/proving_grounds.h"

#include "game/session/game_manager.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

constexpr const char* kTargetTypesKey = "HitTargetTypes";
constexpr const char* kTargetTransformsKey = "HitTargetTransforms";
constexpr const char* kKinematicKey = "IsKinematic";
constexpr const char* kGravityKey = "UseGravity";
// Position takes floats 0 to 2, Euler angles 3 to 5 and local scale 6 to 8, so three targets fill
// 27 numbers. Saving and loading must keep the same order.
constexpr int kFloatsPerTarget = 9;

// A collision can come without a body, so that is checked first. The layer tested is that of the
// object that owns the body, not that of the collider that touched.
bool IsVehicleBody(const Collision& collision) {
    return collision.body && collision.body->Owner().Layer() == Layers::Find("Vehicle");
}

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The tilt about x, from 0 to 360 degrees.
float TiltOf(const Object& plank) {
    const float x = plank.LocalEulerAngles().x;
    // A tilt of -10 becomes 350, which lies outside the default range of 5 to 25, so a plank
    // tipped the other way leaves the barrier standing.
    return x < 0 ? x + 360 : x;
}

}  // namespace

// Must run after the object has been placed, because the pose read here is the one that Reset
// returns to.
void HitTarget::Init() {
    rb = Owner().Get<RigidBody>();
    initialPosition = Owner().Position();
    initialRotation = Owner().Rotation();
    Show(hideelementOnCollision, true);
}

// The body is kinematic while the pose is written, so that the physics does not drive it during
// the jump, and it ends up non-kinematic whatever it was before. No event is raised, so gates do
// not hear of a target standing up again.
void HitTarget::Reset() {
    if (rb) rb->SetKinematic(true);
    Owner().SetPose(initialPosition, initialRotation);
    if (rb) rb->SetKinematic(false);
    state_ = false;
    Show(hideelementOnCollision, true);
}

void HitTarget::OnCollisionEnter(const Collision& collision) {
    if (state_ || !IsVehicleBody(collision)) return;
    // Set before the event goes out, because the gates read State() inside their handlers.
    // Otherwise the last target would still look unstruck and its gate would stay shut. The flag
    // also makes later contacts count for nothing until Reset.
    state_ = true;
    Show(hideelementOnCollision, false);
    TargetHit->Raise(*this);
}

Array<float> LockedGate::Vector3ToArray(Vector3 vector) { return {vector.x, vector.y, vector.z}; }

void LockedGate::OnCreate() {
    Obstacle::OnCreate();
    HitTarget::TargetHit->Subscribe(this, &LockedGate::UpdateState);
    isOpen_ = false;
    SetState(false);
}

void LockedGate::OnDestroy() {
    LevelElement::OnDestroy();
    // The event is static and outlives the gate, so the subscription has to be dropped here.
    HitTarget::TargetHit->UnsubscribeAll(this);
}

// Switches only the two looks. Callers set isOpen_ themselves, and the two must be changed
// together.
void LockedGate::SetState(bool open) {
    Show(lockedState, !open);
    Show(unLockedState, open);
}

// The event may come from a target of another gate, so the argument is ignored and the gate's own
// list is checked. With two targets, the first strike returns early and the second opens the gate.
// A null entry counts as not struck, while an empty list passes the test.
void LockedGate::UpdateState(HitTarget&) {
    const bool allStruck =
        std::ranges::all_of(hitTargets, [](const Ref<HitTarget>& each) { return each && each->State(); });
    if (!allStruck) return;
    isOpen_ = true;
    SetState(true);
}

void LockedGate::ResetObjectState() {
    Obstacle::ResetObjectState();
    isOpen_ = false;
    SetState(false);
    for (const Ref<HitTarget>& target : hitTargets) {
        if (target) target->Reset();
    }
}

void LockedGate::ElementParametersSaving() {
    Obstacle::ElementParametersSaving();
    Array<std::string> types;
    Array<float> transforms;
    for (const Ref<Object>& child : Owner().Children()) {
        if (!child->Get<HitTarget>()) continue;
        // The name doubles as the template's name: loading appends it to resourcesHitTargetsPath,
        // so a renamed child would no longer be found.
        types.push_back(child->Name());
        // Position and angles are in world space, the scale is local, and the setters used in
        // loading match this.
        for (const Vector3 part : {child->Position(), child->EulerAngles(), child->LocalScale()}) {
            for (const float value : Vector3ToArray(part)) transforms.push_back(value);
        }
    }
    SetParameter(kTargetTypesKey, types);
    SetParameter(kTargetTransformsKey, transforms);
}

void LockedGate::ElementParametersLoaded() {
    Obstacle::ElementParametersLoaded();
    const auto types = Parameter<Array<std::string>>(kTargetTypesKey);
    const auto transforms = Parameter<Array<float>>(kTargetTransformsKey);
    // Compared before the loop takes pointers into the array. Two targets need 18 numbers, and a
    // longer array also passes.
    if (Count(transforms) < Count(types) * kFloatsPerTarget) {
        Fail("'{}' needs {} numbers for {} targets, not {}", kTargetTransformsKey, Count(types) * kFloatsPerTarget,
             Count(types), Count(transforms));
    }
    hitTargets.clear();
    for (int j = 0; j < Count(types); ++j) {
        const Ref<Object> source = Templates::Load(resourcesHitTargetsPath + types[j]);
        if (!source) continue;
        // The offset comes from j and not from a running cursor, so a skipped template does not
        // shift the others: target 2 reads floats 18 to 26 in any case.
        const float* at = &transforms[j * kFloatsPerTarget];
        Object& target = source->Clone(Owner());
        // Gives the clone the template's name, which the next save writes out again.
        target.SetName(types[j]);
        target.SetPosition({at[0], at[1], at[2]});
        target.SetEulerAngles({at[3], at[4], at[5]});
        target.SetLocalScale({at[6], at[7], at[8]});
        const Ref<HitTarget> hit = target.Get<HitTarget>();
        if (!hit) continue;
        hit->Init();
        hitTargets.push_back(hit);
    }
}

void Seesaw::OnCreate() {
    Obstacle::OnCreate();
    rb = Owner().GetInChildren<RigidBody>();
    if (rb) {
        // Puts the centre of mass at the body's own origin, so the plank's balance does not depend
        // on the shape of its colliders.
        rb->SetCenterOfMass(Vector3::Zero());
        initialRotation = rb->Owner().LocalRotation();
    }
    GameManager::WhenReady(
        this, [this](GameManager& session) { session.VehicleLoaded.Subscribe(this, &Seesaw::HandleVehicleLoaded); });
}

void Seesaw::OnDestroy() {
    LevelElement::OnDestroy();
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

// Without a vehicle the list becomes empty, and the physics step then treats the plank as
// unloaded.
void Seesaw::HandleVehicleLoaded() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    wheels = vehicle ? vehicle->Wheels() : std::vector<Ref<Wheel>>();
}

// Each wheel whose downward contact is this plank frees the body and pushes at its contact point.
// With a mass of 1000 and a multiplier of 1, two wheels push with 1000 each, 2000 together.
void Seesaw::OnPhysicsStep() {
    if (!rb) return;
    shouldBeKinematic = true;
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    for (const Ref<Wheel>& wheel : wheels) {
        if (!wheel || wheel->hitDown.body.Get() != rb.Get()) continue;
        shouldBeKinematic = false;
        if (rb->IsKinematic()) rb->SetKinematic(false);
        const float vehicleMass = vehicle && vehicle->Rigidbody() ? vehicle->Rigidbody()->Mass() : 0.0f;
        rb->AddForceAtPosition(Vector3::Down() * forceMultiplier * vehicleMass, wheel->hitDown.point);
    }
    // With no wheel on it, a freed plank is pulled down at idleForcePoint, which is local to the
    // plank. Acceleration mode leaves the plank's mass out of the result. A plank that is still
    // kinematic is left alone until the first wheel touches it.
    if (shouldBeKinematic && !rb->IsKinematic()) {
        rb->AddForceAtPosition(Vector3::Down() * forceMultiplier, rb->Owner().TransformPoint(idleForcePoint),
                               ForceMode::Acceleration);
    }
    // Worked out anew in each step, so the barrier comes back when the plank leaves the range.
    // With the defaults a tilt of 10 lowers it and a tilt of exactly 5 does not.
    barrierStands_ = !IsUnlocked(TiltOf(rb->Owner()));
    Show(barrier, barrierStands_);
    if (lockCollider) lockCollider->SetEnabled(barrierStands_);
}

void Seesaw::ResetObjectState() {
    Obstacle::ResetObjectState();
    if (rb) rb->Owner().SetLocalRotation(initialRotation);
    wheels.clear();
}

void KinematicObstacle::OnCreate() {
    Obstacle::OnCreate();
    rb = Owner().Get<RigidBody>();
    Show(hidelementOnCollision, true);
}

void KinematicObstacle::ElementParametersLoaded() {
    Obstacle::ElementParametersLoaded();
    // Kept apart from the body's own flag, which a collision changes, so that a reset can return
    // to the loaded value.
    initialState = Parameter<bool>(kKinematicKey);
    if (rb) rb->SetKinematic(initialState);
}

void KinematicObstacle::ElementParametersSaving() {
    Obstacle::ElementParametersSaving();
    // Saves the body's present flag rather than initialState; without a body it saves false.
    SetParameter(kKinematicKey, rb && rb->IsKinematic());
}

void KinematicObstacle::ReactToCollision(const Collision& collision) {
    Obstacle::ReactToCollision(collision);
    Show(hidelementOnCollision, false);
    if (rb && rb->IsKinematic()) rb->SetKinematic(false);
}

// The body is held kinematic around the base reset. The loaded flag has to come last, since the
// first line overwrites it.
void KinematicObstacle::ResetObjectState() {
    if (rb) rb->SetKinematic(true);
    Obstacle::ResetObjectState();
    Show(hidelementOnCollision, true);
    if (rb) rb->SetKinematic(initialState);
}

void GravityObstacle::OnCreate() {
    Obstacle::OnCreate();
    rb = Owner().Get<RigidBody>();
}

void GravityObstacle::ElementParametersLoaded() {
    Obstacle::ElementParametersLoaded();
    initialState = Parameter<bool>(kGravityKey);
    if (rb) rb->SetUseGravity(initialState);
}

void GravityObstacle::ElementParametersSaving() {
    Obstacle::ElementParametersSaving();
    SetParameter(kGravityKey, rb && rb->UsesGravity());
}

void GravityObstacle::ReactToCollision(const Collision& collision) {
    Obstacle::ReactToCollision(collision);
    if (rb && !rb->UsesGravity()) rb->SetUseGravity(true);
}

// Gravity goes back to its loaded value while the body is held kinematic. The body is then
// released in any case, because this obstacle floats for lack of gravity and not by being
// kinematic.
void GravityObstacle::ResetObjectState() {
    if (rb) rb->SetKinematic(true);
    if (rb) rb->SetUseGravity(initialState);
    Obstacle::ResetObjectState();
    if (rb) rb->SetKinematic(false);
}

REGISTER(HitTarget, Component) { FIELDS(hideelementOnCollision).Probe("struck", &HitTarget::State); }
REGISTER(LockedGate, Obstacle) {
    FIELDS(lockedState, unLockedState, resourcesHitTargetsPath).Probe("isOpen", &LockedGate::IsOpen);
}
REGISTER(Seesaw, Obstacle) {
    FIELDS(barrier, lockCollider, unlockTrashold, forceMultiplier, idleForcePoint)
        .Probe("barrierStands", &Seesaw::BarrierStands);
}
REGISTER(KinematicObstacle, Obstacle) { FIELDS(hidelementOnCollision); }
REGISTER(GravityObstacle, Obstacle) {}

}  // namespace game
