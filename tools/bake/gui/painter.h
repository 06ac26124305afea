#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/color.h"
#include "tools/bake/core/recipe.h"

namespace tools {

/// One picture of an atlas, painted with a margin around its nominal size. Lengths are in texels.
struct Painting {
    glm::ivec2 extent{};          ///< With the margin.
    int margin = 0;               ///< On each side.
    int density = 1;              ///< Texels for one GUI pixel.
    float bleed = 0;              ///< How much of the margin has to be drawn.
    float spread = 0;             ///< Above 0, alpha holds a distance field that reaches this far.
    std::vector<Color32> pixels;  ///< The top row first; alpha is not premultiplied.
};

/// Paints a picture from its description, which docs/engine/gui.md explains.
Painting Paint(const Recipe& picture);

}  // namespace tools
