/*
 * Turns engine, wheel and collision state into particles and sounds. Two components make exhaust
 * pops with the same ExhaustPressure steps: Follow measures how fast the engine speed changes, a
 * fast change off the throttle sets the pressure, and Vent lets it down after each pop. Collisions
 * arrive through the vehicle's event, and both subscribers remove themselves in OnDestroy. The
 * smoke and the turbo work from the drivetrain every frame. Whatever is divided by the frame time
 * is skipped when a frame has none.
 */
#include "game/vehicles/effects/vehicle_effects.h"

#include "game/audio_performance/engine_sound/sound_controller.h"
#include "game/input/player_input.h"
#include "game/vehicles/carkit/car_controller.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/carkit/wheel.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr float kKmhPerMetreASecond = 3.6f;
// A pressure of 6 gives a volume of 1.
constexpr float kBackfireVolume = 0.5f / 3;  ///< Of each unit of pressure.
constexpr float kSmokePerIntensity = 14;     ///< Exhaust particles a second at full intensity.
constexpr float kSmokeAtPower = 1.2f;        ///< The smoke's intensity at the engine's peak power.
constexpr float kSmokeOnThrottle = 2.5f;     ///< How much more the pedal makes.
constexpr float kSmokeChange = 0.05f;        ///< Smaller changes are not worth a new emission rate.
constexpr float kTurboBoostRpm = 2200;       ///< Where the turbo gives its full boost.
constexpr float kBlowOffDrop = -0.1f;        ///< Pressure a second that a closing throttle must shed to blow off.
constexpr float kSparkSpread = 90;           ///< Degrees off the impact that sparks fly.
constexpr float kEffectLift = 1;             ///< m above the contact that an impact effect plays.

/// Emits one particle at a world point, whichever space the system simulates in.
void EmitAt(ParticleSystem& system, EmitParams& params, Vector3 point, std::optional<Vector3> velocity = {}) {
    // A system that simulates in its own space needs the point in that space, or the particle
    // would appear displaced by the system's own transform.
    params.position = system.worldSpace ? point : system.Owner().InverseTransformPoint(point);
    // An absent velocity is written too: callers reuse one set of params, and dust must not
    // inherit the velocity of an earlier spark.
    params.velocity = velocity && !system.worldSpace ? system.Owner().InverseTransformDirection(*velocity) : velocity;
    system.Emit(1, params);
}

}  // namespace

bool ExhaustPressure::Follow(const Drivetrain& drivetrain) {
    // A paused frame has no time to measure a change by: divided by it, the engine's speed would read as no number,
    // and a pressure still up would pop again in every frame for as long as the game stays paused.
    const float seconds = Time::Delta();
    if (seconds <= 0) return false;
    const float normalized = (drivetrain.rpm + drivetrain.minRPM) / drivetrain.maxRPM;
    // The result is an absolute rate, so a rise counts like a fall. With a maxRPM of 8000, a
    // change of 800 within 0.0125 s is 0.1 / 0.0125 = 8.
    deltaRpm = std::abs(rpmNormalizedLast - normalized) / seconds;
    rpmNormalizedLast = normalized;
    // A maxRPM of 0 makes the rate infinite or not a number; answering false keeps it out of the
    // pressure.
    return std::isfinite(deltaRpm);
}

void ExhaustPressure::Vent(const Drivetrain& drivetrain) {
    // The rate is 10 to 30 times the pressure, per second: at a pressure of 6 and a frame of 1/60
    // s, 1 to 3 units go. The part the throttle leaves open is the least rate, so a small
    // remainder reaches 0 instead of shrinking for ever.
    const float rate = Max(std::abs(exhaustHeaderPressure * Random::Range(10.0f, 30.0f)), 1 - drivetrain.throttle);
    exhaustHeaderPressure = Max(exhaustHeaderPressure - rate * Time::Delta(), 0.0f);
}

// ---- VehicleVFXManager

void VehicleVFXManager::OnFirstFrame() {
    vehicle = Owner().GetInParents<Vehicle>();
    if (!vehicle) return;
    drivetrain = vehicle->Owner().Get<Drivetrain>();
    controller = vehicle->Owner().Get<CarController>();
    vehicle->VehicleCollision.Subscribe(this, &VehicleVFXManager::HandleCollision);
    wheels = vehicle->Wheels();
    audioSource = Owner().Get<AudioSource>();
}

