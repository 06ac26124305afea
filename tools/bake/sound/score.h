#pragma once

#include <vector>

#include "tools/bake/core/recipe.h"

namespace tools {

/// A note of a track. Times are in beats.
struct Note {
    double start = 0;
    double length = 0;
    float frequency = 0;  ///< Hertz.
    float gain = 1;
    float pan = 0;      ///< -1 (left) to 1 (right).
    unsigned seed = 0;  ///< Picks the instrument's noise.
};

/// The notes that a track's recipe writes out, repeats and scatters. docs/engine/sound.md has the notation.
std::vector<Note> ReadScore(const Recipe& track);

}  // namespace tools
