/*
 * Drives lamp materials and lens flares from the car's state, frame by frame or in routines.
 * CarLights and BrakeLights read the authored flare brightness in OnCreate, before anything
 * overwrites it, and scale from that later: the first by the follow camera's distance, the second
 * by the angle to the main camera. Siren and DeluxeLightAnim run named routines instead, and stop
 * the old one by name before starting it anew, so that two never drive the same lamp.
 */
#include "game/vehicles/effects/lights.h"

#include <cmath>

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/startup/component_singleton.h"
#include "game/traffic/road_graph.h"
#include "game/vehicles/car.h"
#include "game/vehicles/carkit/car_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr const char* kColor = "_Color";
constexpr const char* kIntensity = "_Intensity";
constexpr float kFlashIntensity = 0.4f;
constexpr float kBlinkPause = 0.1f;  ///< Seconds that a blink holds at full and at none.
constexpr float kFrontSmoothing = 0.1f;
constexpr float kFrontPerLevel = 0.5f;
constexpr int kAlternationFrames = 16;
const Color kBlinkerYellow(1, 0.92f, 0.016f, 1);

// The first flare stands for its whole group: if it is missing, the group's maximum is 0 and all
// its flares stay dark.
float FirstBrightness(const std::vector<Ref<LensFlare>>& flares) {
    return !flares.empty() && flares.front() ? flares.front()->brightness : 0.0f;
}

void SetBrightness(const std::vector<Ref<LensFlare>>& flares, float brightness) {
    for (const Ref<LensFlare>& flare : flares) {
        if (flare) flare->brightness = brightness;
    }
}

// Without a car camera the distance is 0, which CameraFactor turns into full brightness.
float FollowCameraDistance() {
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    return camera ? camera->CurrentDistance() : 0.0f;
}

}  // namespace

Ref<Siren> Siren::Instance() { return SceneSingleton<Siren>(); }

void Siren::OnCreate() {
    if (signalLightMat) {
        Material& material = *signalLightMat->OwnMaterial();
        material.SetColor(kColor, colors.empty() ? Color::White() : colors.front());
        material.SetFloat(kIntensity, 0);
    }
}

void Siren::OnDestroy() { StopAllRoutines(); }

void Siren::Play() {
    playing_ = true;
    if (signalLightMat) {
        // The fade-out writes the same material, so it must end before the flashing starts.
        StopRoutine("StopLightMat");
        StopRoutine("PlayLightMat");
        StartRoutine(PlayLightMat(), "PlayLightMat");
    }
    if (light) light->SetActive(true);
    if (audio) audio->Play();
}

void Siren::Stop() {
    playing_ = false;
    if (signalLightMat) {
        StopRoutine("PlayLightMat");
        StartRoutine(StopLightMat(), "StopLightMat");
    }
    if (light) light->SetActive(false);
    if (audio) audio->Stop();
}

Routine Siren::PlayLightMat() {
    // A cross-fade needs two colours, and the duration is a divisor below.
    if (colors.size() < 2 || durationColorChange <= 0) co_return;
    Material& material = *signalLightMat->OwnMaterial();
    material.SetFloat(kIntensity, kFlashIntensity);
    size_t destination = 1, start = 0;
    // The first cross-fade starts halfway, at 0.075 s of the default 0.15 s, so the light begins
    // as an even mix of the first two colours.
    progress = durationColorChange / 2;
    // The flag is read only between colours: clearing it lets the current fade and hold run out
    // first.
    while (isPlayingLight) {
        // The frame that ends the cross-fade begins the hold, so that every frame's time counts once.
        while (true) {
            material.SetColor(kColor, Lerp(colors[start], colors[destination], progress / durationColorChange));
            progress += Time::Delta();
            if (progress / durationColorChange >= 1) break;
            co_await NextFrame();
        }
        // Progress runs on through the hold, so durationTotal includes the fade: by default 0.15 s
        // of fading and 0.35 s of holding.
        while (progress < durationTotal) {
            co_await NextFrame();
            progress += Time::Delta();
        }
        destination = (destination + 1) % colors.size();
        start = (start + 1) % colors.size();
        // The overshoot is carried into the next colour: ending at 0.512 s of 0.5 s starts the
        // next one at 0.012 s, so the rhythm does not drift with the frame rate.
        progress -= durationTotal;
        co_await NextFrame();
    }
}

