#pragma once

// Test signals, and measures of the mixer's interleaved output (see `SoundStage::StartCapture`).

#include <span>
#include <vector>

namespace platform {

/// A mono sine wave at the mixer's rate.
std::vector<float> Tone(float hertz, float amplitude, float seconds = 1);

/// The largest sample of one channel (0 is left).
float Peak(std::span<const float> mix, int channel = 0);
float Rms(std::span<const float> mix, int channel = 0);
/// The largest change from one sample to the next: a click shows as one far above the wave's own.
float LargestStep(std::span<const float> mix, int channel = 0);
/// The frequency of a plain tone in hertz, from how often it crosses zero.
float ToneFrequency(std::span<const float> mix);

}  // namespace platform
