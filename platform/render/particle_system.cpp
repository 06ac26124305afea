/*
 * Simulates particles and turns them into quads for the camera at hand. After each frame the
 * living particles move and age, then new ones are emitted from the rate and the burst that are
 * due. Positions and velocities are kept in world space or the object's space, as `worldSpace`
 * says, and are converted for bounds and drawing. `playing_` governs only the timed emission, so
 * living particles finish after a stop.
 */
#include "platform/render/particle_system.h"

#include "platform/core/json.h"
#include "platform/reflect/register.h"
#include "platform/render/camera.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

constexpr Vector3 kEarthGravity{0, -9.81f, 0};
// Gives `EmitDue` a cycle to wrap by even when the duration is 0.
constexpr float kShortestCycle = 0.01f;

bool ReadRange(ParticleRange& range, const Json& json) {
    // One number sets both limits: 3 becomes [3, 3].
    if (json.IsNumber()) range = json.AsFloat();
    if (json.IsArray()) range = {json[0].AsFloat(), json[1].AsFloat()};
    return json.IsNumber() || json.IsArray();
}

}  // namespace

void ParticleSystem::Play() {
    // Calls `Start` rather than `Play`, which would walk the children again for each system found.
    for (const Ref<ParticleSystem>& system : Owner().GetAllInChildren<ParticleSystem>()) system->Start();
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : Owner().GetAllInChildren<ParticleSystem>()) system->playing_ = false;
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : Owner().GetAllInChildren<ParticleSystem>()) system->particles_.clear();
}

void ParticleSystem::Emit(int count, const EmitParams& params) {
    if (!IsActiveAndEnabled()) return;
    const Vector3 scale = Abs(Owner().WorldScale());
    // The count is cut to the room left: with 190 of 200 alive, a request for 30 yields 10. A
    // negative result emits nothing.
    for (count = Min(count, maxParticles - ParticleCount()); count > 0; --count) {
        Ray start = DrawStart();
        // Converts only the drawn start; the caller's position and velocity are used as they are.
        if (worldSpace) start = {Owner().TransformPoint(start.origin), Owner().TransformDirection(start.direction)};
        Particle& particle = particles_.emplace_back();
        particle.position = params.position.value_or(start.origin);
        // `value_or` evaluates its argument even when it is not needed, so the random stream
        // advances equally whether or not the caller gives a value.
        particle.velocity = params.velocity.value_or(start.direction * Draw(startSpeed));
        particle.color = params.color.value_or(startColor);
        particle.lifetime = params.lifetime.value_or(Draw(startLifetime));
        // Only the x scale counts, and it applies to a size from the caller too.
        particle.size = params.size.value_or(Draw(startSize)) * scale.x;
        particle.spin = Draw(spin);
        particle.angle = particle.spin == 0 ? 0 : Draw({0, 360});
    }
}

void ParticleSystem::OnCreate() { random_ = RandomStream(InstanceId()); }

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Start();
}

void ParticleSystem::OnDisable() {
    // Without this, `Start` would take the system for a playing one on the next enable and begin
    // no new cycle.
    playing_ = false;
    particles_.clear();
    Renderer::OnDisable();
}

void ParticleSystem::OnAfterFrame() {
    if (Time::Delta() <= 0) return;
    // Moving comes before emitting, so a new particle is shown at its start with age 0.
    Advance(Time::Delta());
    if (playing_) EmitDue(Time::Delta());
}

void ParticleSystem::Start() {
    // A system that already plays keeps its cycle, so a repeated call does not repeat the burst.
    if (std::exchange(playing_, true)) return;
    cycleTime_ = owed_ = 0;
    burstDue_ = true;
}

