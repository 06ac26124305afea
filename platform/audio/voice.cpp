#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/sample_buffer.h"

namespace platform {
namespace {

constexpr std::array<float, kMixChannels> kSilent{};
constexpr float kMinCutoff = 10;
constexpr float kMaxCutoff = 0.49f * kMixRate;
constexpr float kMaxResonance = 10;
constexpr float kFullDrive = 12;
constexpr float kInaudible = 1e-12f;

/// Bends the wave towards a square. Full scale stays full scale, so the level goes up only for quiet parts.
void Distort(Voice::Block& block, float level) {
    const float drive = kFullDrive * level * level;
    for (float& sample : block) sample = (1 + drive) * sample / (1 + drive * std::abs(sample));
}

}  // namespace

Voice::Voice(std::shared_ptr<const SampleBuffer> samples, double startFrame)
    : samples_(std::move(samples)), position_(startFrame) {}

void Voice::MixInto(Block& mix, const VoiceSettings& settings) noexcept {
    const double step = static_cast<double>(settings.pitch) * samples_->Format().sampleRate / kMixRate;
    const auto& target = settings.held ? kSilent : settings.gains;
    if (!IsDecoded(std::max(step, step_) * kBlockFrames)) return;
    if (!started_) {
        // A recording keeps its own attack; only a start in the middle of a wave needs fading in.
        if (position_ == 0) gains_ = target;
        step_ = step;
        started_ = true;
    }
    if (gains_ == kSilent && target == kSilent) {
        if (!settings.held) Advance(step * kBlockFrames, settings.loop);
        step_ = step;
        return;
    }

    Block block;
    Resample(block, step, settings.loop);
    if (settings.processor) settings.processor->Process(block, kMixChannels);
    if (settings.cutoff > 0) LowPass(block, settings.cutoff, settings.resonance);
    if (settings.distortion > 0) Distort(block, settings.distortion);

    for (int channel = 0; channel < kMixChannels; ++channel) {
        const float slope = (target[channel] - gains_[channel]) / kBlockFrames;
        for (int frame = 0; frame < kBlockFrames; ++frame) {
            const int i = frame * kMixChannels + channel;
            mix[i] += block[i] * (gains_[channel] + slope * (frame + 1));
        }
    }
    gains_ = target;
}

/// Whether the decoder is far enough ahead to play so many frames on from here.
bool Voice::IsDecoded(double frames) const {
    const int ready = samples_->ReadyFrames();
    if (ready == samples_->Format().frames) return true;
    return frames > 0 && step_ >= 0 && position_ + frames + 2 < ready;
}

void Voice::Advance(double frames, bool loop) {
    const double length = samples_->Format().frames;
    position_ += frames;
    if (loop && (position_ < 0 || position_ >= length)) position_ -= std::floor(position_ / length) * length;
}

void Voice::Resample(Block& block, double step, bool loop) {
    const SoundFormat& format = samples_->Format();
    const int ready = samples_->ReadyFrames();
    const double glide = (step - step_) / kBlockFrames;
    for (size_t i = 0; i < block.size(); i += kMixChannels) {
        const bool inside = position_ >= 0 && position_ < ready;
        const int frame = inside ? static_cast<int>(position_) : 0;
        const int next = frame + 1 < ready ? frame + 1 : loop ? 0 : frame;
        const float blend = static_cast<float>(position_ - frame);
        for (int channel = 0; channel < kMixChannels; ++channel) {
            const int recorded = std::min(channel, format.channels - 1);
            const float here = samples_->Sample(frame, recorded);
            block[i + channel] = inside ? here + (samples_->Sample(next, recorded) - here) * blend : 0;
        }
        step_ += glide;
        Advance(step_, loop);
    }
    step_ = step;
}

/// A state-variable filter with trapezoidal integration, which stays stable however fast the cutoff moves.
void Voice::LowPass(Block& block, float cutoff, float resonance) {
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, kMinCutoff, kMaxCutoff) / kMixRate);
    const float damping = std::numbers::sqrt2_v<float> / std::clamp(resonance, 1.0f, kMaxResonance);
    const float scale = 1 / (1 + g * (g + damping));
    for (int channel = 0; channel < kMixChannels; ++channel) {
        float& bandState = bandState_[channel];
        float& lowState = lowState_[channel];
        for (size_t i = channel; i < block.size(); i += kMixChannels) {
            const float band = scale * (bandState + g * (block[i] - lowState));
            block[i] = lowState + g * band;
            bandState = 2 * band - bandState;
            lowState = 2 * block[i] - lowState;
        }
        // A tail left to decay reaches denormal numbers, which are very slow.
        if (std::abs(bandState) + std::abs(lowState) < kInaudible) bandState = lowState = 0;
    }
}

}  // namespace platform
