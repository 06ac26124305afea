#pragma once

#include "game/cameras/effects/camera_effects.h"
#include "game/foundation/settings/settings_asset.h"
#include "platform/render/camera.h"

namespace game {

/// Which camera effects are on, and how they are tuned.
class CameraEffectsSettings : public SettingsAsset {
public:
    static std::shared_ptr<CameraEffectsSettings> LoadSettings();

    float speedMultiplier = 0;  ///< From metres a second to the unit of the effects' speed ranges.
    std::shared_ptr<DynamicFOV> dynamicFOV;
    std::shared_ptr<CameraShake> cameraShake;
    std::shared_ptr<DynamicVignette> dynamicVignette;
    std::shared_ptr<DynamicAudio> dynamicAudio;
    std::shared_ptr<QTECameraEffect> qteEffect;

    /// The enabled ones, in the order above.
    std::vector<Ref<CameraEffect>> GetEffects() const;
};

/// On the outside camera's rig: each frame it poses the camera within the rig by the sum of the effects.
class CameraEffectsManager : public Component {
public:
    /// The one that started last, or came back last from standing aside with its rig.
    static Ref<CameraEffectsManager> Instance() { return *instance_; }

    Ref<CameraEffect> singleEffect;  ///< While set, it alone runs.

    Ref<Camera> GetCamera() const { return camera_; }
    CameraEffectsSettings& Settings() const { return *settings_; }

private:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnAfterFrame() override;
    void OnDisable() override;
    void Start();
    CameraOffset SumOfEffects() const;

    static inline RunLocal<Ref<CameraEffectsManager>> instance_;

    Ref<Camera> camera_;
    std::shared_ptr<CameraEffectsSettings> settings_;
    std::vector<Ref<CameraEffect>> effects_;
};

}  // namespace game
