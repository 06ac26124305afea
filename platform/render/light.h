#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/object.h"

namespace platform {

enum class LightType : uint8_t {
    Directional,  ///< The sun, shining along its object's +z axis. Only the one enabled last counts.
    Point,        ///< A lamp without shadows. Each camera uses the four nearest that it sees.
};

/// Lights the surfaces that have a lit shader, while it is enabled.
class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.87f, 0.6f};
    float intensity = 0.41f;   ///< Adds to the ambient light; at a sum of 1 a surface shows its own colour.
    float shadowStrength = 1;  ///< Of the sun, 0..1.
    float range = 10;          ///< Of a lamp, in metres.

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The sky, haze and ambient light of a scene. The defaults are a clear day.
struct Atmosphere {
    Color skyColor = Color::FromRgb(0x4a94e8);  ///< Straight up.
    Color fogColor = Color::FromRgb(0xcfe5f5);  ///< Also the sky at the horizon.
    float cloudCover = 0.42f;                   ///< 0..1.
    Color ambientSky{0.71f, 0.77f, 0.88f};      ///< Light on a surface that faces up.
    Color ambientGround{0.6f, 0.61f, 0.67f};    ///< Light on a surface that faces down.
    bool fog = true;
    /// Depths in metres between which the haze thickens. It is always complete at a camera's far plane.
    float fogStart = 40, fogEnd = 420;
    /// Multiply the light on the renderers that name them, through the meshes' second texture coordinates.
    std::vector<std::shared_ptr<Texture>> lightmaps;
};

/// Gives its scene an atmosphere, which applies while that scene is the active one.
class LightingSettings : public Component {
public:
    Atmosphere atmosphere;

    /// The atmosphere in force, to read or change: that of the active scene, or else a default one.
    static Atmosphere& Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
