// The session's clock, its pause and its slow motion.

#include "game/audio_performance/audio_manager.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

/// The game's speed at the slow end of slow motion.
constexpr float kSlowestSpeed = 0.1f;

}  // namespace

void GameManager::OnFrame() {
    if (isGameStarted_ || gameState_ == GameState::EndGameAnimation) elapsedTime_ += Time::Delta();
}

float GameManager::TimeLeft() {
    if (TimeToLimit() <= 0 && !isInfiniteTime_ && TimeUp.HasHandlers()) {
        Log::Info("Time is UP! Calling TimeUp Event!");
        TimeUp.Raise();
    }
    return Max(0.0f, TimeToLimit());
}

void GameManager::ApplyTimePenalty(float penalty) {
    if (isInfiniteTime_) return;
    penaltyTime_ += penalty;
    TimePenaltyApplied.Raise(penalty);
}

void GameManager::PauseLevel(bool pauseGameplay, bool pauseAudio) {
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->SetPause(pauseAudio);
    PauseGamePlay(pauseGameplay);
}

void GameManager::PauseLevelImmediate() {
    if (const Ref<AudioManager> audio = AudioManager::Instance()) audio->PauseImmediate();
    PauseGamePlay(true);
}

void GameManager::PauseGamePlay(bool pauseGameplay) {
    if (!pauseGameplay) return Time::SetScale(lastTimeScale_);
    StopBulletTime();
    if (Time::Scale() == 0) return;
    lastTimeScale_ = Time::Scale();
    Time::SetScale(0);
}

bool GameManager::IsPaused() const { return Approximately(Time::Scale(), 0) && !bulletTimeActive_.IsRunning(); }

void GameManager::StartBulletTime() {
    PauseLevel(false);
    StartBulletTime(bulletTimeDuration);
}

void GameManager::StartBulletTime(float duration) {
    StopBulletTime();
    bulletTimeActive_ = StartRoutine(BulletTime(duration));
}

void GameManager::StopBulletTime() {
    if (!bulletTimeActive_.IsRunning()) return;
    std::exchange(bulletTimeActive_, {}).Stop();
    Time::SetScale(lastTimeScale_);
}

Routine GameManager::BulletTime(float duration) {
    const float start = Time::RealNow();
    const float length = std::abs(duration);
    for (float passed = 0; passed < length; passed = Time::RealNow() - start) {
        const float share = duration < 0 ? 1 - passed / length : passed / length;
        const float circularEaseIn = 1 - std::sqrt(1 - share * share);
        Time::SetScale(Clamp01(kSlowestSpeed + lastTimeScale_ * circularEaseIn));
        co_await NextFrame();
    }
    Time::SetScale(lastTimeScale_);
}

}  // namespace game