Routine Siren::StopLightMat() {
    if (colors.empty()) co_return;
    Material& material = *signalLightMat->OwnMaterial();
    // After a flash the progress is positive, and the light goes out at once.
    while (durationTotal > 0 && progress / durationTotal <= 0 && durationColorChange > 0) {
        material.SetColor(kColor, Lerp(material.GetColor(kColor), colors.back(), progress / durationColorChange));
        progress += Time::Delta();
        co_await NextFrame();
    }
    // Zero intensity and the first colour bring back the state that OnCreate set up.
    material.SetFloat(kIntensity, 0);
    material.SetColor(kColor, colors.front());
}

float CarLights::CameraFactor(float distance) { return 1 - TrafficUtils::Range(5, 60, 0, 1, distance); }

void CarLights::OnCreate() {
    _car = Owner().Get<Car>();
    for (const Ref<Renderer>& side : {materialLeft, materialRight}) {
        if (!side) continue;
        Material& material = *side->OwnMaterial();
        material.SetColor(colorId, Color::White());
        material.SetFloat(intensityId, 0);
    }
    // This must happen before the first Step, which overwrites the brightness that is read here.
    _maxLeftFlareIntensity = FirstBrightness(leftFlares);
    _maxRightFlareIntensity = FirstBrightness(rightFlares);
    _maxFrontFlareIntensity = FirstBrightness(frontFlares);
}

void CarLights::OnFrame() { Step(Time::Delta(), FollowCameraDistance()); }

void CarLights::Step(float deltaTime, float cameraDistance) {
    // During the hold nothing below runs, so the flares and the front fade keep their last values.
    if (_timeOffset > 0) {
        _timeOffset -= deltaTime;
        return;
    }
    // The level moves by 2 a second, so a rise or a fall takes half a second. With both holds of
    // 0.1 s, a full blink lasts about 1.2 s.
    _time += 2 * deltaTime * _timeDir;
    if (_time > 1) {
        _time = 1, _timeDir = -1, _timeOffset = kBlinkPause;
    } else if (_time <= 0) {
        _time = 0, _timeDir = 1, _timeOffset = kBlinkPause;
        // The car's switches are read only at the dark end of a blink, so a blink that has begun
        // is finished even if the driver switches it off.
        _leftOn = _car && _car->LeftBlinkers;
        _rightOn = _car && _car->RightBlinkers;
    }
    const float factor = CameraFactor(cameraDistance);
    ApplySide(_leftOn, materialLeft.Get(), leftFlares, _maxLeftFlareIntensity, factor);
    ApplySide(_rightOn, materialRight.Get(), rightFlares, _maxRightFlareIntensity, factor);
    const float frontLevel = _car ? static_cast<float>(_car->FrontLights) : 0.0f;
    // Level 1 aims at half of the authored brightness and level 2 at all of it. SmoothDamp keeps
    // its speed in _targetFrontVelo between frames, so that field must not be reset in between.
    _targetFrontMod =
        SmoothDamp(_targetFrontMod, kFrontPerLevel * frontLevel, _targetFrontVelo, kFrontSmoothing, deltaTime);
    SetBrightness(frontFlares, factor * _maxFrontFlareIntensity * _targetFrontMod);
}

void CarLights::ApplySide(bool on, Renderer* material, const std::vector<Ref<LensFlare>>& flares, float maxIntensity,
                          float factor) {
    if (!on) return SetBrightness(flares, 0);
    if (material) {
        Material& own = *material->OwnMaterial();
        own.SetColor(colorId, Lerp(Color::White(), kBlinkerYellow, _time));
        own.SetFloat(intensityId, _time);
    }
    SetBrightness(flares, factor * Lerp(0, maxIntensity, _time));
}

