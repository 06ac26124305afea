/*
 * Loads the effect settings once, keeps the enabled effects and turns the offsets they return into
 * the camera's local pose after each frame. OnFirstFrame has to come first, since it finds the
 * camera, loads the settings and fills the list. A later enable starts the same list again, and
 * the manager that started last is the one that Instance gives.
 */
#include "game/cameras/effects/camera_effects_manager.h"

namespace game {

std::shared_ptr<CameraEffectsSettings> CameraEffectsSettings::LoadSettings() {
    return RequireSettingsResource<CameraEffectsSettings>("CameraEffectsSettings", "Effects/");
}

std::vector<Ref<CameraEffect>> CameraEffectsSettings::GetEffects() const {
    std::vector<Ref<CameraEffect>> effects;
    for (CameraEffect* effect : std::initializer_list<CameraEffect*>{
             dynamicFOV.get(), cameraShake.get(), dynamicVignette.get(), dynamicAudio.get(), qteEffect.get()}) {
        if (effect && effect->isEnabled) effects.emplace_back(effect);
    }
    return effects;
}

void CameraEffectsManager::OnFirstFrame() {
    camera_ = Owner().GetInChildren<Camera>();
    settings_ = CameraEffectsSettings::LoadSettings();
    effects_ = settings_->GetEffects();
    Start();
}

// The effects are shared by every rig, so only the rig in use holds them: a flying level's rig takes them over while
// it lasts, and the car's rig takes them back when it returns.
void CameraEffectsManager::OnEnable() {
    // Before the first frame there are no settings and no effects yet, so that start is left to
    // OnFirstFrame.
    if (settings_) Start();
}

void CameraEffectsManager::Start() {
    *instance_ = this;
    for (const Ref<CameraEffect>& effect : effects_) effect->Init();
}

void CameraEffectsManager::OnAfterFrame() {
    const CameraOffset offset = singleEffect ? singleEffect->Effect() : SumOfEffects();
    camera_->Owner().SetLocalPosition(offset.position);
    camera_->Owner().SetLocalRotation(offset.rotation);
}

CameraOffset CameraEffectsManager::SumOfEffects() const {
    CameraOffset sum;
    for (const Ref<CameraEffect>& effect : effects_) {
        const CameraOffset offset = effect->Effect();
        sum.position += offset.position;
        // Quaternion products depend on their order, so the order of the list is part of the
        // result.
        sum.rotation *= offset.rotation;
    }
    return sum;
}

void CameraEffectsManager::OnDisable() {
    // When another manager has started in the meantime, the shared effects are in its use, and
    // destroying them here would take them away from it.
    if (Instance() != this) return;
    for (const Ref<CameraEffect>& effect : effects_) effect->Destroy();
}

REGISTER(CameraEffectsSettings, SettingsAsset) {
    FIELDS(speedMultiplier, dynamicFOV, cameraShake, dynamicVignette, dynamicAudio, qteEffect);
}
REGISTER(CameraEffectsManager, Component) {}

}  // namespace game
