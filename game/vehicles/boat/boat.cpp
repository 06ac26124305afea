/*
 * Moves a floating vehicle by physics forces. Trigger contact with the water layer marks the hull
 * as wet and remembers the first water surface; the physics step then applies buoyancy, thrust,
 * drag and steering torque, updates the engine sound and drops the mark, so contact has to be
 * reported again before the next step can act. The vehicle's generic settings are forwarded to the
 * controller, and a needle component eases after the steering wheel.
 */
#include "game/vehicles/boat/boat.h"

#include "game/input/player_input.h"
#include "game/vehicles/boat/water_surface.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

namespace game {
namespace {

RunLocal<Ref<BoatController>> controllerInstance;

}  // namespace

bool Boat::ManualReverse() const {
    const Ref<BoatController> controller = Controller();
    return controller ? controller->autoReverse : Vehicle::ManualReverse();
}

// Without a controller the value is dropped, and the getter answers from the base class.
void Boat::SetManualReverse(bool manualReverse) {
    if (const Ref<BoatController> controller = Controller()) controller->autoReverse = manualReverse;
}

float Boat::SteeringSensitivity() const {
    const Ref<BoatController> controller = Controller();
    return controller ? controller->steerSensivity : storedSensitivity_;
}

// The stored copy answers the getter only while no controller is found; otherwise the controller's
// value wins.
void Boat::SetSteeringSensitivity(float sensitivity) {
    storedSensitivity_ = sensitivity;
    if (const Ref<BoatController> controller = Controller()) controller->steerSensivity = sensitivity;
}

// The search runs only while the cached reference is empty; creating a controller, or destroying
// the cached one, empties it again.
Ref<BoatController> BoatController::Instance() {
    if (!*controllerInstance) *controllerInstance = Find::First<BoatController>();
    return *controllerInstance;
}

void BoatController::OnCreate() {
    *controllerInstance = nullptr;
    // An existing body is reused, but its mass, drag and centre of mass are overwritten from here.
    Ref<RigidBody> body = Owner().Get<RigidBody>();
    if (!body) body = Owner().Add<RigidBody>();
    body->SetMass(mass);
    body->drag = 0.1f;
    body->angularDrag = angularDrag;
    body->SetCenterOfMass({0, cogY, 0});
    body->interpolate = true;
    audio_ = Owner().Get<AudioSource>();
    if (!audio_) audio_ = Owner().Add<AudioSource>();
    audio_->loop = true;
    if (engineSound) {
        audio_->SetClip(engineSound);
        audio_->Play();
    }
    waterSurfaceLayer_ = Layers::Find("WaterSurface");
}

void BoatController::OnDestroy() {
    if (*controllerInstance == this) *controllerInstance = nullptr;
}

// Once a surface is remembered, later contacts on the layer only raise the flag and skip the
// component lookup.
void BoatController::OnTriggerStay(Collider& other) {
    if (other.Owner().Layer() != waterSurfaceLayer_ || onWaterSurface_) return;
    if (waterSurfaceInitialized_) {
        onWaterSurface_ = true;
    } else if (const Ref<WaterSurface> water = other.Owner().Get<WaterSurface>()) {
        waterSurface_ = water;
        onWaterSurface_ = waterSurfaceInitialized_ = true;
    }
}

void BoatController::OnPhysicsStep() {
    if (!onWaterSurface_ || !waterSurface_) return;
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    const Ref<Collider> waterCollider = waterSurface_->Owner().Get<Collider>();
    if (!body || !waterCollider) return;

    float engine = 0, steer = 0;
    if (canControl) {
        PlayerInput& input = PlayerInput::Instance();
        engine = input.Throttle() - input.Brakes();
        // With throttle 0.2 and brake 0.7 the engine is -0.5, which drives backwards only if
        // `autoReverse` is set; otherwise it becomes 0.
        if (!autoReverse && engine <= 0) engine = 0;
        steer = input.Steer();
    }

    const Vector3 position = Owner().Position();
    const Vector3 right = Owner().Right(), up = Owner().Up(), forward = Owner().Forward();
    const float waterLevel = waterCollider->WorldBounds().Max().y;
    // With a height of 3, immersion is 0 at 1.5 above the water, 0.5 at water level and 1 at 1.5
    // below.
    const float immersion = Clamp01((size.y * 0.5f - (position.y - waterLevel)) / size.y);

    // The point shifts towards the lower side and the lower end of the hull, so the lift there
    // rights a tilted boat.
    Vector3 buoyancyPoint = Owner().TransformPoint({-right.y * size.x * 0.5f, 0, -forward.y * size.z * 0.5f});
    const float t = Time::Now();
    buoyancyPoint += waterSurface_->WaveOffset(t);
    // The minus sign turns gravity into lift. With volume 9000, an immersion of 1/3 carries a mass
    // of 3000.
    body->AddForceAtPosition(Physics::Gravity() * (-immersion * static_cast<float>(volume)), buoyancyPoint);

    const Vector3 propeller = Owner().TransformPoint({0, -size.y * 0.5f, -size.z * 0.5f});
    if (propeller.y < waterLevel) {
        const float rudder = steer * RudderSensivity() / 100 * kDegToRad;
        // Steering right pushes the stern to the left, which swings the bow right.
        const Vector3 direction = forward * std::cos(rudder) - right * std::sin(rudder);
        body->AddForceAtPosition(direction * motorForce * engine, propeller);
    }

    const Vector3 velocity = body->Velocity();
    const Vector3 local = Owner().InverseTransformDirection(velocity);
    const Vector3 resistance =
        Owner().TransformDirection(-Vector3(local.x * drag.x, local.y * drag.y, local.z * drag.z));
    // Drag acts below the water level, by half the height when upright and half the length when
    // standing on end, so it also tilts the hull.
    const Vector3 dragPoint(
        position.x, waterLevel - (std::abs(forward.y) * size.z * 0.5f + size.y * std::abs(up.y) * 0.5f), position.z);
    const float dragFactor = immersion * static_cast<float>(waterSurface_->waterDragFactor - 1) + 1;
    body->AddForceAtPosition(resistance * velocity.Length() * dragFactor, dragPoint);
    body->AddForceAtPosition(resistance * 500, body->WorldCenterOfMass());

    // Torque follows forward speed: none at rest, reversed when moving backwards. Full steer at
    // speed 5 with sensitivity 45 gives 2250.
    steeringTorque_ =
        Clamp(steer * Dot(velocity, forward) * RudderSensivity() * 10, -clampedMaxTorqueValue, clampedMaxTorqueValue);
    body->AddTorque(up * steeringTorque_);

    if (audio_) {
        audio_->SetVolume(std::abs(engine) + 0.3f);
        // Pitch trails the engine load gradually, running from 0.3 at idle towards 1 at full load.
        rpmPitch = Lerp(rpmPitch, std::abs(engine), Time::Delta() * 0.4f);
        audio_->SetPitch(rpmPitch * 0.7f + 0.3f);
    }
    onWaterSurface_ = false;
}

void BoatWheelCoursIndicator::OnFrame() {
    if (wheelTrans) Owner().SetRotation(Lerp(Owner().Rotation(), wheelTrans->Rotation(), Time::Delta() * lerpSpeed));
}

REGISTER(Boat, Vehicle) {}

REGISTER(BoatController, Component) {
    FIELDS(canControl, engineSound, engineSpume, mass, motorForce, rudderSensivity, steerSensivity, autoReverse,
           angularDrag, cogY, volume, size, clampedMaxTorqueValue, drag, rpmPitch);
    type.Probe("onWater", &BoatController::OnWaterSurface).Probe("steeringTorque", &BoatController::SteeringTorque);
}

REGISTER(BoatWheelCoursIndicator, Component) { FIELDS(wheelTrans, lerpSpeed); }

}  // namespace game
