/*
 * Shapes sound held as one signal per channel, and encodes it in memory. Reverb and echo are added
 * to a target from a separate dry signal, while the rumble filter, loop fold, fade and normalizing
 * change the sound in place. Normalize sets the peak of what is there when it runs, so anything
 * mixed in later can exceed it.
 */
#include "tools/bake/sound/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include <sndfile.h>

#include "platform/core/fault.h"

namespace tools {
namespace {

using platform::Count;

// Delay lengths in frames with no common factors, so that the reflections never line up.
constexpr std::array kCombFrames{1117, 1277, 1423, 1559, 1699, 1847};
constexpr std::array kDiffuserFrames{557, 337, 223};
// Each further channel has delays this much longer, so that the sides ring differently and the
// reverb sounds wide.
constexpr int kStereoSpread = 29;
constexpr float kWallBrightness = 0.55f;
constexpr float kReverbLevel = 0.16f;
constexpr float kKeepAlive = 1e-15f;  // Keeps decaying feedback clear of denormal numbers, which are very slow.

constexpr int kEchoes = 4;
constexpr float kEchoFeedback = 0.45f;
constexpr float kRumbleCutoff = 28;
constexpr double kFadeSeconds = 0.04;
constexpr double kOggQuality = 0.5;

void AddComb(Signal& wet, const Signal& dry, int delay, float seconds) {
    // Chosen so that the sound falls to a thousandth, or -60 dB, after `seconds`. If the delay is
    // a tenth of that time, each pass keeps about 0.5, and ten passes give 0.001.
    const float feedback = std::pow(0.001f, static_cast<float>(delay) / ToFrames(seconds));
    Signal line(delay);
    float dulled = 0;
    for (int i = 0, slot = 0; i < Count(dry); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
        wet[i] += line[slot];
        // A simple low-pass filter inside the loop, so each reflection is duller than the last and
        // high tones die away sooner.
        dulled += (line[slot] - dulled) * kWallBrightness;
        line[slot] = dry[i] + dulled * feedback + kKeepAlive;
    }
}

// An all-pass filter: it smears the reflections in time but keeps the balance of frequencies. A
// single 1 comes out as -0.5 at once, then 0.75 and 0.375 at intervals of `delay`.
void Diffuse(Signal& wet, int delay) {
    Signal line(delay);
    for (int i = 0, slot = 0; i < Count(wet); ++i, slot = slot + 1 == delay ? 0 : slot + 1) {
        const float delayed = line[slot];
        line[slot] = wet[i] + 0.5f * delayed;
        wet[i] = delayed - 0.5f * line[slot];
    }
}

/// A file in memory that libsndfile writes.
struct MemoryFile {
    static MemoryFile& Self(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(Self(self).bytes); }
    static sf_count_t Tell(void* self) { return Self(self).offset; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        return Self(self).offset = offset + (whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self));
    }

    static sf_count_t Write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = Self(self);
        // An encoder may seek back to fill in its header, so writing over earlier bytes must not
        // shorten the file; it grows only when the end is passed.
        file.bytes.resize(std::max(Length(self), file.offset + count));
        std::copy_n(static_cast<const char*>(data), count, file.bytes.begin() + file.offset);
        file.offset += count;
        return count;
    }

    std::string bytes;
    sf_count_t offset = 0;
};

}  // namespace

int ToFrames(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20); }

void Filter::Tune(float cutoff, float q) {
    // The tangent runs to infinity at half the sample rate, so the cutoff is held just below it.
    // Tuning leaves the filter's state alone, and can therefore change between samples.
    g_ = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff / kSampleRate, 0.0f, 0.49f));
    damping_ = 1 / q;
    scale_ = 1 / (1 + g_ * (g_ + damping_));
}

float Filter::Next(float input, Kind kind) {
    const float band = scale_ * (bandState_ + g_ * (input + kKeepAlive - lowState_));
    const float low = lowState_ + g_ * band;
    bandState_ = 2 * band - bandState_;
    lowState_ = 2 * low - lowState_;
    // The high output is what the other two leave over, so the three add up to the input.
    return kind == Kind::Low ? low : kind == Kind::Band ? damping_ * band : input - damping_ * band - low;
}

