#pragma once

#include "tools/bake/core/job.h"
#include "tools/bake/scenery/prop.h"

namespace tools {

/// Merges scenery into one mesh for each square block, so that it takes few draws and what is out of view is skipped.
struct SceneryOptions {
    bool isSeenWhole = false;  ///< As a map is: it is merged into as few meshes as it can be.
    bool isShared = false;     ///< Another bake writes the same meshes to the model, which this one only refers to.
    bool isWide = false;       ///< As a city is: its blocks have plainer versions for the distance.
};

/// Writes the meshes to the model `resource`, and gives the scene object that holds them and the colliders.
Json BuildScenery(Job& job, const Prop& scenery, const std::string& resource, SceneryOptions options = {});

}  // namespace tools
