// Crashes, and the end of play.

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/foundation/settings/game_settings.h"
#include "game/goals/scores/i_score.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/story/story_manager.h"
#include "game/rewind/controls/rewind_controls.h"
#include "game/rewind/crash_handling.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr std::string_view kStuckPopup = "StuckPopup";

/// The offer to jump back out of a stuck spot is for play: a crash's window or the end screen that comes after it
/// takes its place, rather than being drawn over it.
void WithdrawStuckOffer() {
    if (const Ref<MenuWindow> stuck = MenuManager::Instance().GetMenu(kStuckPopup); stuck && stuck->IsOpenOrOpening())
        MenuManager::Instance().CloseMenu(kStuckPopup, false);
}

}  // namespace

void GameManager::StartCrashHandlingProcess(CrashContext crashContext, float crashHandlingDelay) {
    if (!CanHandOverCrash()) return;
    SetGameState(GameState::CheckingContinue);

    // A stuck car never ends the attempt: with a recording to go back through, the unstuck rewind is offered.
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    const bool hasRecording = recorder && GameStateRecorder::RecordingEnabled() && recorder->HasRecording();
    if (crashContext == CrashContext::StuckCrash) {
        if (hasRecording && ForceRewindCommand::RewindTime() < elapsedTime_)
            MenuManager::Instance().OpenMenu(kStuckPopup);
        return SetGameState(GameState::Playing);
    }
    if (crashContext == CrashContext::EndAreaCrash && !hasRecording)
        return PlayEndGameAnimation(GameResult::Failed, FailCause::Crash);

    WithdrawStuckOffer();
    CrashHandling::Instance()->ShouldGameEnd.Subscribe(this, &GameManager::HandleCrashAnswer);
    CrashHandling::Instance()->HandleCrash(crashContext, crashHandlingDelay);
}

void GameManager::CallCrashHandling(CrashContext context) {
    if (!CanHandOverCrash()) return;
    SetGameState(GameState::CheckingContinue);
    WithdrawStuckOffer();
    CrashHandling::Instance()->ShouldGameEnd.Subscribe(this, &GameManager::HandleCollisionAnswer);
    CrashHandling::Instance()->HandleCrash(context);
}

void GameManager::HandleVehicleCollision() {
    if (GameConfigDataManager::Instance().config->endGameAtCrash) {
        CallCrashHandling(CrashContext::RegularCrash);
    }
}

void GameManager::HandleCrashAnswer(CrashHandlingResult result) {
    CrashHandling::Instance()->ShouldGameEnd.Unsubscribe(this, &GameManager::HandleCrashAnswer);
    if (result == CrashHandlingResult::EndGame && GameSettings::Instance().levelSettings.IsModeSandbox()) {
        RestartLevel();
    } else {
        FollowAnswer(result);
    }
}

void GameManager::HandleCollisionAnswer(CrashHandlingResult result) {
    CrashHandling::Instance()->ShouldGameEnd.Unsubscribe(this, &GameManager::HandleCollisionAnswer);
    FollowAnswer(result);
}

void GameManager::FollowAnswer(CrashHandlingResult result) {
    // A cancelled hand-off goes back to play too: no answer of ours is pending any more, so waiting would stop the
    // clock for good.
    if (result == CrashHandlingResult::EndGame) {
        PlayEndGameAnimation(GameResult::Failed, FailCause::Crash);
    } else if (gameState_ == GameState::CheckingContinue) {
        SetGameState(GameState::Playing);
    }
}

void GameManager::PlayEndGameAnimation(GameResult result) { PlayEndGameAnimation(result, FailCause::Unnamed); }

void GameManager::PlayEndGameAnimation(GameResult result, FailCause cause) {
    // A count-down still running would enter play again when it ends, behind the end of this one.
    StopWaitingForPlayer();
    WithdrawStuckOffer();
    gameResult_ = result;
    failCause_ = cause;
    SetGameState(GameState::EndGameAnimation);
    isGameStarted_ = false;

    if (result == GameResult::Finished) {
        score_->CalculatePoints();
        if (score_->StarCount() == 0) {
            gameResult_ = GameResult::Failed;
            failCause_ = FailCause::NoStar;
        }
    }
    endGameAnimation_->Play();
    EndGameAnimationStarted.Raise();
}

void GameManager::LevelFinished() {
    const Ref<StoryManager> story = StoryManager::Instance();
    const bool endStory = gameResult_ == GameResult::Finished && !wasFinished_ && story && story->HasEndStory();
    const bool failStory = gameResult_ == GameResult::Failed && story && Find::First<StoryLevelElement>();
    if (!endStory && !failStory) return ShowEndScreen();
    story->DialogFinished.Subscribe(this, &GameManager::HandleEndStoryFinished);
    if (endStory) {
        story->PlayDialog(DialogType::End);
    } else {
        story->PlayLvlFailedAnimation();
    }
}

void GameManager::HandleCameraLookAtFinished() {
    if (const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera()) camera->StartLookFromAnimation();
}

void GameManager::HandleEndStoryFinished() {
    if (const Ref<StoryManager> story = StoryManager::Instance()) story->DialogFinished.UnsubscribeAll(this);
    ShowEndScreen();
}

void GameManager::ShowEndScreen() {
    wasFinished_ |= gameResult_ == GameResult::Finished;
    if (GameSettings::Instance().levelSettings.GetGameplayType() == GameplayType::SinglePlayer) SaveLevelScore();
    if (vehicle_) finishedVehicleTier_ = vehicle_->carTier;
    SetGameState(GameState::EndGameScreen);
    GameFinished.Raise();
    LevelDataManager::Instance().DestroyVehicle();
}

}  // namespace game
