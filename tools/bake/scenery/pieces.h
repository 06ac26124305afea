#pragma once

#include "tools/bake/scenery/kit.h"

namespace tools {

/// Builds and places a list of pieces such as `{"add": "tree", "height": 7, "at": [12, 0, 4]}`. Models, cars and scenes
/// all use this one vocabulary, which docs/content.md lists.
Prop ReadPieces(Kit& kit, const Recipe& pieces);

/// A list of at least `least` pairs.
Outline ReadPoints(const Recipe& points, int least);

}  // namespace tools
