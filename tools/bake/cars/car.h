#pragma once

#include "tools/bake/cars/car_profile.h"
#include "tools/bake/scenery/kit.h"

namespace tools {

/// A car in full detail. docs/content.md lists what both hold.
struct CarModel {
    Json visual;  ///< The template that draws it.
    Json measurements;
};

/// Writes a car's meshes and its paint as the resources `model` and `paint`.
CarModel BakeCarModel(Kit& kit, const CarProfile& profile, const std::string& model, const std::string& paint);

}  // namespace tools