void VehicleVFXManager::OnDestroy() {
    // Undoes the subscription of OnFirstFrame, so that the event no longer calls a destroyed
    // component. The vehicle is null when no parent had one.
    if (vehicle) vehicle->VehicleCollision.Unsubscribe(this, &VehicleVFXManager::HandleCollision);
}

// By default 110 km/h gives (110 - 60) * 20 / 100 = 10 lines. Below the range the count is
// negative, which the caller must filter out; above it the count grows on, to 30 at 210 km/h. An
// empty range gives none.
int VehicleVFXManager::SpeedLineCount(float kmh) const {
    const float span = speedLinesVelocityRange.y - speedLinesVelocityRange.x;
    return span > 0 ? RoundToInt((kmh - speedLinesVelocityRange.x) * maxSpeedLines / span) : 0;
}

void VehicleVFXManager::OnAfterFrame() {
    if (!vehicle) return;
    const float kmh = vehicle->Velocity() * kKmhPerMetreASecond;
    if (const int count = SpeedLineCount(kmh); count > 0 && speedLines) speedLines->Emit(count);
    EmitWheelParticles(kmh);
    Backfire();
}

void VehicleVFXManager::EmitWheelParticles(float kmh) {
    const float span = wheelVFXVelocityRange.y - wheelVFXVelocityRange.x;
    // By default 32.5 km/h is halfway from 5 to 60 and gives half size. An empty range means full
    // size at any speed.
    const float size = span > 0 ? Clamp01((kmh - wheelVFXVelocityRange.x) / span) : 1;
    for (const Ref<Wheel>& wheel : wheels) {
        // A wheel without ground under it has no collider, and so no tag and no contact point.
        if (!wheel || !wheel->hitDown.collider) continue;
        hitTag = wheel->hitDown.collider->Owner().Tag();
        const Vector3 ground = wheel->hitDown.point;
        // The first entry with the ground's tag wins; ground without an entry raises no dust, but
        // can still give drift smoke.
        const auto surface = std::ranges::find(wheelsVFX, hitTag, &WheelVFX::tag);
        if (surface != wheelsVFX.end() && surface->particle) {
            surface->particle->Owner().SetLocalScale(Vector3::One() * size);
            EmitAt(*surface->particle, emitParams, ground);
        }
        if (wheel->IsSkidSmoke() && driftSmoke) EmitAt(*driftSmoke, emitParams, ground);
    }
}

void VehicleVFXManager::Backfire() {
    // Follow comes before the throttle and speed tests because it must see every frame: after a
    // gap, a change built up over many frames would be divided by the time of one.
    if (!drivetrain || !exhaust.Follow(*drivetrain)) return;
    if ((controller && controller->throttle >= 1) || drivetrain->rpm <= drivetrain->maxTorqueRPM) return;
    // The pressure is replaced, not added to, so it is as high as the latest fast change.
    if (exhaust.deltaRpm > maxDeltaRpm) exhaust.exhaustHeaderPressure = exhaust.deltaRpm;
    // While a clip still sounds there is neither a new pop nor any venting, so the pressure waits
    // for the next one.
    if (exhaust.exhaustHeaderPressure <= 0 || (audioSource && audioSource->IsPlaying())) return;
    if (audioSource && !exhaustBackfireClips.empty())
        audioSource->PlayOneShot(Random::Stream().Pick(exhaustBackfireClips),
                                 exhaust.exhaustHeaderPressure * kBackfireVolume);
    for (const Ref<ParticleSystem>& flame : exhaustBackfires) {
        if (flame) flame->Emit(1);
    }
    exhaust.Vent(*drivetrain);
}

void VehicleVFXManager::HandleCollision(const Collision& collision) {
    if (!collisionSparks) return;
    const Vector3 direction = collision.relativeVelocity.Normalized();
    for (const ContactPoint& contact : collision.contacts) {
        // The upper bound is excluded, so the defaults give 5 to 14 sparks for each contact.
        const int sparks = Random::Range(minSparksAmount, maxSparksAmount);
        for (int i = 0; i < sparks; ++i) {
            const Quaternion spread = Quaternion::Euler(Random::Range(-kSparkSpread, kSparkSpread),
                                                        Random::Range(-kSparkSpread, kSparkSpread),
                                                        Random::Range(-kSparkSpread, kSparkSpread));
            // The random turn scatters where a spark starts, up to 1 m from the contact; its
            // velocity is half the impact's for all of them.
            EmitAt(*collisionSparks, emitParams, contact.point + spread * direction * Random::Range(0.0f, 1.0f),
                   collision.relativeVelocity / 2);
        }
    }
    emitParams.velocity.reset();
}

