#pragma once

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/render/particle_system.h"

namespace game {

class CarController;
class Drivetrain;
class SoundController;
class Vehicle;
class Wheel;

/// The surface particles of one kind of ground, by its tag.
struct WheelVFX {
    Ref<ParticleSystem> particle;
    std::string tag;
};

/// The pressure of unburnt fuel in the exhaust, which pops when the engine's speed falls fast off the throttle.
struct ExhaustPressure {
    float exhaustHeaderPressure = 0;
    float rpmNormalizedLast = 0;
    float deltaRpm = 0;  ///< Change of the engine's share of its speed range, per second.

    /// Takes in this frame's engine speed. Answers false in a frame that has no time.
    bool Follow(const Drivetrain& drivetrain);
    /// After a pop: lets the pressure down.
    void Vent(const Drivetrain& drivetrain);
};

/// Turns a vehicle's state into particles and sounds: speed lines, dust by ground, drift smoke, sparks on impacts and
/// exhaust backfire.
class VehicleVFXManager : public Component {
public:
    Ref<ParticleSystem> speedLines;
    int maxSpeedLines = 20;                    ///< Particles a frame at the top of the range.
    Vector2 speedLinesVelocityRange{60, 160};  ///< km/h where they start, and where they are most.
    std::vector<Ref<ParticleSystem>> exhaustBackfires;
    std::vector<std::shared_ptr<AudioClip>> exhaustBackfireClips;
    float maxDeltaRpm = 6;
    Ref<ParticleSystem> collisionSparks;
    int minSparksAmount = 5, maxSparksAmount = 15;  ///< A contact's sparks; the upper bound is excluded.
    Ref<ParticleSystem> driftSmoke;
    Vector2 wheelVFXVelocityRange{5, 60};  ///< km/h over which surface particles grow to full size.
    std::vector<WheelVFX> wheelsVFX;

    /// The speed lines of a frame at this speed.
    int SpeedLineCount(float kmh) const;

private:
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;
    void HandleCollision(const Collision& collision);
    void EmitWheelParticles(float kmh);
    void Backfire();

    Ref<Vehicle> vehicle;
    Ref<Drivetrain> drivetrain;
    Ref<CarController> controller;
    std::vector<Ref<Wheel>> wheels;
    Ref<AudioSource> audioSource;
    EmitParams emitParams;
    ExhaustPressure exhaust;
    std::string hitTag;
};

/// A pooled impact effect at each impact of a vehicle that is not just beside a recent one.
class VehicleEffectsManager : public Component {
public:
    std::vector<Ref<ParticleSystem>> collisionEffect;  ///< Played in turn.
    Ref<Vehicle> vehicle;
    float minDistance = 0.4f;  ///< m
    float minTime = 0.2f;      ///< s

    /// Stops every effect of the pool.
    void StopAllEffects();

private:
    struct CollisionLog {
        float time;
        Vector3 position;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void HandleCollision(const Collision& collision);
    Routine PlayEffect(Vector3 position);

    int currentFree = 0;
    std::vector<CollisionLog> collisions;
};

/// Exhaust smoke whose amount and opacity follow the engine and the throttle.
class ExhaustParticleController : public Component {
public:
    Ref<ParticleSystem> particle;
    Ref<Drivetrain> drivetrain;

    float Intensity() const { return intensity; }
    /// 0.1..1: the smoke a second is 14 times it, and its opacity is it.
    void SetIntensity(float value);

private:
    void OnFirstFrame() override { SetIntensity(0.1f); }
    void OnFrame() override;

    float newIntensity = 0;
    float intensity = 0.2f;
};

/// Exhaust pops with sound, by themselves.
class CarBackfire : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> backfireClip;
    float maxDeltaRpm = 6;  ///< Engine tuning lowers it, so a tuned engine pops more often.

    float Pressure() const { return exhaust.exhaustHeaderPressure; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Drivetrain> drivetrain;
    Ref<CarController> controller;
    Ref<AudioSource> audio;
    std::vector<Ref<ParticleSystem>> particles;
    ExhaustPressure exhaust;
};

/// The whistle of a turbo as its boost builds, and the blow-off valve when the throttle is let go.
class CarTurbocharger : public Component {
public:
    std::shared_ptr<AudioClip> whistleAudio, blowOffAudio;
    float whistleVolume = 1, blowOffVolume = 1;
    float lagTime = 0.5f;    ///< s for the boost to build.
    float valveTime = 0.8f;  ///< s for it to bleed off.
    float maxPressure = 0.5f;

    float Pressure() const { return actual_pressure; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Drivetrain> drivetrain;
    Ref<SoundController> sound;
    Ref<AudioSource> whistleSource, blowOffSource;
    float throttle = 0;
    float prev_pressure = 0, actual_pressure = 0, deltaPressure = 0;
};

}  // namespace game
