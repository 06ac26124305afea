#pragma once

#include "platform/engine.h"

namespace platform {
class AudioSource;
class Renderer;
class Sprite;
}  // namespace platform

namespace game {

class CameraEffectsManager;
class QTEBehaviur;

/// How far an effect moves and turns the camera within its rig.
struct CameraOffset {
    Vector3 position{};
    Quaternion rotation{};
};

/// Base of what makes speed and impacts felt. The effects are records in `CameraEffectsSettings`.
class CameraEffect : public Referable {
public:
    bool isEnabled = false;

    /// Joins the scene of a manager that has just started.
    virtual void Init() {}
    virtual void Destroy() {}
    /// Once a frame.
    virtual CameraOffset Effect() = 0;
};

/// Base of the effects that grow with the vehicle's speed. Without a vehicle they leave everything as it is.
class SpeedDrivenEffect : public CameraEffect {
public:
    Vector2 speedRange;  ///< Where it begins and where it is full, in the unit of the settings' `speedMultiplier`.
    float dampening;     ///< Seconds that it takes to follow; for the shake, a rate per second.

protected:
    SpeedDrivenEffect(Vector2 range, float smoothing) : speedRange(range), dampening(smoothing) {}

    /// 0 to 1 within `speedRange`, and beyond those outside it. Nothing without a vehicle.
    std::optional<float> SpeedFactor() const;
    float Smooth(float current, float goal);

private:
    float smoothValue_ = 0;
};

/// Widens the view, and moves the camera forward so that the vehicle does not shrink as much.
class DynamicFOV : public SpeedDrivenEffect {
public:
    DynamicFOV() : SpeedDrivenEffect({0, 120}, 1.5f) {}

    Vector2 fovClamp{65, 85};  ///< Degrees at the two ends of the speed range.

    CameraOffset Effect() override;
};

/// Shakes the view at speed, and after an impact.
class CameraShake : public SpeedDrivenEffect {
public:
    CameraShake() : SpeedDrivenEffect({120, 180}, 5) {}

    float maxShakeAmplitude = 1.74f;       ///< Degrees at a factor of 1.
    float collisionShakeMultiplier = 10;   ///< An impact's factor is its metres a second, up to this.
    float collisionShakeDampening = 2.5f;  ///< Seconds that it takes to die away.

    void Init() override;
    void Destroy() override;
    CameraOffset Effect() override;

private:
    void OnVehicleLoaded();
    void OnVehicleCollision(const Collision& collision);

    Quaternion lastShakeRoatation_;
    float shakeMultiplier_ = 0;
    float decayVelocity_ = 0;
};

/// Darkens the edges of the screen with the sprite below the object "Vignette".
class DynamicVignette : public SpeedDrivenEffect {
public:
    DynamicVignette() : SpeedDrivenEffect({50, 120}, 2) {}

    Color vignetteColor = Color::Black();
    float maxAlpha = 0.9f;

    void Init() override;
    CameraOffset Effect() override;

private:
    Ref<Sprite> vignette_;
};

/// Raises the wind of the object "DynamicAudio", and once that is loud flickers the streaks below "SpeedEffect".
class DynamicAudio : public SpeedDrivenEffect {
public:
    DynamicAudio() : SpeedDrivenEffect({100, 180}, 0) {}

    float maxAudioVolume = 0;

    void Init() override;
    CameraOffset Effect() override;

private:
    Ref<AudioSource> audioSource_;
    std::vector<Ref<Renderer>> sprites_;
};

/// Turns to the moving object of a quick-time event and zooms in on it, while all other effects wait.
class QTECameraEffect : public CameraEffect {
public:
    float dampening = 3.5f;     ///< Per second.
    float fovDampening = 0.1f;  ///< Seconds.
    float focusFOV = 45;

    /// Listens to the scene's quick-time events, when it has any.
    void Init() override;
    void Destroy() override;
    void HandleQTEStarted(QTEBehaviur& qte);
    void HandleQTEFinished(QTEBehaviur& qte);
    CameraOffset Effect() override;

private:
    Ref<Camera> camera_;
    Ref<QTEBehaviur> currentQTE_;
    Vector3 lastLocalPosition_;
    Quaternion lastRotation_;  ///< In the world.
    float smoothValue_ = 0;
};

}  // namespace game
