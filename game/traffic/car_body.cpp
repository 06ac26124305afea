/*
 * Handles what a traffic car does around its driving: removal after a crash, wheel and flare
 * visuals, and roll resistance. TrafficCarBody follows whether the body is on screen, and
 * TrafficCarVisualUpdate reads that flag to skip its work for unseen cars. Both depend on the
 * TrafficCarBehaviour found in OnCreate and do nothing without it. The anti-roll bar stands apart
 * and acts on the rigid body in the physics step.
 */
#include "game/traffic/car_body.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/lens_flare.h"

namespace game {
namespace {

float Elapsed() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->ElapsedTime() : 0;
}

}  // namespace

void TrafficCarBody::OnCreate() { car_ = Owner().GetInParents<TrafficCarBehaviour>(); }

void TrafficCarBody::OnBecameVisible() {
    visible = true;
    saveTime_ = true;
}

void TrafficCarBody::OnBecameInvisible() {
    visible = false;
    // The time is taken once per departure, and only for a car that has already crashed; coming
    // into view arms it anew.
    if (car_ && car_->Crashed && despawnAfterCrash && saveTime_) {
        saveTime_ = false;
        invisibleStartTime_ = Elapsed();
    }
}

void TrafficCarBody::OnFrame() {
    if (!car_ || !car_->Crashed || !despawnAfterCrash || saveTime_) return;
    // A car that left the screen at 40 s goes at 43 s with the default invisibleTime of 3.
    if (Elapsed() < invisibleStartTime_ + invisibleTime) return;
    if (const Ref<TrafficManager> manager = TrafficManager::Instance()) manager->DisableVehicle(*car_, true);
}

void TrafficCarVisualUpdate::OnCreate() {
    car_ = Owner().Get<TrafficCarBehaviour>();
    body_ = Owner().GetInChildren<TrafficCarBody>(Include::Inactive);
    if (const Ref<CarCameras> rig = CameraSettingsManager::Instance().CarCamera()) cameraTransform_ = rig->Owner();
}

// Both vectors are expected to have unit length. At 60 degrees between them `facing` is 0.5 and
// `apart` is 1, which gives 10 * ln(1.4), about 3.4 before the cap. Beyond about 69 degrees the
// logarithm is negative and the flare is dark.
float TrafficCarVisualUpdate::FlareBrightness(Vector3 cameraForward, Vector3 flareForward) {
    const float facing = Clamp01(Dot(cameraForward, flareForward));
    const float apart = (flareForward - cameraForward).Length();
    // Looking away gives a logarithm of 0 or less and looking straight along it a division by 0: both are dark or
    // as bright as a flare goes.
    if (facing <= 0 || apart <= 0) return facing <= 0 ? 0 : LensFlare::kMaxBrightness;
    return Clamp(10 * std::log(2.8f * facing) / apart, 0.0f, LensFlare::kMaxBrightness);
}

void TrafficCarVisualUpdate::OnAfterFrame() {
    if (body_ && !body_->visible) return;
    if (!car_ || !car_->Initialized) return;
    // A rewind poses the car itself; a level without a rewind controller draws its cars as they drive.
    if (const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
        recorder && recorder->State() != RecorderState::Recording) {
        return;
    }
    // Wheels and meshes are paired by index, so the shorter list ends the loop.
    for (int i = 0; i < Count(car_->wheelColliders) && i < Count(wheelTransforms); ++i) {
        const Ref<WheelCollider>& wheel = car_->wheelColliders[i];
        if (!wheel || !wheelTransforms[i]) continue;
        wheelTransforms[i]->SetPosition(wheel->WheelPosition());
        wheelTransforms[i]->SetRotation(wheel->WheelRotation());
    }
    if (flares.empty() || !cameraTransform_) return;
    const Vector3 forward = cameraTransform_->Forward();
    for (const Ref<LensFlare>& flare : flares) {
        if (flare) flare->brightness = FlareBrightness(forward, flare->Owner().Forward());
    }
}

void TrafficCarAntiRollBar::OnCreate() { body_ = Owner().Get<RigidBody>(); }

float TrafficCarAntiRollBar::Travel(const WheelCollider& wheel) {
    const std::optional<CastHit>& hit = wheel.GroundHit();
    if (!hit || wheel.suspensionDistance <= 0) return 1;
    const float y = wheel.Owner().InverseTransformPoint(hit->point).y;
    // The contact lies below the wheel's origin, so y is negative. With radius 0.35,
    // suspensionDistance 0.2 and y at -0.45 the result is (0.45 - 0.35) / 0.2 = 0.5.
    return (-y - wheel.radius) / wheel.suspensionDistance;
}

void TrafficCarAntiRollBar::Push(const Ref<WheelCollider>& left, const Ref<WheelCollider>& right) {
    if (!left || !right) return;
    // If the car leans right, with travel 0.8 on the left and 0.2 on the right, the force is 0.6 *
    // 5000 = 3000: the left side is pressed down and the right side lifted. A wheel in the air
    // counts as 1 but gets no push itself.
    const float force = (Travel(*left) - Travel(*right)) * antiRoll;
    if (left->IsGrounded()) body_->AddForceAtPosition(left->Owner().Up() * -force, left->Owner().Position());
    if (right->IsGrounded()) body_->AddForceAtPosition(right->Owner().Up() * force, right->Owner().Position());
}

void TrafficCarAntiRollBar::OnPhysicsStep() {
    if (!body_) return;
    Push(frontLeft, frontRight);
    Push(backLeft, backRight);
}

REGISTER(TrafficCarBody, Component) { FIELDS(despawnAfterCrash, invisibleTime); }
REGISTER(TrafficCarVisualUpdate, Component) { FIELDS(wheelTransforms, flares); }
REGISTER(TrafficCarAntiRollBar, Component) { FIELDS(frontLeft, frontRight, backLeft, backRight, antiRoll); }

}  // namespace game
