/*
 * Turns a recipe's list of layers into the samples of a note. An Instrument parses its layers
 * once, then Play runs them in turn over one shared signal, so that they sum and the longest
 * release sets the length. Within a layer, ControlsAt gives the pitch step, modulation depth and
 * level at the edges of short blocks, and AddNote fills in the samples between. Phase, filter
 * state and noise start anew with each note, so equal arguments give equal samples.
 */
#include "tools/bake/sound/instrument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace tools {
namespace {

constexpr int kControlFrames = 16;  // Envelopes and contours are worked out once per so many frames.

// The whole cycles come off in double, before the narrowing to float, so long notes keep their
// precision. Negative input works too: -0.25 becomes 0.75.
float Sine(double cycles) {
    return std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(cycles - std::floor(cycles)));
}

/// A saw wave whose jump is rounded over two frames, which keeps it from aliasing.
float Saw(float phase, float step) {
    // Both bends meet at 0 where the phase wraps. With a step of 0.01, phase 0.005 gives -0.99 +
    // 0.25 = -0.74, and phase 0.995 gives 0.74.
    const float raw = 2 * phase - 1;
    if (phase < step) return raw + (1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return raw - (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return raw;
}

float Positive(const Recipe& recipe, float fallback) {
    if (recipe.Number(fallback) <= 0) recipe.Refuse("expected a number above 0");
    return recipe.Number(fallback);
}

}  // namespace

Contour::Contour(const Recipe& recipe, float fallback) {
    if (!recipe.IsList()) {
        points_.emplace_back(0, recipe.Number(fallback));
        return;
    }
    for (const Recipe& point : recipe.Items()) {
        // Strictly rising times keep the division in At from having a zero divisor.
        if (!points_.empty() && point.Pair().x <= points_.back().x) point.Refuse("times must increase");
        points_.push_back(point.Pair());
    }
    if (points_.empty()) recipe.Refuse("expected at least one point");
}

// Holds the first value before the first point and the last value after the last one. For points
// (0, 1) and (2, 3), 0.5 seconds gives 1.5. Needs at least one point, which the constructor sees
// to.
float Contour::At(float seconds) const {
    auto after = std::ranges::find_if(points_, [&](Vector2 point) { return point.x > seconds; });
    if (after == points_.begin()) return after->y;
    const Vector2 before = after[-1];
    if (after == points_.end()) return before.y;
    return std::lerp(before.y, after->y, (seconds - before.x) / (after->x - before.x));
}

// The results of Choice are cast straight to the enums, so the word lists must keep the enums'
// order. Without a "decay" key the sustain defaults to 1 and the note holds; with one it defaults
// to 0 and the note dies away.
InstrumentLayer::InstrumentLayer(const Recipe& recipe)
    : wave_(static_cast<Wave>(recipe["wave"].Choice({"sine", "triangle", "saw", "square", "noise"}))),
      pitch_(recipe["pitch"], 1),
      level_(recipe["level"], 1),
      attack_(Positive(recipe["attack"], 0.003f)),
      decay_(Positive(recipe["decay"], 1)),
      sustain_(recipe["sustain"].Number(recipe["decay"] ? 0 : 1)),
      release_(Positive(recipe["release"], 0.05f)),
      vibrato_(recipe["vibrato"].Pair({0, 0})),
      throb_(recipe["throb"].Pair({0, 0})),
      fmRatio_(recipe["fmRatio"].Number(1)),
      fmDepth_(recipe["fmDepth"], 0),
      cutoff_(recipe["cutoff"], 1000),
      q_(Positive(recipe["q"], 0.7f)),
      drive_(recipe["drive"].Number(0)) {
    recipe.Allow({"wave", "pitch", "level", "attack", "decay", "sustain", "release", "vibrato", "throb", "fmRatio",
                  "fmDepth", "filter", "cutoff", "q", "drive"});
    if (recipe["filter"]) filter_ = static_cast<Filter::Kind>(recipe["filter"].Choice({"low", "band", "high"}));
}

InstrumentLayer::Controls InstrumentLayer::ControlsAt(float seconds, float frequency, float heldSeconds) const {
    const float rise = std::min(seconds / attack_, 1.0f);
    // The decay starts together with the attack, not after it. With a sustain of 0.5 and a decay
    // of 1, the body is about 0.68 after one second.
    const float body = std::lerp(sustain_, 1.0f, std::exp(-std::min(seconds / decay_, 30.0f)));
    // Stays at 1 until the note is let go, then falls to 0 over the release. Squared below, it is
    // at a quarter halfway through.
    const float fall = std::clamp(1 - (seconds - heldSeconds) / release_, 0.0f, 1.0f);
    const float wobble = 1 + vibrato_.y * Sine(vibrato_.x * seconds);
    return {.step = frequency * pitch_.At(seconds) * wobble / kSampleRate,
            .fmDepth = fmDepth_.At(seconds) / (2 * std::numbers::pi_v<float>),
            .level = level_.At(seconds) * rise * body * fall * fall};
}

float InstrumentLayer::Oscillate(float phase, float step) const {
    switch (wave_) {
        case Wave::Triangle: return 1 - 4 * std::abs(phase - 0.5f);
        case Wave::Saw: return Saw(phase, step);
        // Two saws half a cycle apart cancel to -1 in the first half and 1 in the second, with
        // both jumps rounded.
        case Wave::Square: return Saw(phase, step) - Saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f, step);
        default: return Sine(phase);
    }
}

