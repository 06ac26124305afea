/*
 * Polls the level's win condition in each frame of a started game and ends the game at most once
 * between level loads.
 */
#include "game/goals/finish/game_finish_monitor.h"

#include "game/session/game_manager.h"

namespace game {

void GameFinishMonitor::OnCreate() {
    LevelElement::OnCreate();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.LevelLoaded.Subscribe(this, [this] { finishTriggered_ = false; });
    });
}

void GameFinishMonitor::OnFrame() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || !session->IsGameStarted() || finishTriggered_) return;
    if (session->GetGameState() == GameState::EndGameAnimation || !CanEndGame()) return;
    // The latch closes before `EndGame` runs overrides and listeners, so they already find it set.
    finishTriggered_ = true;
    EndGame();
}

REGISTER(GameFinishMonitor, LevelElement) {}

}  // namespace game
