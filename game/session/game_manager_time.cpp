// The session's clock, its pause and its slow motion.

#include "game/audio_performance/audio_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/goals/route/waypoint_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/crash_handling.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_settings_modifier_manager.h"

namespace game {
namespace {

/// The game's speed at the slow end of slow motion.
constexpr float kSlowestSpeed = 0.1f;
// In seconds, and used when the remote settings give no value of their own for the shortest
// extension after a time-out.
constexpr float kDefaultMinContinueTime = 15;
/// The real clock adds up frame lengths, so a span that should come out whole can fall short of it by a hair.
constexpr double kRealClockTolerance = 1e-6;
constexpr std::string_view kHelpMenu = "Help";

const GameConfig& Config() { return *GameConfigDataManager::Instance().config; }

/// The default target time that the level's parameters keep under the enumerator itself, when they keep one.
std::optional<float> DefaultTimeLimitOf(const levels::LevelSettings& settings) {
    if (!settings.levelParameters) return std::nullopt;
    const Any* value = settings.levelParameters->Find(LevelSettingsParameters::DefaultTimeLimit);
    if (!value) return std::nullopt;
    // The stored number may be a float, a double or an int, so each type is tried in turn. Any
    // other type counts as no default, and SetTimeTargets then falls back on the level's own
    // target.
    if (const float* number = value->TryAs<float>()) return *number;
    if (const double* number = value->TryAs<double>()) return static_cast<float>(*number);
    if (const int* number = value->TryAs<int>()) return static_cast<float>(*number);
    return std::nullopt;
}

}  // namespace

// Brings the run's clock, targets and score back to their start. It needs a loaded level, because
// the level data is used without a check; the load and restart paths make sure of that beforehand.
void GameManager::ResetStateParams() {
    const auto fromFile = LevelDataManager::Instance().LastLoadedLevelData()->settings;
    currentLevelSettings_ = LevelSettingsModifierManager::Instance().ModifySettings(
        fromFile ? *fromFile : levels::LevelSettings(), GameSettings::Instance().levelSettings.GetGameDifficulty());
    // Has to follow the modified settings above, from which it takes the target time.
    SetTimeTargets();
    elapsedTime_ = penaltyTime_ = 0;
    nextUnlocked_ = isGameStarted_ = false;
    timeFlow_ = Config().timeSettings->timeFlow;
    timeoutBehaviour_ = Config().timeSettings->timeoutBehaviour;
    lastTimeScale_ = 1;
    scoringMode_ = Config().scoringMode;
    score_ = MakeScore(scoringMode_);
}

void GameManager::SetTimeTargets() {
    const float multiplier = QuorixUtil::GetRemoteParameterFloat(RemoteParamName::GAME_CONFIG_TIME_LIMIT_MULTIPLAYER,
                                                                 Config().timeSettings->timeLimitMultiplier);
    // The sign of the target carries a meaning of its own: a target of -60 is a level without a
    // limit whose best time is 60. With a multiplier of 1.5 its timeLimit_ is still worked out, as
    // 90.
    isInfiniteTime_ = currentLevelSettings_.targetTime < 0;
    bestTime_ = std::abs(currentLevelSettings_.targetTime);
    // Rounded up to whole seconds: a best time of 61 with a multiplier of 1.25 gives 76.25, which
    // becomes 77. The default limit below is not rounded when it comes from the level's
    // parameters.
    timeLimit_ = std::ceil(multiplier * bestTime_);
    if (const std::optional<float> defaultTarget = DefaultTimeLimitOf(currentLevelSettings_)) {
        bestTimeDefault_ = *defaultTarget;
        timeLimitDefault_ = multiplier * *defaultTarget;
    } else {
        bestTimeDefault_ = bestTime_;
        timeLimitDefault_ = timeLimit_;
    }
}

void GameManager::OnFrame() {
    // The end animation is named separately because PlayEndGameAnimation has already cleared
    // isGameStarted_ by then, and the clock is meant to go on through it.
    if (isGameStarted_ || gameState_ == GameState::EndGameAnimation) elapsedTime_ += Time::Delta();
    if (!HasTimedOut()) return;
    // Leaving the Playing state makes HasTimedOut false on the following frames, so the question
    // is asked and the handler subscribed once for each time-out.
    SetGameState(GameState::CheckingContinue);
    CrashHandling::Instance()->ShouldGameEnd.Subscribe(this, &GameManager::HandleTimeoutAnswer);
    CrashHandling::Instance()->HandleContinue();
}

// In this order, because the handlers that `TimeLeft` calls may end play.
bool GameManager::HasTimedOut() {
    return isGameStarted_ && timeFlow_ == TimeFlow::Decrease && TimeLeft() <= 0 &&
           timeoutBehaviour_ == TimeoutBehaviour::EndGame && gameState_ == GameState::Playing && !isInfiniteTime_;
}

void GameManager::HandleTimeoutAnswer(CrashHandlingResult result) {
    CrashHandling::Instance()->ShouldGameEnd.Unsubscribe(this, &GameManager::HandleTimeoutAnswer);
    if (result == CrashHandlingResult::EndGame) return PlayEndGameAnimation(GameResult::Failed, FailCause::OutOfTime);
    // TimeLeft never goes below 0, so comparing with exactly 0 is sound. Any time remaining means
    // that there is nothing to extend.
    if (result != CrashHandlingResult::ContinueGame || TimeLeft() != 0) return;

    Log::Info("SHOULD GAME END TIME ContinueGame");
    // Worked out before the limit is raised, because the amount can depend on the present
    // timeLimit_.
    const float extraTime = ExtraTimeAfterTimeout();
    SetGameState(GameState::Playing);
    timeLimit_ += extraTime;
}

float GameManager::ExtraTimeAfterTimeout() const {
    // The multiplier covers the whole limit, so one is taken off to leave just the addition: a
    // default limit of 60 with a multiplier of 1.5 adds 30 seconds.
    if (!outOfTimeIAPState_) return timeLimitDefault_ * (LevelSettingsModifierManager::GetIAPTimeMultiplier() - 1);

    const float increase = QuorixUtil::GetRemoteParameterFloat(RemoteParamName::CONTINUE_TIME_INCREASE,
                                                               Config().timeSettings->continueTimeIncrease);
    const float least =
        QuorixUtil::GetRemoteParameterFloat(RemoteParamName::MIN_CONTINUE_TIME, kDefaultMinContinueTime);
    const float progress = WaypointManager::Instance() ? WaypointManager::Instance()->Progress() : 0;
    // The further the player has come, the less is added, down to a minimum. A limit of 200 with
    // an increase of 0.5 and progress of 0.2 gives 80 seconds; a limit of 80 with 0.25 and 0.5
    // gives 10, which is lifted to 15 if that is the minimum.
    return Max(increase * timeLimit_ * (1 - progress), least);
}

// More than a getter: once the time is up, each call raises TimeUp for as long as it has handlers,
// and those may change the game's state. Read state that depends on them after the call.
float GameManager::TimeLeft() {
    // A level without a limit never times out: its time up would let the points levels fail a run that has no limit.
    if (TimeToLimit() <= 0 && !isInfiniteTime_ && TimeUp.HasHandlers()) {
        Log::Info("Time is UP! Calling TimeUp Event!");
        TimeUp.Raise();
    }
    return Max(0.0f, TimeToLimit());
}

// Without a limit the penalty is dropped entirely, and listeners are not told of it either.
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
    // Resuming returns to the remembered speed, not to a fixed 1, so lastTimeScale_ must hold a
    // usable speed before this is called.
    if (!pauseGameplay) return Time::SetScale(lastTimeScale_);
    ClearGo();
    // Slow motion ends before the speed is read, so the pause remembers the normal speed and not a
    // passing value such as 0.2.
    StopBulletTime();
    // A second pause stops here. Otherwise it would remember 0 as the speed to return to, and
    // resuming would leave the game standing still.
    if (Time::Scale() == 0) return;
    lastTimeScale_ = Time::Scale();
    Time::SetScale(0);
}

