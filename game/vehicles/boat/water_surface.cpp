/*
 * Supplies the water that boats float on and its looks. The surface gives the boat's physics step
 * a swaying offset for its buoyancy point and switches between two water models as the device's
 * performance class changes. Separate components scroll the water texture and attach a splash
 * effect that is handed to the boat controller.
 */
#include "game/vehicles/boat/water_surface.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/vehicles/boat/boat.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"

namespace game {

// Both axes share the three frequencies, so each wave sways along its own fixed line; the
// `waveYMotion` values act on z, and height stays 0.
Vector3 WaterSurface::WaveOffset(float time) const {
    const float x = waveXMotion1 * std::sin(waveFreq1 * time) + waveXMotion2 * std::sin(waveFreq2 * time) +
                    waveXMotion3 * std::sin(waveFreq3 * time);
    const float z = waveYMotion1 * std::sin(waveFreq1 * time) + waveYMotion2 * std::sin(waveFreq2 * time) +
                    waveYMotion3 * std::sin(waveFreq3 * time);
    return {x, 0, z};
}

void WaterSurface::OnFirstFrame() {
    ApplyQuality();
    DevicePerformance::Instance().PerformanceClassChanged.Subscribe(this, &WaterSurface::ApplyQuality);
}

// The subscription has to end here, or a later class change would call a destroyed object.
void WaterSurface::OnDestroy() {
    LevelElement::OnDestroy();
    DevicePerformance::Instance().PerformanceClassChanged.Unsubscribe(this, &WaterSurface::ApplyQuality);
}

void WaterSurface::ApplyQuality() {
    // The collider must be a trigger, because the boat detects water through trigger contact.
    if (const Ref<Collider> collider = Owner().Get<Collider>()) collider->SetTrigger(true);
    const bool low = DevicePerformance::Instance().ClassSlowerEqual(DevicePerformanceClass::Medium_Slow);
    if (lowWater) lowWater->SetActive(low);
    if (hqWater) hqWater->SetActive(!low);
}

void WaterScript::OnCreate() {
    // The material is shared, so everything drawn with it scrolls too.
    if (const Ref<Renderer> renderer = Owner().Get<Renderer>()) m1_ = renderer->SharedMaterial();
    offsetTmp_ = {};
    targetDeltaOffset_ = deltaOffset;
}

void WaterScript::OnPhysicsStep() {
    if (!m1_) return;
    m1_->SetTextureOffset(offsetTmp_);
    offsetTmp_ += deltaOffset;
    deltaOffset = Lerp(deltaOffset, targetDeltaOffset_, Time::Delta());
    // Reaching the target flips its x, so the scroll swings back and forth sideways while its y
    // speed stays constant.
    if ((deltaOffset - targetDeltaOffset_).Length() < 0.00001f) targetDeltaOffset_.x = -targetDeltaOffset_.x;
}

void WaterSplashCreator::OnFirstFrame() {
    const Ref<Object> source = Templates::Load(std::string(kSplashTemplate));
    if (!source) return;
    Object& splash = source->Clone();
    splash.SetParent(Owner());
    splash.SetPosition(Owner().Position());
    if (const Ref<BoatController> boat = BoatController::Instance()) boat->engineSpume = splash;
}

REGISTER(WaterSurface, LevelElement) {
    FIELDS(waveFreq1, waveXMotion1, waveYMotion1, waveFreq2, waveXMotion2, waveYMotion2, waveFreq3, waveXMotion3,
           waveYMotion3, waterDragFactor, lowWater, hqWater);
}

REGISTER(WaterScript, Component) { FIELDS(deltaOffset); }

REGISTER(WaterSplashCreator, Component) {}

}  // namespace game
