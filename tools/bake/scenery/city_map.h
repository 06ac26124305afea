#pragma once

#include "tools/bake/core/job.h"

namespace tools {

/// Paints the city's plan as the picture Textures/Map/<city>, when its recipe has a "map": the picture's "size" in
/// pixels, where the middle of the city lies in it ("centre") and its "scale" in pixels a metre. The streets and blocks
/// come from `plan`, which is the city's own recipe unless it has another's streets.
void PaintCityMap(Job& job, const Recipe& city, const Recipe& plan);

}  // namespace tools