bool GameManager::IsPaused() const { return Approximately(Time::Scale(), 0) && !bulletTimeActive_.IsRunning(); }

void GameManager::OpenHelpFirstTime() {
    const std::string key = PrefKey(PrefNamesInt::WasHelpOpened);
    if (RemotePrefsAgent::GetInt(key) != 0) return;
    // Noted before the window opens, so help counts as shown even if the player leaves without
    // closing it.
    RemotePrefsAgent::SetInt(key, 1);

    MenuManager::Instance().OpenMenu(kHelpMenu);
    PauseLevel(true);
    MenuManager::Instance().MenuClose.Subscribe(this, [this](const MenuWindow& window) {
        // MenuClose reports other windows too, so the game stays paused until the help window
        // itself closes.
        if (window.Name() != kHelpMenu) return;
        MenuManager::Instance().MenuClose.UnsubscribeAll(this);
        PauseLevel(false);
    });
}

void GameManager::StartBulletTime() {
    // Lifts a pause first, so that the slow motion starts from the remembered speed.
    PauseLevel(false);
    StartBulletTime(bulletTimeDuration);
}

void GameManager::StartBulletTime(float duration) {
    // A slow motion left running would go on setting the speed unseen, and no pause could stop it.
    StopBulletTime();
    bulletTimeActive_ = StartRoutine(BulletTime(duration));
}

void GameManager::StopBulletTime() {
    if (!bulletTimeActive_.IsRunning()) return;
    std::exchange(bulletTimeActive_, {}).Stop();
    // A stopped routine never reaches its own last line, so the normal speed has to be restored
    // here.
    Time::SetScale(lastTimeScale_);
}

Routine GameManager::BulletTime(float duration) {
    // In double: a float of the real clock loses whole frames once the game has run for some hours.
    const double start = Time::RealNowExact();
    // The sign of the duration gives the direction and its size the length in real seconds. A
    // positive one starts slow and speeds up; a negative one starts at full speed and slows down.
    // Zero skips the loop and just restores the speed.
    const double length = std::abs(duration);
    for (double passed = 0; passed + kRealClockTolerance < length; passed = Time::RealNowExact() - start) {
        const float share = static_cast<float>(duration < 0 ? 1 - passed / length : passed / length);
        // The curve changes little at first and steeply near the end. With a normal speed of 1, a
        // share of 0 gives 0.1, a share of 0.5 gives about 0.23, and a share of 1 gives 1.1, which
        // the clamp brings down to 1.
        const float circularEaseIn = 1 - std::sqrt(1 - share * share);
        Time::SetScale(Clamp01(kSlowestSpeed + lastTimeScale_ * circularEaseIn));
        co_await NextFrame();
    }
    Time::SetScale(lastTimeScale_);
}

}  // namespace game
