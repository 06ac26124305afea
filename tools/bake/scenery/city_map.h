#pragma once

#include "tools/bake/core/job.h"

namespace tools {

/// Paints the city's plan as the picture Textures/Map/<city>, when its recipe has a "map": the picture's "size" in
/// pixels, where the middle of the city lies in it ("centre") and its "scale" in pixels a metre.
void PaintCityMap(Job& job, const Recipe& city);

}  // namespace tools