void ParticleSystem::Advance(float seconds) {
    if (particles_.empty()) return;
    // In the object's space the pull is turned the opposite way, so that it stays downward in the
    // world when the object is tilted.
    const Vector3 pull = (worldSpace ? kEarthGravity : Owner().InverseTransformDirection(kEarthGravity)) * gravity;
    for (Particle& particle : particles_) {
        // With a drag of 2 and a step of 0.1 s, 0.8 of the speed remains. The clamp keeps a long
        // step from reversing the flight.
        particle.velocity = (particle.velocity + pull * seconds) * Clamp01(1 - drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitDue(float seconds) {
    if (std::exchange(burstDue_, false)) Emit(burst);
    // At 10 a second and steps of 0.02 s, 0.2 of a particle is added each time, so about every
    // fifth frame emits one.
    owed_ += Max(emissionRate, 0.0f) * seconds;
    Emit(FloorToInt(owed_));
    // The whole part goes even if `maxParticles` held it back, so no backlog bursts out later.
    owed_ -= std::floor(owed_);

    cycleTime_ += seconds;
    if (cycleTime_ < duration) return;
    // Wrapping keeps the overshoot: 1.02 s in a cycle of 1 s goes on from 0.02.
    cycleTime_ = Repeat(cycleTime_, Max(duration, kShortestCycle));
    // A looping system has its next burst in the following frame; one that does not loop ends
    // here.
    playing_ = burstDue_ = loop;
}

Ray ParticleSystem::DrawStart() {
    const float around = Draw({0, 2 * kPi});
    const Vector3 outwards(std::cos(around), std::sin(around), 0);
    switch (shape) {
        case EmitterShape::Cone: {
            // The root spreads starts evenly over the disc: a draw of 0.25 lands at half the
            // radius, which encloses a quarter of the area. The same value sets the tilt, so with
            // an angle of 20 that particle leans 10 degrees, while one in the middle flies
            // straight.
            const float offAxis = std::sqrt(random_.Value()), tilt = offAxis * angle * kDegToRad;
            return {outwards * (radius * offAxis), (outwards * std::sin(tilt)).WithZ(std::cos(tilt))};
        }
        case EmitterShape::Sphere: {
            // An even draw of z gives directions spread evenly over the sphere, without crowding
            // at the poles.
            const float z = Draw({-1, 1});
            const Vector3 direction = (outwards * std::sqrt(1 - z * z)).WithZ(z);
            // The cube root does the same for the volume: a draw of 0.125 lands at half the
            // radius.
            return {direction * (radius * std::cbrt(random_.Value())), direction};
        }
        case EmitterShape::Ring: return {outwards * radius, Vector3::Forward()};
        case EmitterShape::Box: break;
    }
    const ParticleRange half(-0.5f, 0.5f);
    // The braces fix the order of the three draws, which parentheses would leave to the compiler.
    return {box * Vector3{Draw(half), Draw(half), Draw(half)}, Vector3::Forward()};
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return worldSpace ? particle.position : Owner().TransformPoint(particle.position);
}

Bounds ParticleSystem::LocalBounds() const {
    if (particles_.empty()) return {Owner().Position(), {}};
    Vector3 min = WorldPosition(particles_.front()), max = min;
    for (const Particle& particle : particles_) {
        const float streak = facing == ParticleFacing::Velocity ? particle.velocity.Length() * stretch : 0;
        // The full size, not half, leaves room for the corners of a turned quad, which reach about
        // 0.71 of it.
        const Vector3 reach = Vector3::One() * (particle.size * Max(endSize, 1.0f) + streak);
        const Vector3 position = WorldPosition(particle);
        min = Min(min, position - reach);
        max = Max(max, position + reach);
    }
    return Bounds::FromMinMax(min, max);
}

Drawable ParticleSystem::Prepare(const Camera& camera) {
    if (particles_.empty()) return {};
    const bool level = facing == ParticleFacing::Ground;
    const Vector3 right = level ? Vector3::Right() : camera.Owner().Right();
    const Vector3 up = level ? Vector3::Forward() : camera.Owner().Up();
    MeshData& data = quads_.Edit();
    data.Clear();
    for (const Particle& particle : particles_) {
        // A lifetime of 0 counts as fully aged, which avoids a division by zero.
        const float life = particle.lifetime > 0 ? particle.age / particle.lifetime : 1;
        const float half = particle.size * Lerp(1.0f, endSize, life) / 2;
        const Vector3 center = WorldPosition(particle);
        const float cos = std::cos(particle.angle * kDegToRad), sin = std::sin(particle.angle * kDegToRad);
        Vector3 x = (right * cos + up * sin) * half, y = (up * cos - right * sin) * half;
        // A particle at rest has no direction to stretch along and keeps the plain quad.
        if (facing == ParticleFacing::Velocity && particle.velocity != Vector3::Zero()) {
            const Vector3 flight = worldSpace ? particle.velocity : Owner().TransformDirection(particle.velocity);
            // Square to both the flight and the line of sight, so the streak turns about its path
            // to show its broad side.
            x = Cross(flight, center - camera.Owner().Position()).Normalized() * half;
            // At a size of 0.5, 10 m/s and a stretch of 0.05, half the length is 0.25 + 0.25, so
            // the streak is 1 metre long.
            y = flight.Normalized() * half + flight * (stretch / 2);
        }
        Color color = particle.color * Lerp(Color::White(), endColor, life);
        // With a `fadeIn` of 0 the test fails, so the division is not reached.
        if (life < fadeIn) color.a *= life / fadeIn;
        data.AddQuad({center - x - y, center - x + y, center + x + y, center + x - y}, color);
    }
    return {.mesh = &quads_, .batched = true};
}

REGISTER_ENUM(EmitterShape, Cone, Sphere, Ring, Box);
REGISTER_ENUM(ParticleFacing, Camera, Velocity, Ground);

REGISTER(ParticleRange) {
    FIELDS(min, max);
    type.ByValue().ShortForm<&ReadRange>();
}

REGISTER(ParticleSystem, Renderer) {
    FIELDS(playOnEnable, loop, duration, emissionRate, burst, maxParticles, shape, radius, angle, box, worldSpace,
           startLifetime, startSpeed, startSize, spin, startColor, gravity, drag, endSize, endColor, fadeIn, facing,
           stretch);
    type.Probe("particleCount", &ParticleSystem::ParticleCount);
}

}  // namespace platform
