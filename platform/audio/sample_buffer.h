#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

/// The shape of a recording.
struct SoundFormat {
    int frames = 0;      ///< Samples per channel.
    int channels = 1;    ///< 1 or 2.
    int sampleRate = 1;  ///< Frames per second.
};

/// Reads the head of an Ogg, WAV or MP3 file. Gives nothing for other bytes, and for a recording that is empty, has
/// more than two channels or is too long to hold in memory.
std::optional<SoundFormat> ProbeSound(std::string_view file);

/// A decoded recording. A long one is decoded by a thread of its own, far faster than it plays, so that starting a song
/// costs no frame; any thread may read the frames below `ReadyFrames()`.
class SampleBuffer {
public:
    /// Decodes `file`, whose format `ProbeSound` gave. What a damaged file lacks is silence.
    SampleBuffer(std::shared_ptr<const std::string> file, const SoundFormat& format);
    /// Copies interleaved samples, -1..1.
    SampleBuffer(std::span<const float> samples, int channels, int sampleRate);

    const SoundFormat& Format() const { return format_; }
    int ReadyFrames() const { return readyFrames_.load(std::memory_order_acquire); }
    void WaitUntilReady() const;

    /// One sample, -1..1.
    float Sample(int frame, int channel) const {
        return blocks_[frame / kBlockFrames][(frame % kBlockFrames) * format_.channels + channel] / kFullScale;
    }

private:
    static constexpr float kFullScale = 32768;
    /// The samples are kept in blocks of this many frames, each made when its frames decode, so that a file whose
    /// head claims more than its data holds costs only what it holds.
    static constexpr int kBlockFrames = 8192;

    void Decode(std::string_view file, const std::stop_token& stop);
    void Store(std::span<const float> samples, int firstFrame);
    /// The frames from `firstFrame` on are silence: they all share one block.
    void EndInSilence(int firstFrame);

    SoundFormat format_;
    std::vector<int16_t*> blocks_;
    std::vector<std::unique_ptr<int16_t[]>> ownBlocks_;
    std::atomic<int> readyFrames_ = 0;
    std::jthread decoder_;  ///< Last, so that it is joined before the samples go.
};

}  // namespace platform
