#pragma once

#include "tools/bake/core/recipe.h"

// How recipes say where things stand.

namespace tools {

/// [x, y, z], or [x, z] on the ground.
Vector3 ReadPoint(const Recipe& point);
/// The member `at` is one point or a list of them; `repeat`, as {"count", "step"}, makes a row from each.
std::vector<Vector3> PlacesOf(const Recipe& thing);
/// The member `turn`, which is degrees to the right or Euler angles, as Euler angles.
Vector3 TurnOf(const Recipe& thing);

}  // namespace tools
