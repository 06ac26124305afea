/*
 * Turns the vehicle's speed, its impacts and quick-time events into what the driver sees and
 * hears. `Init` hooks an effect to the scene, and `Effect` then returns the offset for the camera
 * in that frame, while some effects also write straight to the field of view, a sprite or a sound.
 * The speed-driven ones start from `SpeedFactor` and ease towards a goal derived from it. A
 * quick-time event makes its effect the manager's single one until the event finishes.
 */
#include "game/cameras/effects/camera_effects.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/effects/camera_effects_manager.h"
#include "game/session/game_manager.h"
#include "game/session/set_pieces/quick_time_events.h"
#include "game/vehicles/vehicle.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/sprites/sprite.h"

namespace game {
namespace {

constexpr float kStreakVolume = 0.3f;    ///< Of the wind, above which the streaks show.
constexpr float kShortestStreak = 0.3f;  ///< The least share of its texture that a streak shows.

Ref<Vehicle> CurrentVehicle() {
    const Ref<GameManager> session = GameManager::Instance();
    return session ? session->GetVehicle() : nullptr;
}

Camera& DrivingCamera() { return *CameraEffectsManager::Instance()->GetCamera(); }

}  // namespace

// Not clamped, so callers must expect values outside 0 to 1. For the shake's range of 120 to 180,
// a speed of 150 gives 0.5 and 90 gives -0.5.
std::optional<float> SpeedDrivenEffect::SpeedFactor() const {
    const Ref<Vehicle> vehicle = CurrentVehicle();
    if (!vehicle) return std::nullopt;
    const float speed = vehicle->Velocity() * CameraEffectsManager::Instance()->Settings().speedMultiplier;
    return (speed - speedRange.x) / (speedRange.y - speedRange.x);
}

float SpeedDrivenEffect::Smooth(float current, float goal) {
    // `smoothValue_` carries the speed of the change from frame to frame, so an effect can smooth
    // just one value with this.
    return SmoothDamp(current, goal, smoothValue_, dampening, Time::Delta());
}

CameraOffset DynamicFOV::Effect() {
    const std::optional<float> factor = SpeedFactor();
    if (!factor) return {};
    float& fov = DrivingCamera().fieldOfView;
    // The camera's own field is the smoothing's memory. Whatever another effect left there is the
    // starting point, brought within `fovClamp`.
    fov = Clamp(Smooth(fov, LerpUnclamped(fovClamp.x, fovClamp.y, *factor)), fovClamp.x, fovClamp.y);
    const float widening = fov / fovClamp.x - 1;
    // Makes up for half of the widening: a view of 78 degrees against 65 is 0.2 wider, which at a
    // distance of 10 moves the camera 1 forward.
    return {.position = {0, 0, CameraSettingsManager::Instance().CarCamera()->distance * widening / 2}};
}

void CameraShake::Init() {
    if (const Ref<GameManager> session = GameManager::Instance()) {
        session->VehicleLoaded.Subscribe(this, &CameraShake::OnVehicleLoaded);
    }
}

void CameraShake::Destroy() {
    if (const Ref<Vehicle> vehicle = CurrentVehicle()) vehicle->VehicleCollision.UnsubscribeAll(this);
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

void CameraShake::OnVehicleLoaded() {
    // The impact event belongs to the vehicle, so it can be joined no earlier than this.
    CurrentVehicle()->VehicleCollision.Subscribe(this, &CameraShake::OnVehicleCollision);
}

void CameraShake::OnVehicleCollision(const Collision& collision) {
    // Replaces what is left of an earlier impact instead of adding to it. A hit at 14 metres a
    // second counts as 10 by default.
    shakeMultiplier_ = Min(collision.relativeVelocity.Length(), collisionShakeMultiplier);
}

CameraOffset CameraShake::Effect() {
    Quaternion goal;
    if (const std::optional<float> factor = SpeedFactor()) {
        const float pitch = Random::Range(-1.0f, 1.0f) * (Max(*factor, 0.0f) + shakeMultiplier_);
        // Once the speed is above the start of its range, an impact adds to the pitch but not to
        // the yaw. At a factor of 0.5 without an impact, pitch reaches 0.87 degrees and yaw 0.435.
        const float yaw = Random::Range(-0.5f, 0.5f) * (*factor > 0 ? *factor : shakeMultiplier_);
        goal = Quaternion::Euler(Vector3(pitch, yaw, 0) * maxShakeAmplitude);
        shakeMultiplier_ = SmoothDamp(shakeMultiplier_, 0, decayVelocity_, collisionShakeDampening, Time::Delta());
    }
    // Takes just a share of each random goal, about 8% at rate 5 and 60 frames a second, which
    // turns the jumps into a tremble. It also runs without a vehicle, so that a shake can settle.
    lastShakeRoatation_ = Lerp(lastShakeRoatation_, goal, DampingFactor(dampening, Time::Delta()));
    return {.rotation = lastShakeRoatation_};
}

// The scene must hold this object with a sprite below it, as the result is used untested.
void DynamicVignette::Init() { vignette_ = Find::Named("Vignette")->GetInChildren<Sprite>(); }

CameraOffset DynamicVignette::Effect() {
    if (const std::optional<float> factor = SpeedFactor()) {
        // The sprite's present alpha is the starting point. At a speed of 85, half way through the
        // default range, the goal is 0.45.
        vignette_->color = vignetteColor.WithAlpha(Smooth(vignette_->color.a, *factor * maxAlpha));
    }
    return {};
}

void DynamicAudio::Init() {
    audioSource_ = Find::Named("DynamicAudio")->Get<AudioSource>();
    sprites_ = Find::Named("SpeedEffect")->GetAllInChildren<Renderer>();
}

CameraOffset DynamicAudio::Effect() {
    const std::optional<float> factor = SpeedFactor();
    if (!factor) return {};
    const float volume = Smooth(audioSource_->Volume(), *factor * maxAudioVolume);
    audioSource_->SetVolume(volume);

    for (const Ref<Renderer>& streak : sprites_) {
        // Follows the smoothed volume, not the speed. With a full volume of 1, a steady speed has
        // to pass 124 in the default range before the streaks show.
        streak->SetEnabled(volume > kStreakVolume);
        if (!streak->IsEnabled()) continue;
        const float shown = Random::Range(kShortestStreak, 1.0f);
        streak->OwnMaterial()->SetTextureScale({shown, 1});
        // Scale and offset add up to 1, so the visible part ends at the texture's edge: a share of
        // 0.4 shows it from 0.6 to 1. A new draw in each frame makes the flicker.
        streak->OwnMaterial()->SetTextureOffset({1 - shown, 0});
    }
    return {};
}

void QTECameraEffect::Init() {
    if (const Ref<QTEManager> events = QTEManager::Instance()) {
        events->QTEStarted.Subscribe(this, &QTECameraEffect::HandleQTEStarted);
        events->QTEFinished.Subscribe(this, &QTECameraEffect::HandleQTEFinished);
    }
}

void QTECameraEffect::Destroy() {
    if (const Ref<QTEManager> events = QTEManager::Instance()) {
        events->QTEStarted.Unsubscribe(this, &QTECameraEffect::HandleQTEStarted);
        events->QTEFinished.Unsubscribe(this, &QTECameraEffect::HandleQTEFinished);
    }
}

void QTECameraEffect::HandleQTEStarted(QTEBehaviur& qte) {
    const Ref<CameraEffectsManager> manager = CameraEffectsManager::Instance();
    manager->singleEffect = this;
    camera_ = manager->GetCamera();
    // The starting pose is taken from the camera as it stands, so the move begins without a jump.
    // The rotation is kept in world space, so that a turning rig does not drag the gaze along.
    lastLocalPosition_ = camera_->Owner().LocalPosition();
    lastRotation_ = camera_->Owner().Rotation();
    currentQTE_ = qte;
}

void QTECameraEffect::HandleQTEFinished(QTEBehaviur&) {
    CameraEffectsManager::Instance()->singleEffect = nullptr;
    // Without a camera and an event, `Effect` returns a neutral offset.
    camera_ = nullptr;
    currentQTE_ = nullptr;
}

CameraOffset QTECameraEffect::Effect() {
    if (!currentQTE_ || !camera_) return {};
    const Object& eye = camera_->Owner();
    const float share = DampingFactor(dampening, Time::Delta());
    // Eases the camera back to the rig's own origin, undoing the shift that other effects had
    // given it.
    lastLocalPosition_ = Lerp(lastLocalPosition_, Vector3::Zero(), share);
    // An event without a moving object keeps the camera looking where it looks.
    const Vector3 look =
        currentQTE_->obstacle ? (currentQTE_->obstacle->Position() - eye.Position()).Normalized() : eye.Forward();
    lastRotation_ = Lerp(lastRotation_, Quaternion::LookRotation(look), share);
    camera_->fieldOfView = SmoothDamp(camera_->fieldOfView, focusFOV, smoothValue_, fovDampening, Time::Delta());
    // The offset counts within the parent, so the parent's turn is taken out of the world
    // rotation: a gaze at heading 50 under a parent at 30 becomes 20.
    return {lastLocalPosition_, eye.Parent() ? eye.Parent()->Rotation().Inverse() * lastRotation_ : lastRotation_};
}

REGISTER(CameraEffect) { FIELDS(isEnabled); }
REGISTER(SpeedDrivenEffect, CameraEffect) { FIELDS(speedRange, dampening); }
REGISTER(DynamicFOV, SpeedDrivenEffect) { FIELDS(fovClamp); }
REGISTER(CameraShake, SpeedDrivenEffect) {
    FIELDS(maxShakeAmplitude, collisionShakeMultiplier, collisionShakeDampening);
}
REGISTER(DynamicVignette, SpeedDrivenEffect) { FIELDS(vignetteColor, maxAlpha); }
REGISTER(DynamicAudio, SpeedDrivenEffect) { FIELDS(maxAudioVolume); }
REGISTER(QTECameraEffect, CameraEffect) { FIELDS(dampening, fovDampening, focusFOV); }

}  // namespace game
