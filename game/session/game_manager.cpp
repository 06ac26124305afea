#include "game/session/game_manager.h"

namespace game {
namespace {

using ReadyCallbacks = std::vector<std::function<void(GameManager&)>>;
RunLocal<ReadyCallbacks> waitingForSession;

}  // namespace

RunLocal<Ref<GameManager>> GameManager::instance_;

Ref<GameManager> GameManager::Instance() {
    if (!*instance_) {
        if (const Ref<GameManager> found = Find::First<GameManager>()) found->Register();
    }
    return *instance_;
}

void GameManager::WhenReady(const Referable* subscriber, std::function<void(GameManager&)> function) {
    if (const Ref<GameManager> session = Instance()) return function(*session);
    waitingForSession->push_back(WhileAlive(subscriber, std::move(function)));
}

void GameManager::OnCreate() {
    if (!*instance_) Register();
}

void GameManager::Register() {
    *instance_ = this;
    InstanceInit->Raise();
    for (const auto& callback : std::exchange(*waitingForSession, {})) callback(*this);
}

void GameManager::SetGameState(GameState state) {
    if (std::exchange(gameState_, state) != state) GameStateChanged.Raise(state);
}

void GameManager::StartGame() {
    SetGameState(GameState::Playing);
    isGameStarted_ = true;
    GameStarted.Raise();
}

REGISTER_ENUM(GameState, LoadingKalderScene, LoadingLevel, RestartingLevel, WaitingForPlayer, Playing, CheckingContinue,
              EndGameAnimation, EndGameScreen, EndGameStory);
REGISTER_ENUM(GameResult, Finished, Failed);

REGISTER(GameManager, Component) {
    FIELDS(unitToKm, bulletTimeDuration, levelURL)
        .Probe("GameState", &GameManager::GetGameState)
        .Probe("GameResult", &GameManager::GetGameResult)
        .Probe("IsGameStarted", &GameManager::IsGameStarted)
        .Probe("IsPaused", &GameManager::IsPaused)
        .Probe("ElapsedTime", &GameManager::ElapsedTime)
        .Probe("PenaltyTime", &GameManager::PenaltyTime)
        .Probe("TimeLimit", &GameManager::TimeLimit)
        .Probe("LevelIndex", &GameManager::LevelIndex);
}

}  // namespace game
