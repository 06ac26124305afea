#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/voice.h"

namespace platform {

/// Sums voices into stereo samples. It is the one object that the main thread and the audio thread share.
///
/// Each frame the main thread writes down everything that sounds and publishes the list; the audio thread mixes the
/// newest list it finds. The lists go round a triple buffer, so neither thread ever waits, and since only the main
/// thread rewrites a list, the audio thread never allocates or frees.
class Mixer {
public:
    struct Entry {
        std::shared_ptr<Voice> voice;
        VoiceSettings settings;
    };

    /// Main thread: adds a voice to the next list.
    void Add(std::shared_ptr<Voice> voice, VoiceSettings settings);
    /// Main thread: replaces what sounds by the voices added since the last call.
    void Publish();

    /// Audio thread: fills `samples` with interleaved frames (`kMixChannels` at `kMixRate`), always inside -1..1.
    void Render(std::span<float> samples) noexcept;

private:
    static constexpr int kFresh = 4;  ///< Marks `spare_` as published and not yet taken.

    void MixBlock();
    void Limit();

    std::array<std::vector<Entry>, 3> lists_;
    int writing_ = 0;
    std::atomic<int> spare_ = 1;

    // The audio thread's own.
    int mixing_ = 2;
    Voice::Block block_{};
    size_t delivered_ = block_.size();  ///< Samples of `block_` that `Render` has handed out.
    float limiterGain_ = 1;
};

/// For the sound device: from now on this run is heard through the returned mixer, whose `Render` the device's thread
/// calls. Call it once the engine exists. The mixer may outlive the run, and is silent then.
std::shared_ptr<Mixer> ConnectSoundDevice();

}  // namespace platform
