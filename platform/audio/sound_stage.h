#pragma once

#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/core/ref.h"

namespace platform {

class AudioClip;
class AudioListener;
class AudioSource;

/// Keeps a volume within 0..1; what is not a number is silence.
inline float ClampVolume(float volume) { return volume > 1 ? 1 : volume > 0 ? volume : 0; }

/// The main thread's side of sound. Once a frame it moves the sources on and, if somebody listens, tells the mixer what
/// sounds. Game code uses `AudioSource` and `AudioListener`, not this.
class SoundStage : public Referable {
public:
    static SoundStage& Instance();

    SoundStage();
    ~SoundStage() override;

    // The enabled ones, in the order they were enabled.
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioListener>> listeners;

    float masterVolume = 1;
    bool paused = false;

    /// Hands the mixing to a sound device's thread.
    std::shared_ptr<Mixer> ConnectDevice();

    /// For a run without a device: from now on, mixes each frame's worth of sound on the main thread and keeps it.
    void StartCapture();
    /// The interleaved samples mixed since the last call.
    std::vector<float> TakeCapture();

private:
    friend class AudioSource;

    /// A voice that game code is done with. The device runs a little behind, and may still have its end to play.
    struct Tail {
        Mixer::Entry entry;
        float secondsLeft;
    };

    std::shared_ptr<Voice> MakeVoice(AudioClip& clip, double seconds) const;
    void Sound(std::shared_ptr<Voice> voice, const VoiceSettings& settings);
    void LetRingOut(std::shared_ptr<Voice> voice, const VoiceSettings& settings);

    void RunFrame();
    void Publish(float seconds);
    void Capture(float seconds);

    std::shared_ptr<Mixer> mixer_;  ///< Null while nobody listens.
    std::vector<Tail> tails_;
    bool capturing_ = false;
    std::vector<float> capture_;
    double framesOwed_ = 0;
};

}  // namespace platform
