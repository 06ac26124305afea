/*
 * Keeps a recording as encoded bytes, decoded samples or both, and hands out the sources that
 * playings read from. A clip from a file is only probed at first; decoding waits until samples are
 * asked for. Short clips share one buffer among all playings, while each playing of a long one
 * gets a stream of its own.
 */
#include "platform/audio/audio_clip.h"

#include "platform/engine.h"

namespace platform {
namespace {

/// Longer recordings are decoded as they play: ten seconds of 48 kHz, under 2 MB of stereo samples.
constexpr int kMostFramesDecodedWhole = 10 * 48000;

// The first extension that has a file decides. A damaged file gives an empty clip and ends the
// search; null means that there was no file at all.
std::shared_ptr<AudioClip> LoadClip(const std::string& path) {
    for (const char* extension : {".wav", ".ogg", ".mp3"}) {
        std::optional<std::string> file = Resources::LoadText(path, extension);
        if (!file) continue;
        if (auto clip = AudioClip::FromBytes({}, std::move(*file))) return clip;
        Log::Error("The sound {}{} is damaged", path, extension);
        return std::make_shared<AudioClip>();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string file) {
    const std::optional<SoundFormat> format = ProbeSound(file);
    if (!format) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->format_ = *format;
    clip->file_ = std::make_shared<const std::string>(std::move(file));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::span<const float> samples, int channels,
                                                  int sampleRate) {
    // The channel count is tested first, so the remainder is never taken by zero.
    if (channels < 1 || channels > 2 || sampleRate < 1 || samples.size() % channels != 0) {
        Fail("{} samples in {} channels at {} Hz are no sound", samples.size(), channels, sampleRate);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->samples_ = std::make_shared<const SampleBuffer>(samples, channels, sampleRate);
    clip->format_ = clip->samples_->Format();
    return clip;
}

std::vector<float> AudioClip::ReadSamples() {
    std::vector<float> samples;
    if (!LoadAudioData()) return samples;
    const std::shared_ptr<const SampleBuffer> whole =
        IsStreamed() ? std::make_shared<const SampleBuffer>(file_, format_) : Decoded();
    whole->WaitUntilReady();
    samples.reserve(static_cast<size_t>(format_.frames) * format_.channels);
    for (int frame = 0; frame < format_.frames; ++frame) {
        for (int channel = 0; channel < format_.channels; ++channel) samples.push_back(whole->Sample(frame, channel));
    }
    return samples;
}

// The limit counts frames, not seconds: 480000 frames are 10 seconds at 48 kHz but 20 at 24 kHz. A
// clip made from samples is never streamed, however long.
bool AudioClip::IsStreamed() const { return file_ && format_.frames > kMostFramesDecodedWhole; }

bool AudioClip::LoadAudioData() {
    loaded_ = format_.frames > 0;
    return loaded_;
}

void AudioClip::UnloadAudioData() {
    loaded_ = false;
    // Samples without a file could not be decoded again, so they stay. Playings hold their own
    // share of the buffer, and its memory goes with the last of them.
    if (file_) samples_.reset();
}

std::shared_ptr<const SampleSource> AudioClip::Samples(int startFrame, bool onDemand) {
    // Only a stream needs the start frame; a whole buffer holds every frame.
    if (IsStreamed()) return std::make_shared<const SampleStream>(file_, format_, startFrame, onDemand);
    const std::shared_ptr<const SampleBuffer>& whole = Decoded();
    if (onDemand) whole->WaitUntilReady();
    return whole;
}

// Decodes on first use, and again on the next use after UnloadAudioData.
const std::shared_ptr<const SampleBuffer>& AudioClip::Decoded() {
    if (!samples_ && file_) samples_ = std::make_shared<const SampleBuffer>(file_, format_);
    return samples_;
}

REGISTER(AudioClip) { type.Loader(&LoadClip); }

}  // namespace platform
