#pragma once

#include "tools/bake/core/recipe.h"

namespace tools {

/// What a vehicle's physics depend on, in metres.
struct VehicleShape {
    Vector3 size;
    float wheelBase = 0;
    float wheelRadius = 0;
    float wheelWidth = 0;
    float bumpTravel = 0;  ///< How far a wheel can rise from where it rests.
};

/// The car kit's setup text for a vehicle's description: springs, brakes and gears are sized to its few numbers.
std::string SetupText(const Recipe& vehicle, const VehicleShape& shape);

}  // namespace tools
