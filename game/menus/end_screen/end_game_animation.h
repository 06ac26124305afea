#pragma once

#include "platform/engine.h"

namespace game {

/// The short show in slow motion between the end of play and the end screen. It runs on real time. The collider on its
/// object takes the touches meanwhile.
class EndGameAnimation : public Component {
public:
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

    bool animate_ = false;
    bool isPaused_ = false;
    float preAnimationTimeScale_ = 1;
    float finishAnimationStartTime_ = 0;
};

}  // namespace game