void AddSignal(Signal& target, const Signal& source, int firstFrame, float gain) {
    // What would run past the target's end is dropped, and a start beyond the end adds nothing.
    // The first frame must not be negative.
    const int frames = std::min(Count(source), Count(target) - firstFrame);
    for (int i = 0; i < frames; ++i) target[firstFrame + i] += source[i] * gain;
}

void AddReverb(Channels& target, const Signal& dry, float seconds) {
    for (int channel = 0; channel < Count(target); ++channel) {
        // The wet signal is only as long as the dry one, so the dry signal needs silence at its
        // end for the tail to ring out.
        Signal wet(dry.size());
        for (int delay : kCombFrames) AddComb(wet, dry, delay + channel * kStereoSpread, seconds);
        for (int delay : kDiffuserFrames) Diffuse(wet, delay + channel * kStereoSpread);
        AddSignal(target[channel], wet, 0, kReverbLevel);
    }
}

void AddEcho(Channels& target, const Signal& dry, float delaySeconds) {
    float gain = 1;
    for (int echo = 1; echo <= kEchoes; ++echo, gain *= kEchoFeedback) {
        // Echoes take turns between channels. In stereo the first goes to channel 1 at full gain,
        // the next to channel 0 at 0.45, then channel 1 again at about 0.2.
        AddSignal(target[echo % target.size()], dry, ToFrames(echo * delaySeconds), gain);
    }
}

void RemoveRumble(Channels& sound) {
    for (Signal& signal : sound) {
        Filter filter;
        filter.Tune(kRumbleCutoff, 0.7f);
        for (float& sample : signal) sample = filter.Next(sample, Filter::Kind::High);
    }
}

void FoldIntoLoop(Channels& sound, int frames) {
    for (Signal& signal : sound) {
        // The tail rings on over the start, as it would when the loop comes round: with 1000
        // frames, frame 2300 is added to frame 300. `frames` must be above zero.
        for (int i = frames; i < Count(signal); ++i) signal[i % frames] += signal[i];
        signal.resize(frames);
    }
}

void CutWithFade(Channels& sound, int frames) {
    // Half the length at most, so a very short sound keeps its start. A fade of 4 frames ends with
    // gains of 0.75, 0.5, 0.25 and 0.
    const int fade = std::min(ToFrames(kFadeSeconds), frames / 2);
    for (Signal& signal : sound) {
        signal.resize(frames);
        for (int i = 0; i < fade; ++i) signal[frames - 1 - i] *= static_cast<float>(i) / fade;
    }
}

void Normalize(Channels& sound, float peak) {
    float largest = 0;
    for (const Signal& signal : sound) {
        for (float sample : signal) largest = std::max(largest, std::abs(sample));
    }
    if (!(largest > 1e-6f)) platform::Fail("the sound is silent");
    // One gain for all channels keeps the balance between them.
    for (Signal& signal : sound) {
        for (float& sample : signal) sample *= peak / largest;
    }
}

std::string EncodeSound(const Channels& sound, SoundFile kind) {
    MemoryFile file;
    SF_VIRTUAL_IO io{MemoryFile::Length, MemoryFile::Seek, nullptr, MemoryFile::Write, MemoryFile::Tell};
    SF_INFO info{.samplerate = kSampleRate, .channels = Count(sound)};
    info.format = kind == SoundFile::Ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (kind == SoundFile::Mp3) info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle(sf_open_virtual(&io, SFM_WRITE, &info, &file), sf_close);
    if (!handle) platform::Fail("cannot encode the sound: {}", sf_strerror(nullptr));
    double quality = kOggQuality;
    if (kind == SoundFile::Ogg) sf_command(handle.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);

    // The Vorbis encoder copies what it is handed onto the stack, so it gets a little at a time.
    constexpr int kChunkFrames = 4096;
    for (int first = 0; first < Count(sound[0]); first += kChunkFrames) {
        Signal chunk;
        for (int frame = first; frame < std::min(first + kChunkFrames, Count(sound[0])); ++frame) {
            // Samples are interleaved frame by frame, as libsndfile expects. The first channel
            // sets the length, so no other may be shorter.
            for (const Signal& signal : sound) chunk.push_back(signal[frame]);
        }
        sf_write_float(handle.get(), chunk.data(), Count(chunk));
    }
    // Closing writes out what the encoder still holds, so it must come before the bytes are taken.
    handle.reset();
    return std::move(file.bytes);
}

}  // namespace tools
