#include "platform/audio/sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include <sndfile.h>

namespace platform {
namespace {

constexpr sf_count_t kMaxFrames = 48000 * 60 * 30;  // Half an hour; a download may claim any length.
constexpr int kMaxFramesDecodedAtOnce = 3 * 44100;
/// Blocks that a stream keeps decoded ahead of its reader: over a second at pitch 1, and more than a mix block reads at
/// the highest pitch of a 192 kHz recording.
constexpr int kBlocksAhead = SampleStream::kRingBlocks - 3;

/// Enough silence for a block of stereo frames.
const int16_t kSilence[2 * SampleSource::kBlockFrames] = {};

/// A sound file in memory, opened with libsndfile.
class SoundReader {
public:
    explicit SoundReader(std::string_view file) : file_(file) {
        SF_VIRTUAL_IO io{.get_filelen = Length, .seek = Seek, .read = Read, .tell = Tell};
        // Opening writes the library's global error state.
        static std::mutex opening;
        std::lock_guard lock(opening);
        handle_.reset(sf_open_virtual(&io, SFM_READ, &info_, this));
    }
    SoundReader(const SoundReader&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    const SF_INFO& Info() const { return info_; }

    /// Moves to a frame; false when the file cannot go there.
    bool SeekFrame(sf_count_t frame) { return handle_ && sf_seek(handle_.get(), frame, SEEK_SET) == frame; }

    /// Fills `samples`, with silence where the file has ended. Gives how many samples the file held.
    sf_count_t ReadSamples(std::span<float> samples) {
        sf_count_t count = handle_ ? sf_read_float(handle_.get(), samples.data(), std::ssize(samples)) : 0;
        count = std::max<sf_count_t>(count, 0);
        std::ranges::fill(samples.subspan(count), 0.0f);
        return count;
    }

private:
    static SoundReader& Self(void* self) { return *static_cast<SoundReader*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Self(self).file_); }
    static sf_count_t Tell(void* self) { return Self(self).offset_; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        return Self(self).offset_ = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* into, sf_count_t count, void* self) {
        count = std::min(count, Length(self) - Tell(self));
        if (count <= 0) return 0;
        std::memcpy(into, Self(self).file_.data() + Tell(self), count);
        Self(self).offset_ += count;
        return count;
    }

    std::string_view file_;
    sf_count_t offset_ = 0;
    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle_{nullptr, sf_close};
};

}  // namespace

std::optional<SoundFormat> ProbeSound(std::string_view file) {
    SoundReader reader(file);
    const SF_INFO& info = reader.Info();
    bool playable = reader.IsOpen() && info.frames > 0 && info.frames <= kMaxFrames && info.channels <= 2;
    if (!playable) return std::nullopt;
    return SoundFormat{static_cast<int>(info.frames), info.channels, info.samplerate};
}

int SampleSource::NextBlock(int block, bool backwards) const {
    const int count = BlockCount();
    if (backwards) return block > 0 ? block - 1 : count - 1;
    return block + 1 < count ? block + 1 : 0;
}

void SampleSource::ToBlock(std::span<const float> samples, int16_t* block) {
    std::ranges::transform(samples, block, [](float sample) {
        if (std::isnan(sample)) return int16_t{0};
        return static_cast<int16_t>(std::clamp(sample * kFullScale, -kFullScale, kFullScale - 1));
    });
}

// ---- Decoded whole

SampleBuffer::SampleBuffer(std::shared_ptr<const std::string> file, const SoundFormat& format)
    : SampleSource(format), blocks_(BlockCount()) {
    if (format.frames <= kMaxFramesDecodedAtOnce) {
        Decode(*file, {});
    } else {
        decoder_ = std::jthread([this, file](const std::stop_token& stop) { Decode(*file, stop); });
    }
}

SampleBuffer::SampleBuffer(std::span<const float> samples, int channels, int sampleRate)
    : SampleSource({static_cast<int>(samples.size()) / channels, channels, sampleRate}), blocks_(BlockCount()) {
    for (int frame = 0; frame < format_.frames; frame += kBlockFrames) {
        Store(samples.subspan(frame * channels, std::min(kBlockFrames, format_.frames - frame) * channels), frame);
    }
}

void SampleBuffer::WaitUntilReady() const {
    for (int ready = ReadyFrames(); ready < format_.frames; ready = ReadyFrames()) readyFrames_.wait(ready);
}

void SampleBuffer::Decode(std::string_view file, const std::stop_token& stop) {
    SoundReader reader(file);
    std::vector<float> chunk;
    for (int frame = 0; frame < format_.frames && !stop.stop_requested(); frame += kBlockFrames) {
        chunk.resize(std::min(kBlockFrames, format_.frames - frame) * format_.channels);
        if (reader.ReadSamples(chunk) == 0) return EndInSilence(frame);
        Store(chunk, frame);
    }
}

void SampleBuffer::Store(std::span<const float> samples, int firstFrame) {
    auto& block = ownBlocks_.emplace_back(std::make_unique_for_overwrite<int16_t[]>(kBlockFrames * format_.channels));
    ToBlock(samples, block.get());
    blocks_[firstFrame / kBlockFrames] = block.get();
    readyFrames_.store(firstFrame + static_cast<int>(samples.size()) / format_.channels, std::memory_order_release);
    readyFrames_.notify_all();
}

void SampleBuffer::EndInSilence(int firstFrame) {
    for (size_t i = firstFrame / kBlockFrames; i < blocks_.size(); ++i) blocks_[i] = const_cast<int16_t*>(kSilence);
    readyFrames_.store(format_.frames, std::memory_order_release);
    readyFrames_.notify_all();
}

// ---- Decoded as it plays

/// Reads blocks of a stream from its file, seeking only when the next block is not the one after the last.
class SampleStream::Decoder {
public:
    Decoder(std::string_view file, const SoundFormat& format)
        : reader_(file), format_(format), chunk_(static_cast<size_t>(kBlockFrames) * format.channels) {}

