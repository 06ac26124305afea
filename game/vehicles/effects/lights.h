#pragma once

// The lamps of a vehicle: blinkers, front lights, brake lights, a flashing beacon with its siren, and lamps that take
// turns. Lens flares are scaled for the camera that looks at them.

#include "platform/engine.h"

namespace platform {
class AudioSource;
class LensFlare;
class Renderer;
}  // namespace platform

namespace game {

class Car;
class CarController;

/// The vehicle's beacon: a light object, a siren sound, and a signal material that cross-fades between colours.
class Siren : public Component {
public:
    Ref<Object> light;
    Ref<AudioSource> audio;
    Ref<Renderer> signalLightMat;  ///< Its own material has "_Color" and "_Intensity".
    bool isPlayingLight = true;
    float progress = 0;
    float durationTotal = 0.5f;         ///< Seconds of one colour.
    float durationColorChange = 0.15f;  ///< Seconds of the cross-fade into it.
    std::vector<Color> colors{Color(1, 0, 0, 1), Color(0.1f, 0.2f, 1, 1)};

    /// Absent when the scene has none.
    static Ref<Siren> Instance();

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine PlayLightMat();
    Routine StopLightMat();

    bool playing_ = false;
};

/// Blinks the car's blinkers, and fades its front flares with its front-light level.
class CarLights : public Component {
public:
    Ref<Renderer> materialLeft, materialRight;
    Ref<Car> _car;
    bool _leftOn = false, _rightOn = false;
    std::string colorId = "_Color", intensityId = "_Intensity";
    std::vector<Ref<LensFlare>> leftFlares, rightFlares, frontFlares;
    float _maxLeftFlareIntensity = 0, _maxRightFlareIntensity = 0, _maxFrontFlareIntensity = 0;
    float _time = 0;        ///< The blink's level, 0 to 1.
    float _timeOffset = 0;  ///< Seconds of pause left.
    float _timeDir = 1;
    float _targetFrontMod = 0, _targetFrontVelo = 0;

    /// What the follow camera's distance leaves of a flare: all up to 5 m, nothing from 60 m.
    static float CameraFactor(float distance);
    /// One frame of the blink, and of the front lights' fade.
    void Step(float deltaTime, float cameraDistance);

private:
    void OnCreate() override;
    void OnFrame() override;
    void ApplySide(bool on, Renderer* material, const std::vector<Ref<LensFlare>>& flares, float maxIntensity,
                   float factor);
};

/// Brightens the brake-light material and flares while the brake is pressed.
class BrakeLights : public Component {
public:
    Ref<CarController> carController;
    float fadeSpeed = 10;
    float minMaterialIntensity = 0.1f;
    Ref<Renderer> brakeLights;
    std::vector<Ref<LensFlare>> flares;
    std::vector<float> minFlaresIntensity;
    float intensityValue = 0;
    std::string shaderIntensityParam = "_Intensity";

    /// A flare's brightness for a brake level and how squarely it faces the camera. It is 0 where the logarithm of
    /// 2.8 times the facing is negative or undefined: a flare turned away from the camera shows nothing.
    static float FlareBrightness(float intensity, float minimum, float facing);
    void SetFlaresIntensity(float intensity);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;
};

/// Two lamps that take turns, every 16 frames.
class DeluxeLightAnim : public Component {
public:
    Ref<Object> lightOff, lightOn;
    bool state = false;

    void ResetAnimation();

private:
    void OnEnable() override;
    Routine AnimateLights();
};

}  // namespace game
