#pragma once

#include <span>
#include <string>

#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace platform {

/// Where cars and walkers can find their way: a ".nav" resource, in world space. `NavigationSurface` puts it to use.
class NavigationMesh : public Asset {
public:
    std::string file;  ///< As `BuildNavigationMesh` made it.
};

/// A piece of a level, for building its navigation mesh.
struct NavigationTriangle {
    static constexpr int kAreaCount = 16;
    static constexpr int kBlocked = -1;  ///< The area of what is only in the way.

    Vector3 a, b, c;  ///< Clockwise when seen from above, as for drawing.
    int area = 0;     ///< Below `kAreaCount`; filters choose among areas. Where two overlap, the higher one counts.
};

/// The size of whoever is to use a mesh, and how finely it is made. Metres; the defaults suit a car.
struct NavigationBuildSettings {
    float agentRadius = 1.5f;  ///< The mesh keeps this far from edges and obstacles.
    float agentHeight = 2.5f;
    float maxClimb = 0.4f;
    float maxSlope = 40;  ///< Degrees.
    float cellSize = 0.5f;
    float cellHeight = 0.2f;
};

/// The bytes of a ".nav" file. It needs no engine and may run on any thread. Having nothing to stand on is a fault.
std::string BuildNavigationMesh(std::span<const NavigationTriangle> triangles,
                                const NavigationBuildSettings& settings = {});

}  // namespace platform
