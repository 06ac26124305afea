/*
 * Makes sine signals for the tests and measures a mix by stepping through one channel,
 * kMixChannels samples at a time, so `channel` is simply the first index read. The mix must begin
 * on a whole frame. Rms and ToneFrequency divide by its size and so need one that is not empty.
 */
#include "tests/support/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/voice.h"

namespace platform {

std::vector<float> Tone(float hertz, float amplitude, float seconds) {
    std::vector<float> samples(std::lround(seconds * kMixRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2 * std::numbers::pi * hertz * i / kMixRate);
    return samples;
}

float Peak(std::span<const float> mix, int channel) {
    float peak = 0;
    for (size_t i = channel; i < mix.size(); i += kMixChannels) peak = std::max(peak, std::abs(mix[i]));
    return peak;
}

float Rms(std::span<const float> mix, int channel) {
    double sum = 0;
    for (size_t i = channel; i < mix.size(); i += kMixChannels) sum += mix[i] * mix[i];
    // One channel has mix.size() / kMixChannels samples, and this takes the mean over those alone.
    return std::sqrt(sum * kMixChannels / mix.size());
}

float LargestStep(std::span<const float> mix, int channel) {
    float step = 0;
    for (size_t i = channel + kMixChannels; i < mix.size(); i += kMixChannels) {
        step = std::max(step, std::abs(mix[i] - mix[i - kMixChannels]));
    }
    return step;
}

float ToneFrequency(std::span<const float> mix) {
    int rises = 0;
    // Only upward crossings count, so each cycle adds one.
    for (size_t i = kMixChannels; i < mix.size(); i += kMixChannels) rises += mix[i - kMixChannels] < 0 && mix[i] >= 0;
    return static_cast<float>(rises) * kMixRate * kMixChannels / mix.size();
}

}  // namespace platform
