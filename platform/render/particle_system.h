#pragma once

#include <optional>

#include "platform/core/random.h"
#include "platform/render/renderer.h"

namespace platform {

/// A value that each particle draws between two limits. Authored as one number or as [min, max].
struct ParticleRange {
    float min = 0, max = 0;

    constexpr ParticleRange(float value = 0) : min(value), max(value) {}
    constexpr ParticleRange(float min, float max) : min(min), max(max) {}
};

/// Where particles start, and which way they fly.
enum class EmitterShape : uint8_t {
    Cone,    ///< From a disc of `radius`, within `angle` of +z.
    Sphere,  ///< From inside `radius`, outwards.
    Ring,    ///< From a circle of `radius` round +z, along +z.
    Box,     ///< From inside `box`, along +z.
};

enum class ParticleFacing : uint8_t {
    Camera,
    Velocity,  ///< A streak along its flight; see `stretch`.
    Ground,    ///< Lies level.
};

/// What `ParticleSystem::Emit` takes from the caller rather than from the settings. Position and velocity are in the
/// space that the system simulates in.
struct EmitParams {
    std::optional<Vector3> position, velocity;
    std::optional<float> lifetime, size;
    std::optional<Color> color;
};

/// Smoke, sparks, spray and glitter. It moves with game time, and draws from a random stream of its own, so effects
/// never change the course of a game. The object's scale scales the shape and the size of new particles.
class ParticleSystem : public Renderer {
public:
    // Emission
    bool playOnEnable = true;
    bool loop = true;
    float duration = 1;       ///< Seconds in one cycle.
    float emissionRate = 10;  ///< Particles a second while it plays.
    int burst = 0;            ///< Particles at the start of each cycle.
    int maxParticles = 200;   ///< No more are emitted while this many live.
    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float angle = 20;  ///< Degrees.
    Vector3 box = Vector3::One();
    bool worldSpace = true;  ///< Particles stay behind when the object moves.

    // A new particle
    ParticleRange startLifetime = 1;
    ParticleRange startSpeed = 1;
    ParticleRange startSize = 0.5f;  ///< Metres across.
    ParticleRange spin;              ///< Degrees a second. A spinning particle starts at any angle.
    Color startColor = Color::White();

    // Its life
    float gravity = 0;           ///< A share of the earth's; negative rises.
    float drag = 0;              ///< The share of its speed lost each second.
    float endSize = 1;           ///< Multiplies its size by the end.
    Color endColor{1, 1, 1, 0};  ///< Multiplies its colour by the end.
    float fadeIn = 0;            ///< The share of its life that it takes to appear.
    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0.05f;  ///< Seconds of flight that a streak covers.

    // These three also reach the systems of the active objects below.
    /// Starts emitting; no change when it is.
    void Play();
    /// Stops emitting. Living particles go on.
    void Stop();
    /// Removes the living particles.
    void Clear();

    /// Emits at once, playing or not.
    void Emit(int count, const EmitParams& params = {});
    /// Whether it is emitting.
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    Bounds LocalBounds() const override;
    Drawable Prepare(const Camera& camera) override;

private:
    struct Particle {
        Vector3 position, velocity;
        Color color;
        float age = 0, lifetime = 0, size = 0, angle = 0, spin = 0;
    };

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    std::string_view DefaultMaterial() const override { return "Materials/Particle"; }
    bool IsInWorldSpace() const override { return true; }

    void Start();
    void Advance(float seconds);
    void EmitDue(float seconds);
    /// A start in the object's space, with the direction of flight.
    Ray DrawStart();
    float Draw(ParticleRange range) { return random_.Range(range.min, range.max); }
    Vector3 WorldPosition(const Particle& particle) const;

    std::vector<Particle> particles_;
    RandomStream random_;
    Mesh quads_;
    bool playing_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float owed_ = 0;  ///< The fraction of a particle left over from the last frame.
};

}  // namespace platform
