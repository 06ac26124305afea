#pragma once

#include "platform/engine.h"

namespace game {

class CarCameras;

/// The short show in slow motion between the end of play and the end screen: the outside camera orbits the car and
/// pulls away from it. It runs on real time. The collider on its object takes the touches meanwhile.
class EndGameAnimation : public Component {
public:
    // Each per real second.
    float animationPitchChange = 10;                         ///< Degrees.
    float animationYawChange = -5;                           ///< Degrees.
    float animationDistanceChange = 10;                      ///< Metres.
    float finishAnimationTimeLimit = 1.5f;                   ///< The length of the show.
    float animationRequiredTimeScale = 0.2f;                 ///< What the game slows down to.
    float animationTimeScaleReductionTimeMultiplier = 0.2f;  ///< The share of the show that slowing down takes.

    Event<> AnimationStarted;
    Event<> AnimationCanceled;  ///< Also just before `AnimationFinished`.
    Event<> AnimationFinished;

    void Play();
    /// Cancels a running show.
    void Stop();
    void Pause(bool pauseState) { isPaused_ = pauseState; }
    bool IsPlaying() const { return animate_; }
    bool IsPaused() const { return isPaused_; }

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void BlockTouches(bool block);
    Routine SlowDown(float seconds);

    void AimAtVehicle();
    void EndShow();

    Ref<CarCameras> carCamera_;
    bool animate_ = false;
    bool isPaused_ = false;
    float preAnimationTimeScale_ = 1;
    double finishAnimationStartTime_ = 0;
    double lastTime_ = 0;
};

}  // namespace game
