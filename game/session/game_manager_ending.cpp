// Crashes, and the end of play.

#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"

namespace game {

void GameManager::StartCrashHandlingProcess(CrashContext crashContext, float) {
    if (crashContext != CrashContext::StuckCrash) CallCrashHandling(crashContext);
}

void GameManager::CallCrashHandling(CrashContext) {
    if (gameState_ == GameState::CheckingContinue) return;
    SetGameState(GameState::CheckingContinue);
    PlayEndGameAnimation(GameResult::Failed);
}

void GameManager::PlayEndGameAnimation(GameResult result) {
    gameResult_ = result;
    SetGameState(GameState::EndGameAnimation);
    isGameStarted_ = false;
    EndGameAnimationStarted.Raise();
}

void GameManager::LevelFinished() {
    SetGameState(GameState::EndGameScreen);
    GameFinished.Raise();
    LevelDataManager::Instance().DestroyVehicle();
}

}  // namespace game
