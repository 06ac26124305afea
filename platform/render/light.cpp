/*
 * Enters enabled lights and lighting settings in lists on the shared `Stage`, and picks the
 * atmosphere in force from them. The lists hold plain pointers in the order of enabling, so
 * `OnDisable` has to take out what `OnEnable` put in.
 */
#include "platform/render/light.h"

#include "platform/reflect/register.h"
#include "platform/render/internal/stage.h"
#include "platform/scene/scenes.h"

namespace platform {

void Light::OnEnable() { Stage::Instance().lights.push_back(this); }

void Light::OnDisable() { std::erase(Stage::Instance().lights, this); }

Atmosphere& LightingSettings::Current() {
    Stage& stage = Stage::Instance();
    const std::string activeScene = Scenes::ActiveName();
    // Searched from the back: of two settings in the active scene, the one enabled last wins.
    const auto found = std::find_if(stage.lightings.rbegin(), stage.lightings.rend(), [&](LightingSettings* settings) {
        return settings->Owner().SceneName() == activeScene;
    });
    // Both branches yield a reference into lasting storage, so changes to the result persist.
    return found == stage.lightings.rend() ? stage.defaultAtmosphere : (*found)->atmosphere;
}

void LightingSettings::OnEnable() { Stage::Instance().lightings.push_back(this); }

void LightingSettings::OnDisable() { std::erase(Stage::Instance().lightings, this); }

REGISTER_ENUM(LightType, Directional, Point);

REGISTER(Light, Component) { FIELDS(type, color, intensity, shadowStrength, range); }

REGISTER(Atmosphere) {
    FIELDS(skyColor, fogColor, cloudCover, ambientSky, ambientGround, fog, fogStart, fogEnd, lightmaps);
}

REGISTER(LightingSettings, Component) {
    FIELDS(atmosphere);
    type.CreatedFirst();
}

}  // namespace platform
