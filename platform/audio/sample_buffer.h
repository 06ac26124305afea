#pragma once

#include <array>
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
/// more than two channels or is longer than half an hour.
std::optional<SoundFormat> ProbeSound(std::string_view file);

/// What a voice reads: the samples of a recording, in blocks of frames that are decoded before they are read. Any
/// thread may read a block that is there; the audio thread reads them while it mixes.
class SampleSource {
public:
    /// Frames per block.
    static constexpr int kBlockFrames = 8192;
    /// A sample of full scale, as the blocks keep them.
    static constexpr float kFullScale = 32768;

    explicit SampleSource(const SoundFormat& format) : format_(format) {}
    virtual ~SampleSource() = default;
    SampleSource(const SampleSource&) = delete;

    const SoundFormat& Format() const { return format_; }
    int BlockCount() const { return (format_.frames + kBlockFrames - 1) / kBlockFrames; }
    /// The block after `block` in the direction of playing, coming round at either end.
    int NextBlock(int block, bool backwards) const;

    /// The interleaved samples of block `index`, or null while it is not decoded. A block stays as long as its reader
    /// is within a block of it.
    virtual const int16_t* Block(int index) const noexcept = 0;
    /// Tells where the reader is and which way it goes, so that what it reads next is decoded ahead of it. Called by
    /// the one voice that reads a stream; does not lock, allocate or wait, but on a capture's thread (see
    /// `SampleStream`).
    virtual void Follow(int /*frame*/, bool /*backwards*/) const noexcept {}

protected:
    /// Writes samples, -1..1, as a block keeps them.
    static void ToBlock(std::span<const float> samples, int16_t* block);

    SoundFormat format_;
};

/// A recording decoded whole. A long one is decoded by a thread of its own, far faster than it plays, so that starting
/// it costs no frame.
class SampleBuffer : public SampleSource {
public:
    /// Decodes `file`, whose format `ProbeSound` gave. What a damaged file lacks is silence.
    SampleBuffer(std::shared_ptr<const std::string> file, const SoundFormat& format);
    /// Copies interleaved samples, -1..1.
    SampleBuffer(std::span<const float> samples, int channels, int sampleRate);

    int ReadyFrames() const { return readyFrames_.load(std::memory_order_acquire); }
    void WaitUntilReady() const;

    /// One sample, -1..1, of a frame below `ReadyFrames()`.
    float Sample(int frame, int channel) const {
        return blocks_[frame / kBlockFrames][(frame % kBlockFrames) * format_.channels + channel] / kFullScale;
    }

    const int16_t* Block(int index) const noexcept override {
        return index >= 0 && index * kBlockFrames < ReadyFrames() ? blocks_[index] : nullptr;
    }

private:
    void Decode(std::string_view file, const std::stop_token& stop);
    void Store(std::span<const float> samples, int firstFrame);
    /// The frames from `firstFrame` on are silence: they all share one block.
    void EndInSilence(int firstFrame);

    std::vector<int16_t*> blocks_;  ///< Made as their frames decode, so that a file whose head claims more than its
                                    ///< data holds costs only what it holds.
    std::vector<std::unique_ptr<int16_t[]>> ownBlocks_;
    std::atomic<int> readyFrames_ = 0;
    std::jthread decoder_;  ///< Last, so that it is joined before the samples go.
};

/// A recording decoded as it plays, from the encoded file, into a small ring of blocks around its one reader: a long
/// song costs the ring and the decoder, however long it is. Playing on past the end starts again at the start, for a
/// loop. A thread of its own decodes ahead of the reader; a stream made `onDemand` decodes inside `Follow` instead,
/// which then does the decoder's work, so that a capture does not depend on how far a thread has got.
class SampleStream : public SampleSource {
public:
    /// Opens `file`, whose format `ProbeSound` gave, to be read from `startFrame` on. What a damaged file lacks is
    /// silence.
    SampleStream(std::shared_ptr<const std::string> file, const SoundFormat& format, int startFrame, bool onDemand);
    ~SampleStream() override;

    const int16_t* Block(int index) const noexcept override;
    void Follow(int frame, bool backwards) const noexcept override;

    /// Blocks held at once.
    static constexpr int kRingBlocks = 8;

private:
    class Decoder;
    struct Slot {
        std::atomic<int> block = -1;  ///< Which block it holds; -1 while it holds none or is being rewritten.
        std::unique_ptr<int16_t[]> samples;
    };

    /// The blocks to hold for a reader in block `block`, the most needed first: its own, those ahead, the one behind.
    std::vector<int> Window(int block, bool backwards, int ahead) const;
    /// Decodes the first block of the window that is not held. False when they all are.
    bool DecodeMissing(Decoder& decoder, const std::vector<int>& window) const;
    void Run(const std::stop_token& stop);

    std::shared_ptr<const std::string> file_;
    mutable std::array<Slot, kRingBlocks> ring_;
    mutable std::atomic<int> readerBlock_;
    mutable std::atomic<bool> backwards_ = false;
    std::unique_ptr<Decoder> onDemand_;  ///< Only for a stream decoded inside `Follow`.
    std::jthread decoder_;               ///< Last, so that it is joined before the ring goes.
};

}  // namespace platform
