#include "game/menus/end_screen/end_game_animation.h"

#include "game/session/game_manager.h"
#include "platform/physics/collider.h"

namespace game {

void EndGameAnimation::OnFirstFrame() {
    GameManager::Instance()->LevelLoaded.Subscribe(this, [this] { BlockTouches(false); });
}

void EndGameAnimation::Play() {
    // A show that is begun again must not take its own slow motion for the speed to return to.
    if (!std::exchange(animate_, true)) preAnimationTimeScale_ = Time::Scale();
    finishAnimationStartTime_ = Time::RealNow();
    StopAllRoutines();
    StartRoutine(SlowDown(finishAnimationTimeLimit * animationTimeScaleReductionTimeMultiplier));
    BlockTouches(true);
    AnimationStarted.Raise();
}

void EndGameAnimation::Stop() {
    if (!std::exchange(animate_, false)) return;
    StopAllRoutines();
    Time::SetScale(preAnimationTimeScale_);
    AnimationCanceled.Raise();
}

void EndGameAnimation::OnFrame() {
    if (!animate_ || isPaused_ || Time::RealNow() - finishAnimationStartTime_ <= finishAnimationTimeLimit) return;
    Stop();
    BlockTouches(false);
    AnimationFinished.Raise();
}

void EndGameAnimation::BlockTouches(bool block) { Owner().Get<Collider>()->SetEnabled(block); }

Routine EndGameAnimation::SlowDown(float seconds) {
    if (seconds <= 0) co_return;
    for (float passed = 0; passed < seconds; passed = Time::RealNow() - finishAnimationStartTime_) {
        Time::SetScale(Lerp(preAnimationTimeScale_, animationRequiredTimeScale, passed / seconds));
        co_await NextFrame();
    }
    Time::SetScale(animationRequiredTimeScale);
}

REGISTER(EndGameAnimation, Component) {
    FIELDS(finishAnimationTimeLimit, animationRequiredTimeScale, animationTimeScaleReductionTimeMultiplier);
}

}  // namespace game