// The logarithm is positive only for a facing above 1 / 2.8, about 0.36. At 0.5 it is ln 1.4,
// about 0.34, and at 1 it is ln 2.8, about 1.03, so a flare seen squarely is slightly brighter
// than its level.
float BrakeLights::FlareBrightness(float intensity, float minimum, float facing) {
    const float logarithm = std::log(2.8f * Clamp01(facing));
    // A flare turned far from the camera would get a negative (or, edge on, an endless) brightness: it is dark.
    if (!(logarithm > 0)) return 0;
    return Max(intensity, minimum) * logarithm;
}

void BrakeLights::OnCreate() {
    minFlaresIntensity.clear();
    // A missing flare still gets an entry, because SetFlaresIntensity matches the two lists by
    // index.
    for (const Ref<LensFlare>& flare : flares) minFlaresIntensity.push_back(flare ? flare->brightness : 0.0f);
}

void BrakeLights::OnFirstFrame() {
    if (!carController) carController = Owner().Get<CarController>();
    if (brakeLights) brakeLights->OwnMaterial()->SetFloat(shaderIntensityParam, minMaterialIntensity);
    // Level 0 is the resting light, not darkness: FlareBrightness raises it to each flare's
    // authored minimum.
    SetFlaresIntensity(0);
}

void BrakeLights::OnAfterFrame() {
    if (!brakeLights) return;
    const bool braking = carController && carController->brakeKey;
    // Each frame closes a fixed share of the gap, so the light changes fast at first and then
    // slowly. With a fixed step of 0.02 s and a fadeSpeed of 10 the share is 0.2: pressing the
    // brake gives 0.2, then 0.36, then 0.49.
    intensityValue = Lerp(intensityValue, braking ? 1.0f : 0.0f, Time::FixedStep() * fadeSpeed);
    brakeLights->OwnMaterial()->SetFloat(shaderIntensityParam, Max(intensityValue, minMaterialIntensity));
    SetFlaresIntensity(intensityValue);
}

void BrakeLights::SetFlaresIntensity(float intensity) {
    const Ref<Camera> camera = Camera::Main();
    const Vector3 view = camera ? camera->Owner().Forward() : Vector3::Forward();
    for (size_t i = 0; i < flares.size(); ++i) {
        if (!flares[i]) continue;
        // This is 1 when the flare points the same way as the camera looks, and 0 from a right
        // angle onwards.
        const float facing = Clamp01(Dot(view, flares[i]->Owner().Forward()));
        // A flare added to the list after OnCreate has no recorded minimum and follows the brake
        // level alone.
        const float minimum = i < minFlaresIntensity.size() ? minFlaresIntensity[i] : 0.0f;
        flares[i]->brightness = FlareBrightness(intensity, minimum, facing);
    }
}

void DeluxeLightAnim::OnEnable() { ResetAnimation(); }

// The state is kept, so a restart goes on with the lamp whose turn is next.
void DeluxeLightAnim::ResetAnimation() {
    StopRoutine("AnimateLights");
    StartRoutine(AnimateLights(), "AnimateLights");
}

Routine DeluxeLightAnim::AnimateLights() {
    while (true) {
        // The state tells which lamp this turn lights and is flipped right after; starting from
        // false, lightOn is lit first.
        if (lightOff) lightOff->SetActive(state);
        if (lightOn) lightOn->SetActive(!state);
        state = !state;
        for (int frame = 0; frame < kAlternationFrames; ++frame) co_await NextFrame();
    }
}

REGISTER(Siren, Component) {
    FIELDS(light, audio, signalLightMat, isPlayingLight, durationTotal, durationColorChange, colors)
        .Probe("playing", &Siren::IsPlaying);
}
REGISTER(CarLights, Component) { FIELDS(materialLeft, materialRight, leftFlares, rightFlares, frontFlares); }
REGISTER(BrakeLights, Component) {
    FIELDS(carController, fadeSpeed, minMaterialIntensity, brakeLights, flares, shaderIntensityParam);
}
REGISTER(DeluxeLightAnim, Component) { FIELDS(lightOff, lightOn, state); }

}  // namespace game
