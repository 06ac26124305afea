/*
 * Makes audio sources on child objects of a vehicle and sets their volume, pitch and playback from
 * contacts and shifts. The small setters and the play and stop functions do nothing for an absent
 * source, so callers need no check of their own. KeepScraping and StopScraping work as a pair on
 * one looping source. Nothing is remembered between calls except in the sources themselves.
 */
#include "game/audio_performance/engine_sound/vehicle_sound_kit.h"

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/physics/collider.h"
#include "platform/scene/layers.h"

namespace game::vehicle_sound {

Ref<AudioSource> MakeSource(Object& vehicle, const std::shared_ptr<AudioClip>& clip, const SourceShape& shape,
                            std::vector<Ref<AudioSource>>& sources) {
    Object& holder = Object::Create(shape.name, vehicle);
    holder.SetLocalPosition(shape.position);
    holder.SetLocalRotation(Quaternion::Identity());
    AudioSource& source = holder.Add<AudioSource>();
    source.SetClip(clip);
    source.loop = shape.loop;
    source.minDistance = 10;
    source.spatialBlend = shape.spatialBlend;
    // A loop is set by the physics step before it is heard.
    if (shape.volume)
        source.SetVolume(*shape.volume);
    else if (shape.loop)
        source.SetVolume(0);
    // Playback starts last, once the clip, loop flag and volume are in place.
    if (shape.play) source.Play();
    sources.emplace_back(&source);
    return &source;
}

// The finiteness check comes before the clamp, so an infinite volume gives silence where the clamp
// alone would give 1.
void SetVolume(const Ref<AudioSource>& source, float volume) {
    if (source) source->SetVolume(std::isfinite(volume) ? Clamp01(volume) : 0);
}

void SetPitch(const Ref<AudioSource>& source, float pitch) {
    if (source) source->SetPitch(pitch);
}

bool IsPlaying(const Ref<AudioSource>& source) { return source && source->IsPlaying(); }

void Play(const Ref<AudioSource>& source) {
    if (source) source->Play();
}

void Stop(const Ref<AudioSource>& source) {
    if (source) source->Stop();
}

// Only the first contact point counts. Speed is full from 10 up, and the angle from a cosine of
// 0.7 up. At speed 5 a head-on hit gives 0.5 * 1 = 0.5, and a purely sideways one 0.5 * 0.3 =
// 0.15.
std::optional<float> ContactStrength(const Collision& contact) {
    if (AudioListener::IsPaused() || contact.contacts.empty()) return std::nullopt;
    const Ref<Collider>& own = contact.contacts.front().ownCollider;
    if (own && own->Owner().Layer() == Layers::Find("Wheel")) return std::nullopt;
    const Vector3 velocity = contact.relativeVelocity;
    return Clamp01(velocity.Length() * 0.1f) *
           Clamp01(std::abs(Dot(velocity.Normalized(), contact.contacts.front().normal)) + 0.3f);
}

float SetScrapeNoiseVolume(const Collision& contact, float factor, float volume) {
    const Vector3 velocity = contact.relativeVelocity;
    // The points are checked first because front() on an empty vector is undefined; without points
    // the result is 0.
    const float glance =
        contact.contacts.empty() ? 0 : 1 - std::abs(Dot(contact.contacts.front().normal, velocity.Normalized()));
    return Clamp01(velocity.Length() / factor * glance * volume) * Time::Delta();
}

void PlayContactSound(const Ref<AudioSource>& source, float volume) {
    // A source still sounding keeps its clip position and volume, so rapid repeated contacts do
    // not restart it.
    if (!source || source->IsPlaying()) return;
    SetVolume(source, volume);
    source->loop = false;
    source->Play();
}

void KeepScraping(const Ref<AudioSource>& scrape, const Collision& contact, float volume) {
    if (AudioListener::IsPaused() || !scrape) return;
    SetVolume(scrape, SetScrapeNoiseVolume(contact, 10, volume));
    scrape->loop = true;
    if (!scrape->IsPlaying()) scrape->Play();
}

// The source is not stopped: with the loop off, its clip runs out in silence. If contact resumes
// before that, KeepScraping just raises the volume and loops it again.
void StopScraping(const Ref<AudioSource>& scrape) {
    if (AudioListener::IsPaused() || !scrape) return;
    SetVolume(scrape, 0);
    scrape->loop = false;
}

// With 3 times and a depth of 0.1, the result is 0 at t = 0, about 0.083 at 1/6, -0.05 at 0.5 and
// 0 again at 1, so the pitch returns without a jump.
float ClutchWobble(float t, float times, float depth) {
    return std::sin(t * std::numbers::pi_v<float> * times) * (1 - t) * depth;
}

// The slope is zero at both ends. From 2 to 4 at t = 0.25, the share is 0.1875 - 0.03125 =
// 0.15625, which gives 2.3125.
float SmoothStep(float start, float end, float t) {
    t = Clamp01(t);
    return (end - start) * (3 * t * t - 2 * t * t * t) + start;
}

}  // namespace game::vehicle_sound
