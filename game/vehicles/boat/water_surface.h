#pragma once

#include "game/session/levels/level_element.h"
#include "platform/render/material.h"

namespace game {

/// A body of water: a trigger whose top is the water level, with the waves and the drag that a boat feels in it.
class WaterSurface : public LevelElement {
public:
    float waveFreq1 = 0, waveXMotion1 = 0.08f, waveYMotion1 = 0.015f;
    float waveFreq2 = 1.3f, waveXMotion2 = 0.025f, waveYMotion2 = 0.1f;
    float waveFreq3 = 0.3f, waveXMotion3 = 0.125f, waveYMotion3 = 0.03f;
    int waterDragFactor = 8;  ///< Drag multiplier at full immersion.
    Ref<Object> lowWater;
    Ref<Object> hqWater;

    /// How far the waves move a boat's point of buoyancy at a game time, along x and z.
    Vector3 WaveOffset(float time) const;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void ApplyQuality();
};

/// Scrolls the texture of a water material, its sideways drift swinging back and forth.
class WaterScript : public Component {
public:
    Vector2 deltaOffset{0.0005f, -0.0005f};

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    std::shared_ptr<Material> m1_;
    Vector2 offsetTmp_;
    Vector2 targetDeltaOffset_;
};

/// Puts the engine's spray on a boat and hands it to the boat's controller.
class WaterSplashCreator : public Component {
public:
    static constexpr std::string_view kSplashTemplate = "Prefabs/ParticleAnimations/Water Surface Splash";

private:
    void OnFirstFrame() override;
};

}  // namespace game