// ---- VehicleEffectsManager

void VehicleEffectsManager::OnCreate() {
    if (vehicle) vehicle->VehicleCollision.Subscribe(this, &VehicleEffectsManager::HandleCollision);
}

void VehicleEffectsManager::OnDestroy() {
    if (vehicle) vehicle->VehicleCollision.Unsubscribe(this, &VehicleEffectsManager::HandleCollision);
}

void VehicleEffectsManager::StopAllEffects() {
    for (const Ref<ParticleSystem>& effect : collisionEffect) {
        if (effect) effect->Stop();
    }
}

void VehicleEffectsManager::HandleCollision(const Collision& collision) {
    if (collision.contacts.empty()) return;
    // The first contact stands for the whole collision, so one collision starts at most one
    // effect.
    const Vector3 point = collision.contacts[0].point;
    const float now = Time::Now();
    // Going backwards lets expired entries be erased without skipping any. With the defaults, an
    // impact 0.1 s after a logged one is dropped at 0.3 m from it, and plays at 0.5 m.
    for (int i = Count(collisions) - 1; i >= 0; --i) {
        if (now - collisions[i].time >= minTime) {
            collisions.erase(collisions.begin() + i);
        } else if (Distance(collisions[i].position, point) < minDistance) {
            return;
        }
    }
    StartRoutine(PlayEffect(point));
}

Routine VehicleEffectsManager::PlayEffect(Vector3 position) {
    co_await NextFrame();
    // An empty pool has nothing to index, and its size is the divisor of the turn below.
    if (collisionEffect.empty()) co_return;
    const Ref<ParticleSystem> effect = collisionEffect[currentFree];
    // The turn moves on even past a missing effect. With three effects the order is 0, 1, 2, 0, so
    // the fourth impact takes over the first effect, even if it is still playing.
    currentFree = (currentFree + 1) % Count(collisionEffect);
    if (effect) {
        effect->Owner().SetPosition(position + Vector3::Up() * kEffectLift);
        effect->Play();
    }
    collisions.push_back({Time::Now(), position});
}

// ---- ExhaustParticleController

void ExhaustParticleController::SetIntensity(float value) {
    // The lower limit keeps a little smoke at idle, and the upper one keeps the opacity within 1.
    // At 0.5 the exhaust gives 7 particles a second.
    intensity = Clamp(value, 0.1f, 1.0f);
    if (!particle) return;
    particle->emissionRate = intensity * kSmokePerIntensity;
    particle->startColor.a = intensity;
}

void ExhaustParticleController::OnFrame() {
    if (!drivetrain) return;
    // At half of the peak-power speed this is 0.5 * 1.2 = 0.6. With the pedal pressed it becomes
    // 1.5, which SetIntensity cuts to 1.
    newIntensity = drivetrain->rpm / drivetrain->maxPowerRPM * kSmokeAtPower;
    if (PlayerInput::Instance().Throttle() != 0) newIntensity *= kSmokeOnThrottle;
    if (std::abs(newIntensity - intensity) > kSmokeChange) SetIntensity(newIntensity);
}

// ---- CarBackfire

void CarBackfire::OnFirstFrame() {
    drivetrain = Owner().GetInParents<Drivetrain>();
    controller = Owner().GetInParents<CarController>();
    particles = Owner().GetAllInChildren<ParticleSystem>();
    audio = Owner().GetInChildren<AudioSource>();
}

void CarBackfire::OnFrame() {
    if (!drivetrain || !exhaust.Follow(*drivetrain)) return;
    // Without a controller the throttle counts as released, and the engine speed alone decides.
    const bool offThrottle = (!controller || controller->throttle < 1) && drivetrain->rpm > drivetrain->maxTorqueRPM;
    if (offThrottle && exhaust.deltaRpm > maxDeltaRpm) exhaust.exhaustHeaderPressure = exhaust.deltaRpm;
    if (!offThrottle || exhaust.exhaustHeaderPressure <= 0) {
        // Back on the throttle or at low speed, leftover pressure is dropped, so it cannot pop at
        // the next release.
        exhaust.exhaustHeaderPressure = 0;
        return;
    }
    if (audio && audio->IsPlaying()) return;
    if (audio && !backfireClip.empty())
        audio->PlayOneShot(Random::Stream().Pick(backfireClip), exhaust.exhaustHeaderPressure * kBackfireVolume);
    for (const Ref<ParticleSystem>& flame : particles) {
        if (flame) flame->Emit(1, {.lifetime = Random::Range(0.1f, 0.2f), .size = Random::Range(0.2f, 0.25f)});
    }
    exhaust.Vent(*drivetrain);
}