    void Decode(int block, int16_t* into) {
        const int first = block * kBlockFrames;
        const std::span<float> samples(chunk_.data(),
                                       std::min(kBlockFrames, format_.frames - first) * format_.channels);
        if (next_ != first && !reader_.SeekFrame(first)) {
            next_ = -1;
            std::ranges::fill(samples, 0.0f);
        } else {
            // A file that ends early leaves its place unknown: the next block seeks, and finds silence.
            const bool whole = reader_.ReadSamples(samples) == std::ssize(samples);
            next_ = whole ? first + static_cast<int>(samples.size()) / format_.channels : -1;
        }
        ToBlock(samples, into);
    }

private:
    SoundReader reader_;
    SoundFormat format_;
    std::vector<float> chunk_;
    int next_ = 0;  ///< The frame that the file is at; -1 when it is not known.
};

SampleStream::SampleStream(std::shared_ptr<const std::string> file, const SoundFormat& format, int startFrame,
                           bool onDemand)
    : SampleSource(format),
      file_(std::move(file)),
      readerBlock_(std::clamp(startFrame, 0, format.frames - 1) / kBlockFrames) {
    for (Slot& slot : ring_)
        slot.samples = std::make_unique<int16_t[]>(static_cast<size_t>(kBlockFrames) * format.channels);
    if (onDemand) {
        onDemand_ = std::make_unique<Decoder>(*file_, format_);
    } else {
        decoder_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }
}

SampleStream::~SampleStream() {
    if (!decoder_.joinable()) return;
    decoder_.request_stop();
    readerBlock_.store(-1);
    readerBlock_.notify_all();
}

const int16_t* SampleStream::Block(int index) const noexcept {
    for (const Slot& slot : ring_) {
        if (slot.block.load(std::memory_order_acquire) == index) return slot.samples.get();
    }
    return nullptr;
}

void SampleStream::Follow(int frame, bool backwards) const noexcept {
    const int block = std::clamp(frame, 0, format_.frames - 1) / kBlockFrames;
    backwards_.store(backwards, std::memory_order_relaxed);
    if (onDemand_) {
        readerBlock_.store(block, std::memory_order_relaxed);
        const std::vector<int> window = Window(block, backwards, kBlocksAhead);
        while (DecodeMissing(*onDemand_, window)) {
        }
    } else if (readerBlock_.exchange(block, std::memory_order_release) != block) {
        readerBlock_.notify_one();
    }
}

std::vector<int> SampleStream::Window(int block, bool backwards, int ahead) const {
    std::vector<int> window{block};
    for (int i = 0; i < ahead; ++i) window.push_back(NextBlock(window.back(), backwards));
    // Last, as the reader needs it least: the block behind it, which a turn of the pitch plays again.
    window.push_back(NextBlock(block, !backwards));
    // A recording of fewer blocks than the window comes round to blocks it already has.
    for (auto i = window.begin(); i != window.end();)
        i = std::find(window.begin(), i, *i) != i ? window.erase(i) : i + 1;
    return window;
}

bool SampleStream::DecodeMissing(Decoder& decoder, const std::vector<int>& window) const {
    for (const int block : window) {
        if (Block(block)) continue;
        // A slot whose block is outside the window is one that the reader has left behind.
        const auto free = std::ranges::find_if(ring_, [&](const Slot& slot) {
            return std::ranges::find(window, slot.block.load(std::memory_order_relaxed)) == window.end();
        });
        if (free == ring_.end()) return false;
        free->block.store(-1, std::memory_order_release);
        decoder.Decode(block, free->samples.get());
        free->block.store(block, std::memory_order_release);
        return true;
    }
    return false;
}

void SampleStream::Run(const std::stop_token& stop) {
    Decoder decoder(*file_, format_);
    while (!stop.stop_requested()) {
        const int block = readerBlock_.load(std::memory_order_acquire);
        if (block < 0) return;
        if (!DecodeMissing(decoder, Window(block, backwards_.load(std::memory_order_relaxed), kBlocksAhead))) {
            readerBlock_.wait(block, std::memory_order_acquire);
        }
    }
}

}  // namespace platform
