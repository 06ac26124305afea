#pragma once

#include <string>
#include <vector>

namespace platform {

/// One entry of Settings/Quality.
struct QualityLevel {
    std::string name;
    int shadowMapSize = 0;     ///< Texels a side; 0 for no shadows.
    float shadowRadius = 50;   ///< Metres round a point in front of the camera within which shadows show.
    bool softShadows = false;  ///< Five samples on the edge of a shadow instead of one.
    bool multisample = false;  ///< Smooths edges when there is a graphics card.
    bool edgeFilter = false;   ///< Smooths edges when there is none, at the cost of a pass over the picture.
    float lodBias = 1;
    /// Without a graphics card, the most rows of pixels that the 3D picture is drawn with before it is stretched.
    int softwareHeight = 720;
};

/// How much work goes into the picture.
class Quality {
public:
    /// From the cheapest up.
    static std::vector<std::string> Names();
    static int Level();
    /// Also takes over the level's `lodBias` and shadow distance.
    static void SetLevel(int index);
    static const QualityLevel& Current();
    /// Until the next change of level, how far round the camera shadows show.
    static void SetShadowDistance(float metres);

    /// Scales the distances at which renderers change their level of detail.
    static float LodBias();
    static void SetLodBias(float bias);
};

}  // namespace platform
