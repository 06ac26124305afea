#pragma once

#include <array>
#include <memory>
#include <span>

namespace platform {

class SampleSource;

/// The mixer's output: frames per second, and samples per frame (left, right).
inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

/// Code that rewrites a source's samples on the audio thread, before the source's filters and volume. It must not
/// allocate, lock or touch the scene, and shares what it needs with the main thread through atomics. It is kept alive
/// for as long as the audio thread may call it, and destroyed on the main thread.
class SampleProcessor {
public:
    virtual ~SampleProcessor() = default;

    /// `samples` holds interleaved frames at `kMixRate`.
    virtual void Process(std::span<float> samples, int channels) noexcept = 0;
};

/// How a voice is to sound until further notice.
struct VoiceSettings {
    std::array<float, kMixChannels> gains{1, 1};
    float pitch = 1;  ///< Playback speed; below 0 plays backwards.
    bool loop = false;
    bool held = false;     ///< Fades out within a few milliseconds and keeps its place.
    float cutoff = 0;      ///< Of the low-pass filter in hertz; 0 for no filter.
    float resonance = 1;   ///< 1 (none) to 10.
    float distortion = 0;  ///< 0 (none) to 1.
    std::shared_ptr<SampleProcessor> processor;
};

/// One playing of a recording. The main thread makes and destroys it; in between it belongs to the audio thread.
class Voice {
public:
    /// Voices are mixed in blocks of so many frames, over which changes of gain and pitch are spread.
    static constexpr int kBlockFrames = 256;
    using Block = std::array<float, kBlockFrames * kMixChannels>;

    Voice(std::shared_ptr<const SampleSource> samples, double startFrame);

    /// Adds the next block to `mix`.
    void MixInto(Block& mix, const VoiceSettings& settings) noexcept;

private:
    bool IsDecoded(double frames, bool backwards, bool loop) const;
    void Advance(double frames, bool loop);
    void Resample(Block& block, double step, bool loop);
    /// The samples of one recorded frame, or null while they are not decoded.
    const int16_t* RecordedFrame(int frame) noexcept;
    void LowPass(Block& block, float cutoff, float resonance);

    std::shared_ptr<const SampleSource> samples_;
    int blockIndex_ = -1;  ///< The block that `block_` holds, looked up again for each mix block.
    const int16_t* block_ = nullptr;
    double position_;  ///< In frames of the recording.
    double step_ = 0;  ///< Frames of the recording per frame of the mix, as the last block ended.
    std::array<float, kMixChannels> gains_{};
    std::array<float, kMixChannels> bandState_{}, lowState_{};
    bool started_ = false;
};

}  // namespace platform
