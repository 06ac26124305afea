#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sample_buffer.h"
#include "platform/resources/asset.h"

namespace platform {

/// A recording: a .wav, .ogg or .mp3 resource, or a download. It stays encoded until somebody can hear it. A short one
/// is then decoded whole, once; a long one (music, the radio, a downloaded song) is decoded as it plays, by each
/// playing for itself.
class AudioClip : public Asset {
public:
    /// A clip from the bytes of a sound file; null when they are none that can be played.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string file);
    /// A clip from interleaved samples, -1..1, of one or two channels.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate);

    /// Samples per channel; 0 for a resource whose file is damaged.
    int FrameCount() const { return format_.frames; }
    int ChannelCount() const { return format_.channels; }
    int SampleRate() const { return format_.sampleRate; }
    /// Seconds, at pitch 1.
    float Length() const { return static_cast<float>(format_.frames) / format_.sampleRate; }
    /// All the samples, interleaved. A long clip is decoded whole for this, and let go again.
    std::vector<float> ReadSamples();
    /// Whether it is decoded as it plays.
    bool IsStreamed() const;

    /// Makes the clip ready to play, as playing it also does; false when its file is damaged. There is nothing to wait
    /// for: a long clip plays while it is being decoded.
    bool LoadAudioData();
    /// Gives back the memory of the decoded samples of a short clip, once nothing plays them.
    void UnloadAudioData();
    bool IsLoaded() const { return loaded_; }

    /// For the mixer: what one playing from `startFrame` on reads. Starts decoding if need be. `onDemand` is for a
    /// capture, which must not depend on how far a decoder's thread has got: the samples are there, or decode as they
    /// are read.
    std::shared_ptr<const SampleSource> Samples(int startFrame, bool onDemand);

private:
    /// The samples of a short clip, decoded once.
    const std::shared_ptr<const SampleBuffer>& Decoded();

    SoundFormat format_;
    std::shared_ptr<const std::string> file_;      ///< Null for a clip that was made from samples.
    std::shared_ptr<const SampleBuffer> samples_;  ///< Of a short clip.
    bool loaded_ = false;
};

}  // namespace platform
