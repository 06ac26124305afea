/*
 * Registers the level session and takes it from a ready level into play. Registering announces the
 * session and then serves the callbacks that waited for it; the first frame starts the load. Once
 * a level is ready, play waits for a countdown or, in sandbox mode, for a pedal. Each of these
 * waits ends in the same step, which sets the state and raises the start event.
 */
#include "game/session/game_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/input/player_input.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/session/levels/level_settings_modifier_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/messages/message_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr float kGoAnimationTime = 0.25f;
constexpr float kGoDisplayTime = 0.75f;
constexpr std::string_view kGo = "GO!";

using ReadyCallbacks = std::vector<std::function<void(GameManager&)>>;
RunLocal<ReadyCallbacks> waitingForSession;

}  // namespace

RunLocal<Ref<GameManager>> GameManager::instance_;

Ref<GameManager> GameManager::Instance() {
    if (!*instance_) {
        // A caller may ask before the component's own creation step has run. Registering it here
        // makes that step skip its turn, so the announcement and the subscription happen once.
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
    endGameAnimation_ = Find::First<EndGameAnimation>();
    if (endGameAnimation_) endGameAnimation_->AnimationFinished.Subscribe(this, &GameManager::LevelFinished);
    // The instance is set before this, so listeners and callbacks that ask for the session get
    // this one.
    InstanceInit->Raise();
    // The list is emptied before the calls, so each callback runs once and none can change the
    // list being walked.
    for (const auto& callback : std::exchange(*waitingForSession, {})) callback(*this);
}

void GameManager::OnFirstFrame() {
    outOfTimeIAPState_ = LevelSettingsModifierManager::IsMoreTimeOwned();
    LevelScoreDataManager::Instance().AllLevelsUnlocked.Subscribe(this, &GameManager::ReloadCurrentLevelsData);
    LevelScoreDataManager::Instance().LevelUnlocked.Subscribe(this, &GameManager::ReloadCurrentLevelsData);
    LoadLevel();
}

void GameManager::SetGameState(GameState state) {
    // The new state is stored before the event, so a listener that reads it back sees the new
    // value.
    if (std::exchange(gameState_, state) != state) GameStateChanged.Raise(state);
}

void GameManager::BeginPlay() {
    // A paused session goes straight into play, with neither countdown nor pedal wait.
    if (IsPaused()) return LetPlayerGo();

    MessageManager& messages = *MessageManager::Instance();
    vehicle_->SetCanDrive(false);
    // The old count stops before the handlers below are added, so they do not hear of its end.
    if (messages.CountDownRunning()) messages.StopCountDown();

    // In sandbox mode the vehicle is free at once and only the start of play waits; otherwise it
    // is held until the count ends or is cancelled. Only a finished count shows "GO!".
    if (GameSettings::Instance().loadedLevelSettings.IsModeSandbox()) {
        vehicle_->SetCanDrive(true);
        pedalWait_ = StartRoutine(WaitForPedal());
    } else {
        messages.CountdownFinished.Subscribe(this, &GameManager::HandleCountdownFinished);
        messages.CountdownCanceled.Subscribe(this, &GameManager::LetPlayerGo);
        messages.PlayCountDown();
    }
}

// Both conditions must hold in the same frame: a pedal pressed while the vehicle is held starts
// nothing, but one still down when it is freed does.
Routine GameManager::WaitForPedal() {
    PlayerInput& input = PlayerInput::Instance();
    while (!vehicle_->CanDrive() || (input.Throttle() == 0 && input.Brakes() == 0)) co_await NextFrame();
    StartGame();
}

Routine GameManager::WaitForVehicleToDrive() {
    while (!vehicle_ || !vehicle_->CanDrive()) co_await NextFrame();
    StartGame();
}

void GameManager::HandleCountdownFinished() {
    goMessageId_ = MessageDisplayManager::Instance()->DisplayMessage(kGo, kGoAnimationTime, kGoDisplayTime);
    LetPlayerGo();
}

void GameManager::ClearGo() {
    // "GO!" is over once play stops again. It stands where every count shows its digits, and would turn away the
    // first digits of the count that resumes play.
    const int go = std::exchange(goMessageId_, MessageDisplayManager::kRefused);
    const Ref<MessageDisplayManager> display = MessageDisplayManager::Instance();
    // The text is checked along with the number, so that only "GO!" itself is stopped.
    if (display && display->Shows(go, kGo)) display->StopMessageDisplay(go);
}

// The waits end first, or a pedal or a late countdown event could start play a second time. After
// a countdown this runs inside the very event it unsubscribes from.
void GameManager::LetPlayerGo() {
    StopWaitingForPlayer();
    vehicle_->SetCanDrive(true);
    StartGame();
}

void GameManager::StopWaitingForPlayer() {
    pedalWait_.Stop();
    introductionWait_.Stop();
    if (const Ref<MessageManager> messages = MessageManager::Instance()) {
        messages->CountdownFinished.UnsubscribeAll(this);
        messages->CountdownCanceled.UnsubscribeAll(this);
    }
}

// Listeners to the state change run before isGameStarted_ is set, so on a first start they still
// read false. When the state is already Playing, only GameStarted is raised.
void GameManager::StartGame() {
    SetGameState(GameState::Playing);
    isGameStarted_ = true;
    GameStarted.Raise();
}

REGISTER_ENUM(GameState, LoadingKalderScene, LoadingLevel, RestartingLevel, WaitingForPlayer, Playing, CheckingContinue,
              EndGameAnimation, EndGameScreen, EndGameStory);
REGISTER_ENUM(GameResult, Finished, Failed);
REGISTER_ENUM(FailCause, Unnamed, Crash, OutOfTime, GivenUp, NoStar);

// Probed getters should have no side effects; TimeLeft, for one, can raise TimeUp when read.
REGISTER(GameManager, Component) {
    FIELDS(unitToKm, bulletTimeDuration, levelURL)
        .Probe("GameState", &GameManager::GetGameState)
        .Probe("GameResult", &GameManager::GetGameResult)
        .Probe("FailCause", &GameManager::GetFailCause)
        .Probe("IsGameStarted", &GameManager::IsGameStarted)
        .Probe("IsPaused", &GameManager::IsPaused)
        .Probe("ElapsedTime", &GameManager::ElapsedTime)
        .Probe("PenaltyTime", &GameManager::PenaltyTime)
        .Probe("TimeLimit", &GameManager::TimeLimit)
        .Probe("IsInfiniteTime", &GameManager::IsInfiniteTime)
        .Probe("LevelIndex", &GameManager::LevelIndex);
}

}  // namespace game
