#pragma once

// What the engine-sound components of the cars share: their sources, contacts and the wobble after a shift.

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/physics/collision.h"

namespace game::vehicle_sound {

/// How a source is made on a child object of the vehicle.
struct SourceShape {
    std::string name = "audio";
    bool loop = false;
    bool play = false;
    Vector3 position;
    std::optional<float> volume;  ///< Left at the source's own when empty.
    float spatialBlend = 0;
};

/// A child object at `shape.position` with a source holding `clip`, kept in `sources`. It is heard from 10 m.
Ref<AudioSource> MakeSource(Object& vehicle, const std::shared_ptr<AudioClip>& clip, const SourceShape& shape,
                            std::vector<Ref<AudioSource>>& sources);

/// Sets a volume clamped to 0..1; nothing for an absent source.
void SetVolume(const Ref<AudioSource>& source, float volume);
void SetPitch(const Ref<AudioSource>& source, float pitch);
bool IsPlaying(const Ref<AudioSource>& source);
void Play(const Ref<AudioSource>& source);
void Stop(const Ref<AudioSource>& source);

/// How hard a contact hits, 0..1; nothing for a contact that makes no sound (while paused, without points, or one of
/// the car's own wheels).
std::optional<float> ContactStrength(const Collision& contact);
/// A glancing contact scrapes loudest and a head-on one not at all. `factor` softens it.
float SetScrapeNoiseVolume(const Collision& contact, float factor, float volume);

/// Plays a crash or the first of a scrape at `volume`, unless its source is absent or already sounding.
void PlayContactSound(const Ref<AudioSource>& source, float volume);
/// In contact: the scrape loops at the contact's volume. After it, the scrape falls silent.
void KeepScraping(const Ref<AudioSource>& scrape, const Collision& contact, float volume);
void StopScraping(const Ref<AudioSource>& scrape);

/// The engine's pitch dip after a shift: `times` half-periods of a sine whose `depth` shrinks to nothing, at the share
/// `t` of the way through.
float ClutchWobble(float t, float times, float depth);

/// 3t² - 2t³ from `start` to `end`, with t clamped to 0..1.
float SmoothStep(float start, float end, float t);

}  // namespace game::vehicle_sound
