/*
 * Mixes the newest published list of voices block by block and hands the blocks out in whatever
 * lengths the caller of `Render` asks for. `Add` and `Publish` touch only `lists_[writing_]`, the
 * mixing side only `lists_[mixing_]`; the two indexes stay apart because they change hands solely
 * through exchanges with `spare_`.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kKnee = 0.8f;  // The limiter leaves everything below this alone.
constexpr float kCeiling = 0.98f;
constexpr float kAttack = 1 / (0.001f * kMixRate);
constexpr float kRelease = 1 / (0.2f * kMixRate);

/// Rounds off what the limiter's attack lets through.
float SoftClip(float sample) {
    // An input of 0.98 exceeds the knee by 0.18 and comes out as 0.8 + 0.18 * tanh(1), about
    // 0.937.
    constexpr float kRoom = kCeiling - kKnee;
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : std::copysign(kKnee + kRoom * std::tanh(excess / kRoom), sample);
}

}  // namespace

void Mixer::Add(std::shared_ptr<Voice> voice, VoiceSettings settings) {
    lists_[writing_].push_back({std::move(voice), std::move(settings)});
}

void Mixer::Publish() {
    // With `writing_` 0 and `spare_` 1 this stores 4 and makes `writing_` 1.
    writing_ = spare_.exchange(writing_ | kFresh, std::memory_order_acq_rel) & ~kFresh;
    lists_[writing_].clear();
}

void Mixer::Render(std::span<float> samples) noexcept {
    while (!samples.empty()) {
        if (delivered_ == block_.size()) MixBlock();
        const size_t count = std::min(samples.size(), block_.size() - delivered_);
        std::copy_n(block_.begin() + delivered_, count, samples.begin());
        delivered_ += count;
        samples = samples.subspan(count);
    }
}

void Mixer::MixBlock() {
    // Without this test, a block with nothing new published would swap an older list back in.
    if (spare_.load(std::memory_order_relaxed) & kFresh) {
        mixing_ = spare_.exchange(mixing_, std::memory_order_acq_rel) & ~kFresh;
    }
    block_.fill(0);
    for (const Entry& entry : lists_[mixing_]) entry.voice->MixInto(block_, entry.settings);
    Limit();
    delivered_ = 0;
}

void Mixer::Limit() {
    for (size_t i = 0; i < block_.size(); i += kMixChannels) {
        float& left = block_[i];
        float& right = block_[i + 1];
        // A NaN could otherwise enter `limiterGain_` and stay there.
        if (!std::isfinite(left + right)) left = right = 0;
        const float wanted = kKnee / std::max({std::abs(left), std::abs(right), kKnee});
        limiterGain_ += (wanted - limiterGain_) * (wanted < limiterGain_ ? kAttack : kRelease);
        left = SoftClip(left * limiterGain_);
        right = SoftClip(right * limiterGain_);
    }
}

}  // namespace platform
