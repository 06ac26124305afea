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

/// Enough silence for a block of stereo frames.
const int16_t kSilence[2 * 8192] = {};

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

SampleBuffer::SampleBuffer(std::shared_ptr<const std::string> file, const SoundFormat& format)
    : format_(format), blocks_((format.frames + kBlockFrames - 1) / kBlockFrames) {
    if (format.frames <= kMaxFramesDecodedAtOnce) {
        Decode(*file, {});
    } else {
        decoder_ = std::jthread([this, file](const std::stop_token& stop) { Decode(*file, stop); });
    }
}

SampleBuffer::SampleBuffer(std::span<const float> samples, int channels, int sampleRate)
    : format_{static_cast<int>(samples.size()) / channels, channels, sampleRate},
      blocks_((format_.frames + kBlockFrames - 1) / kBlockFrames) {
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
    std::ranges::transform(samples, block.get(), [](float sample) {
        if (std::isnan(sample)) return int16_t{0};
        return static_cast<int16_t>(std::clamp(sample * kFullScale, -kFullScale, kFullScale - 1));
    });
    blocks_[firstFrame / kBlockFrames] = block.get();
    readyFrames_.store(firstFrame + static_cast<int>(samples.size()) / format_.channels, std::memory_order_release);
    readyFrames_.notify_all();
}

void SampleBuffer::EndInSilence(int firstFrame) {
    for (size_t i = firstFrame / kBlockFrames; i < blocks_.size(); ++i) blocks_[i] = const_cast<int16_t*>(kSilence);
    readyFrames_.store(format_.frames, std::memory_order_release);
    readyFrames_.notify_all();
}

}  // namespace platform
