/*
 * Turns one recording into stereo at the mix rate and adds it to the mix. `MixInto` first tells
 * the samples where it reads, and skips the block if they are not decoded yet; otherwise it
 * resamples, applies the effects and adds the result under a gain ramp. Position, speed, gains and
 * filter state carry over from call to call, so the blocks of a voice must be mixed in order.
 */
#include "platform/audio/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/sample_buffer.h"

namespace platform {
namespace {

constexpr std::array<float, kMixChannels> kSilent{};
constexpr float kMinCutoff = 10;
// The tangent in `LowPass` runs to infinity at half the mix rate, so the cutoff stops short of it.
constexpr float kMaxCutoff = 0.49f * kMixRate;
constexpr float kMaxResonance = 10;
constexpr float kFullDrive = 12;
constexpr float kInaudible = 1e-12f;

/// Bends the wave towards a square. Full scale stays full scale, so the level goes up only for quiet parts.
void Distort(Voice::Block& block, float level) {
    // A level of 0.5 gives a drive of 3: a sample of 0.1 becomes 0.4 / 1.3, about 0.31, while 1
    // stays 4 / 4.
    const float drive = kFullDrive * level * level;
    for (float& sample : block) sample = (1 + drive) * sample / (1 + drive * std::abs(sample));
}

}  // namespace

Voice::Voice(std::shared_ptr<const SampleSource> samples, double startFrame)
    : samples_(std::move(samples)), position_(startFrame) {}

void Voice::MixInto(Block& mix, const VoiceSettings& settings) noexcept {
    if (samples_->Format().frames == 0) return;
    // Recorded frames per mixed frame: at pitch 1, a recording of half the mix rate steps by 0.5.
    const double step = static_cast<double>(settings.pitch) * samples_->Format().sampleRate / kMixRate;
    // Holding fades to silence over one block. After that the voice keeps its place, as the silent
    // path below advances only voices that are not held.
    const auto& target = settings.held ? kSilent : settings.gains;
    // A pitch of 0 still glides down from the old speed during this block, so the old direction
    // decides.
    const bool backwards = step < 0 || (step == 0 && step_ < 0);
    const double length = samples_->Format().frames;
    // A stream decodes ahead of where the voice is, the right way round.
    const double here = settings.loop ? position_ - std::floor(position_ / length) * length : position_;
    samples_->Follow(static_cast<int>(std::clamp(here, 0.0, length - 1)), backwards);
    // A stream may have rewritten the slot that `block_` points into since the last call, so the
    // first read must look it up again.
    blockIndex_ = -1;
    // The speed glides between the old and the new step, so the faster one bounds the reach.
    // Returning here leaves position and gains alone: the voice waits and loses nothing of the
    // recording.
    if (!IsDecoded(std::max(std::abs(step), std::abs(step_)) * kBlockFrames, backwards, settings.loop)) return;
    if (!started_) {
        // A recording keeps its own attack; only a start in the middle of a wave needs fading in.
        if (position_ == 0) gains_ = target;
        // The first block plays at its pitch from the start, with no glide into it.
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
        // The ramp uses `frame + 1`, so the last frame lands on the target and the next block
        // continues from there without a jump.
        const float slope = (target[channel] - gains_[channel]) / kBlockFrames;
        for (int frame = 0; frame < kBlockFrames; ++frame) {
            const int i = frame * kMixChannels + channel;
            mix[i] += block[i] * (gains_[channel] + slope * (frame + 1));
        }
    }
    gains_ = target;
}

/// Whether the blocks that the next `frames` from here read are decoded.
bool Voice::IsDecoded(double frames, bool backwards, bool loop) const {
    const double length = samples_->Format().frames;
    if (!loop && (position_ < 0 || position_ >= length)) return true;  // Silence needs no samples.
    const double here = position_ - std::floor(position_ / length) * length;
    int block = static_cast<int>(here) / SampleSource::kBlockFrames;
    // Reading between two frames also reads the frame after, which going backwards lies in the block behind.
    if (backwards && !samples_->Block(samples_->NextBlock(block, false))) return false;
    // One block for where the reader is and one for starting late in it, plus the whole blocks
    // crossed. From frame 8000, 10000 frames end at 18000, in the third block, and 2 + 1 covers
    // it. A short loop needs no block twice.
    const int reach = std::min(2 + static_cast<int>(frames) / SampleSource::kBlockFrames, samples_->BlockCount());
    for (int i = 0; i < reach; ++i, block = samples_->NextBlock(block, backwards)) {
        if (!samples_->Block(block)) return false;
    }
    return true;
}

void Voice::Advance(double frames, bool loop) {
    const double length = samples_->Format().frames;
    position_ += frames;
    // The floor wraps both ways: with a length of 100, -30 becomes 70 and 250 becomes 50. Without
    // a loop the position runs on past the end, which reads as silence.
    if (loop && (position_ < 0 || position_ >= length)) position_ -= std::floor(position_ / length) * length;
}

void Voice::Resample(Block& block, double step, bool loop) {
    const SoundFormat& format = samples_->Format();
    const double glide = (step - step_) / kBlockFrames;
    for (size_t i = 0; i < block.size(); i += kMixChannels) {
        const bool inside = position_ >= 0 && position_ < format.frames;
        const int frame = inside ? static_cast<int>(position_) : 0;
        // The last frame blends into the first one in a loop, and otherwise into itself.
        const int next = frame + 1 < format.frames ? frame + 1 : loop ? 0 : frame;
        const float blend = static_cast<float>(position_ - frame);
        const int16_t* const here = inside ? RecordedFrame(frame) : nullptr;
        const int16_t* const after = here ? RecordedFrame(next) : nullptr;
        for (int channel = 0; channel < kMixChannels; ++channel) {
            // A mono recording feeds both sides from its channel 0.
            const int recorded = std::min(channel, format.channels - 1);
            const float first = here ? here[recorded] / SampleSource::kFullScale : 0;
            const float second = after ? after[recorded] / SampleSource::kFullScale : first;
            block[i + channel] = first + (second - first) * blend;
        }
        step_ += glide;
        Advance(step_, loop);
    }
    // Drops the rounding error that adding `glide` frame by frame has gathered.
    step_ = step;
}

const int16_t* Voice::RecordedFrame(int frame) noexcept {
    const int index = frame / SampleSource::kBlockFrames;
    // Neighbouring frames mostly share a block, which spares a stream's search through its ring
    // for each one. A null is remembered too, until the index changes.
    if (index != blockIndex_) {
        blockIndex_ = index;
        block_ = samples_->Block(index);
    }
    return block_ ? block_ + static_cast<ptrdiff_t>(frame % SampleSource::kBlockFrames) * samples_->Format().channels
                  : nullptr;
}

/// A state-variable filter with trapezoidal integration, which stays stable however fast the cutoff moves.
void Voice::LowPass(Block& block, float cutoff, float resonance) {
    const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, kMinCutoff, kMaxCutoff) / kMixRate);
    // A resonance of 1 gives a damping of about 1.41, which has no peak at the cutoff; 10 gives
    // 0.14, a sharp one.
    const float damping = std::numbers::sqrt2_v<float> / std::clamp(resonance, 1.0f, kMaxResonance);
    // Solves for the band and low outputs of the same sample together, so the feedback needs no
    // delay of a sample.
    const float scale = 1 / (1 + g * (g + damping));
    for (int channel = 0; channel < kMixChannels; ++channel) {
        float& bandState = bandState_[channel];
        float& lowState = lowState_[channel];
        for (size_t i = channel; i < block.size(); i += kMixChannels) {
            const float band = scale * (bandState + g * (block[i] - lowState));
            block[i] = lowState + g * band;
            bandState = 2 * band - bandState;
            // `block[i]` already holds the low output here, no longer the input.
            lowState = 2 * block[i] - lowState;
        }
        // A tail left to decay reaches denormal numbers, which are very slow.
        if (std::abs(bandState) + std::abs(lowState) < kInaudible) bandState = lowState = 0;
    }
}

}  // namespace platform
