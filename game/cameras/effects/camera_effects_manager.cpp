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
    *instance_ = this;
    camera_ = Owner().GetInChildren<Camera>();
    settings_ = CameraEffectsSettings::LoadSettings();
    effects_ = settings_->GetEffects();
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
        sum.rotation *= offset.rotation;
    }
    return sum;
}

void CameraEffectsManager::OnDestroy() {
    for (const Ref<CameraEffect>& effect : effects_) effect->Destroy();
}

REGISTER(CameraEffectsSettings, SettingsAsset) {
    FIELDS(speedMultiplier, dynamicFOV, cameraShake, dynamicVignette, dynamicAudio, qteEffect);
}
REGISTER(CameraEffectsManager, Component) {}

}  // namespace game