void InstrumentLayer::AddNote(Signal& signal, float frequency, float heldSeconds, unsigned seed) const {
    const int frames = ToFrames(heldSeconds + release_);
    signal.resize(std::max(Count(signal), frames));
    std::minstd_rand noise(seed);
    Filter filter;
    double cycles = 0;
    Controls next = ControlsAt(0, frequency, heldSeconds);
    for (int first = 0; first < frames; first += kControlFrames) {
        // Each block starts from the values the last one ended on, so the level has no steps that
        // would click.
        const Controls now = next;
        const float seconds = static_cast<float>(first + kControlFrames) / kSampleRate;
        next = ControlsAt(seconds, frequency, heldSeconds);
        if (filter_) filter.Tune(cutoff_.At(seconds), q_);
        for (int i = 0; i < std::min(kControlFrames, frames - first); ++i, cycles += now.step) {
            // Adding up steps in `cycles` keeps the wave continuous while the pitch moves; the
            // modulation shifts only the phase read here.
            const double phase = now.fmDepth == 0 ? cycles : cycles + now.fmDepth * Sine(cycles * fmRatio_);
            float sample = wave_ == Wave::Noise ? 2.0f * noise() / noise.max() - 1
                                                : Oscillate(static_cast<float>(phase - std::floor(phase)), now.step);
            if (throb_.y > 0) sample *= 1 - throb_.y * (1 + Sine(cycles * throb_.x)) / 2;
            if (filter_) sample = filter.Next(sample, *filter_);
            // The drive comes before the level, so the distortion does not change as the note
            // fades.
            if (drive_ > 0) sample = std::tanh(sample * drive_);
            signal[first + i] += sample * (now.level + (next.level - now.level) * i / kControlFrames);
        }
    }
}

Instrument::Instrument(const Recipe& layers) {
    for (const Recipe& layer : layers.Items()) layers_.emplace_back(layer);
    if (layers_.empty()) layers.Refuse("expected a list of layers");
}

Signal Instrument::Play(float frequency, float heldSeconds, unsigned seed) const {
    Signal signal;
    std::mt19937 seeds(seed);
    // A seed is drawn for every layer, noisy or not, so changing one layer's wave leaves the noise
    // of the others as it was.
    for (const InstrumentLayer& layer : layers_) layer.AddNote(signal, frequency, heldSeconds, seeds());
    return signal;
}

}  // namespace tools
