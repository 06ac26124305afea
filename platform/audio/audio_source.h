#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice.h"
#include "platform/scene/component.h"

namespace platform {

class SoundStage;

/// Plays a clip, and one-shots on top of it. Disabling it stops them.
///
/// `IsPlaying` and `PlaybackTime` follow the engine's real-time clock, not the sound device, so a run is the same
/// whether anybody hears it or not.
class AudioSource : public Component {
public:
    bool playOnEnable = false;
    bool loop = false;
    float spatialBlend = 0;   ///< 0 sounds the same everywhere; 1 fades with distance and is heard from its side.
    float minDistance = 1;    ///< Metres within which it is at full volume; it halves with each doubling beyond.
    float maxDistance = 500;  ///< Metres at which it has faded to nothing.
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    /// Another clip stops the one that plays.
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Kept within 0..1.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    /// The playback speed; 1 is as recorded, and below 0 is backwards.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);

    /// Plays the clip from its start, or from a time that was set while it was stopped. Does nothing without a clip
    /// or while disabled.
    void Play();
    /// Plays another clip once, with this source's settings, over whatever it plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Ends the clip and the one-shots.
    void Stop();
    /// Falls silent, keeping its place.
    void Pause() { paused_ = true; }
    /// Plays on from where it was paused; plays from the start when it was stopped.
    void Resume();
    /// Whether the clip or a one-shot runs. The listener's pause does not change this; the source's own does.
    bool IsPlaying() const { return !paused_ && (playback_ || !oneShots_.empty()); }

    /// Seconds into the clip.
    float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

    /// Lets code rewrite the samples of the clip (not of one-shots) on the audio thread. Null removes it.
    void SetProcessor(std::shared_ptr<SampleProcessor> processor) { processor_ = std::move(processor); }

private:
    friend class SoundStage;

    /// One playing of a clip, as the main thread follows it.
    struct Playback {
        std::shared_ptr<AudioClip> clip;
        double seconds = 0;
        float volumeScale = 1;
        std::shared_ptr<Voice> voice;  ///< Made when it is first heard.
        VoiceSettings settings;        ///< As last handed to the mixer.
    };

    void OnEnable() override;
    void OnDisable() override;

    bool IsHeld(const SoundStage& stage) const;
    std::array<float, kMixChannels> PlacementGains(const SoundStage& stage) const;
    VoiceSettings CurrentSettings(const SoundStage& stage) const;
    void SendVoices(SoundStage& stage);
    void Advance(SoundStage& stage, double seconds);
    void StopClip();
    static void Silence(Playback& playback);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    std::shared_ptr<SampleProcessor> processor_;

    std::optional<Playback> playback_;
    std::vector<Playback> oneShots_;
    float startTime_ = 0;
    bool paused_ = false;
};

}  // namespace platform