// ---- CarTurbocharger

void CarTurbocharger::OnFirstFrame() {
    drivetrain = Owner().Get<Drivetrain>();
    sound = Owner().Get<SoundController>();
    // Without a SoundController there are no sources, but the pressure is still worked out each
    // frame.
    if (!sound) return;
    if (whistleAudio) whistleSource = sound->CreateAudioSource(whistleAudio, true, true, Vector3::Zero());
    if (blowOffAudio) blowOffSource = sound->CreateAudioSource(blowOffAudio, false, false, Vector3::Zero());
}

void CarTurbocharger::OnFrame() {
    // A paused frame has no time to measure a change by.
    const float seconds = Time::Delta();
    if (!drivetrain || seconds <= 0) return;
    throttle = drivetrain->throttle;
    // The boost is half at 1100 rpm and full from 2200 rpm on.
    const float boost = Clamp01(drivetrain->rpm / kTurboBoostRpm);
    prev_pressure = actual_pressure;
    // At full boost and throttle the defaults add 1 a second while the valve below takes 0.625, so
    // 0.5 is reached after about 1.3 s. Above the maximum only the valve works, which holds the
    // pressure close to it.
    if (actual_pressure <= maxPressure) actual_pressure += boost * throttle * maxPressure * (seconds / lagTime);
    if (actual_pressure > 0) actual_pressure -= maxPressure * (seconds / valveTime);
    // A lagTime or valveTime of 0 makes the step infinite or not a number, and without this the
    // pressure would never recover.
    if (!std::isfinite(actual_pressure)) actual_pressure = 0;
    deltaPressure = (actual_pressure - prev_pressure) / seconds;

    const float share = actual_pressure / maxPressure;
    if (whistleSource && whistleAudio) {
        // The last bleed can take the pressure slightly below 0, so the volume is clamped.
        whistleSource->SetVolume(Clamp01(share) * whistleVolume);
        // The pitch rises from 1 without pressure to 3 at the maximum.
        whistleSource->SetPitch(share * 2 + 1);
    }
    if (blowOffSource && blowOffAudio && !blowOffSource->IsPlaying()) {
        // The volume is set before the release below, so the sound is as loud as the pressure that
        // was let go.
        blowOffSource->SetVolume(Clamp01(share) * blowOffVolume);
        blowOffSource->SetPitch(1);
        // With the throttle closed the valve alone sheds 0.5 / 0.8 = 0.625 a second by default,
        // well past the limit of 0.1.
        if (deltaPressure < kBlowOffDrop && throttle == 0) {
            blowOffSource->Play();
            // Once emptied, the pressure has nothing left to bleed, so the drop is not seen again
            // until the boost has rebuilt.
            actual_pressure = prev_pressure = 0;
        }
    }
}

REGISTER(WheelVFX) { FIELDS(particle, tag); }
REGISTER(VehicleVFXManager, Component) {
    FIELDS(speedLines, maxSpeedLines, speedLinesVelocityRange, exhaustBackfires, exhaustBackfireClips, maxDeltaRpm,
           collisionSparks, minSparksAmount, maxSparksAmount, driftSmoke, wheelVFXVelocityRange, wheelsVFX);
}
REGISTER(VehicleEffectsManager, Component) {
    FIELDS(collisionEffect, vehicle, minDistance, minTime);
    METHODS(StopAllEffects);
}
REGISTER(ExhaustParticleController, Component) {
    FIELDS(particle, drivetrain);
    // Writes go through SetIntensity, so a value set from outside is limited too and reaches the
    // particles at once.
    type.Property("Intensity", &ExhaustParticleController::Intensity, &ExhaustParticleController::SetIntensity);
}
REGISTER(CarBackfire, Component) {
    FIELDS(backfireClip, maxDeltaRpm);
    type.Probe("Pressure", &CarBackfire::Pressure);
}
REGISTER(CarTurbocharger, Component) {
    FIELDS(whistleAudio, blowOffAudio, whistleVolume, blowOffVolume, lagTime, valveTime, maxPressure);
    type.Probe("Pressure", &CarTurbocharger::Pressure);
}

}  // namespace game
