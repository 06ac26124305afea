#pragma once

#include <optional>
#include <vector>

#include "tools/bake/core/recipe.h"
#include "tools/bake/sound/dsp.h"

namespace tools {

/// A value that changes while a note sounds: a number, or `[[seconds, value], ...]` joined by straight lines.
class Contour {
public:
    Contour(const Recipe& recipe, float fallback);

    float At(float seconds) const;

private:
    std::vector<Vector2> points_;
};

/// One oscillator of an instrument, with its filter and envelope. docs/engine/sound.md lists the recipe's keys.
class InstrumentLayer {
public:
    explicit InstrumentLayer(const Recipe& recipe);

    /// Adds a note to `signal`, lengthening it as needed. `seed` picks the noise.
    void AddNote(Signal& signal, float frequency, float heldSeconds, unsigned seed) const;

private:
    enum class Wave { Sine, Triangle, Saw, Square, Noise };

    /// What the oscillator does at one moment of a note.
    struct Controls {
        float step;  ///< Cycles per frame.
        float fmDepth;
        float level;
    };

    Controls ControlsAt(float seconds, float frequency, float heldSeconds) const;
    float Oscillate(float phase, float step) const;

    Wave wave_;
    Contour pitch_;  ///< Multiplies the note's frequency.
    Contour level_;
    float attack_, decay_, sustain_, release_;
    Vector2 vibrato_;  ///< Hertz, and depth as a fraction of the frequency.
    Vector2 throb_;    ///< Swells per cycle of the oscillator, and their depth, 0..1.
    float fmRatio_;
    Contour fmDepth_;
    std::optional<Filter::Kind> filter_;
    Contour cutoff_;
    float q_;
    float drive_;
};

/// A synthesiser voice: a list of layers that sound together.
class Instrument {
public:
    explicit Instrument(const Recipe& layers);

    /// A note with its release. `seed` picks the noise.
    Signal Play(float frequency, float heldSeconds, unsigned seed) const;

private:
    std::vector<InstrumentLayer> layers_;
};

}  // namespace tools
