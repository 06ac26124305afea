#pragma once

#include <string>
#include <vector>

#include "platform/audio/voice.h"

namespace tools {

/// Sounds are baked at the mixer's rate, so that playing them at pitch 1 needs no resampling.
inline constexpr int kSampleRate = platform::kMixRate;

/// One channel of sound at `kSampleRate`.
using Signal = std::vector<float>;
/// One signal (mono) or two of the same length (left, right).
using Channels = std::vector<Signal>;

int ToFrames(double seconds);
float DecibelsToGain(float decibels);

/// A resonant filter whose cutoff may move while it runs.
class Filter {
public:
    enum class Kind { Low, Band, High };

    /// `q` is 0.7 for a flat response; more makes it ring.
    void Tune(float cutoff, float q);
    float Next(float input, Kind kind);

private:
    float g_ = 0, damping_ = 1, scale_ = 1;
    float bandState_ = 0, lowState_ = 0;
};

/// Adds `source` to `target` from a frame on, dropping what does not fit.
void AddSignal(Signal& target, const Signal& source, int firstFrame, float gain);
/// Adds the sound of `dry` in a room whose tail falls by 60 dB in `seconds`.
void AddReverb(Channels& target, const Signal& dry, float seconds);
/// Adds fading repeats of `dry`, on alternating sides.
void AddEcho(Channels& target, const Signal& dry, float delaySeconds);
/// Takes out the rumble and offset that no loudspeaker plays.
void RemoveRumble(Channels& sound);

/// Cuts to `frames`, adding what rings on beyond them to the start, so that the end runs into the start.
void FoldIntoLoop(Channels& sound, int frames);
/// Cuts to `frames`, fading the last moment out.
void CutWithFade(Channels& sound, int frames);
/// Scales so that the largest sample is `peak`.
void Normalize(Channels& sound, float peak);

enum class SoundFile { Wav, Ogg, Mp3 };
/// The bytes of a 16-bit WAV or an Ogg Vorbis file.
std::string EncodeSound(const Channels& sound, SoundFile kind);

}  // namespace tools
