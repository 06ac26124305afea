/*
 * Ties the pause menu to the pause state of the session. Opening the menu pauses the level;
 * closing it resumes through a count-down during play, directly in other states, or not at all if
 * something else had already paused the game. The two handlers share pauseStateBeforeMenuOpen_,
 * which is set on opening, used up on closing and cleared with each level load. Going to the
 * background opens the same menu, with applicationBeingPaused_ telling the open handler to pause
 * at once.
 */
#include "game/session/pause_manager.h"

#include "game/audio_performance/audio_manager.h"
#include "game/foundation/utils/util.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_manager.h"
#include "platform/audio/audio_listener.h"

namespace game {
namespace {

/// How long after coming back the device may still reset the sound.
constexpr int kFramesUntilSoundIsBack = 3;

/// A pause that a count-down, or the jump back out of a stuck spot and the count after it, is about to end does not
/// count.
bool IsPausedForGood(const GameManager& session) {
    // Opening the menu during a count-down therefore counts as interrupting live play, and closing
    // it starts a new count-down.
    const Ref<GameStateRecorder> recorder = GameStateRecorder::Instance();
    return session.IsPaused() && !MessageManager::Instance()->CountDownRunning() &&
           !(recorder && recorder->State() == RecorderState::ForcingRewind);
}

bool IsSoundPaused() { return AudioManager::Instance() && AudioManager::Instance()->Pause(); }

}  // namespace

bool PauseManager::HoldsPlay() {
    const Ref<PauseManager> pause = Find::First<PauseManager>();
    // Without a PauseManager in the scene, or a menu of that name, nothing holds the play.
    const Ref<MenuWindow> menu = pause ? MenuManager::Instance().GetMenu(pause->menuName) : nullptr;
    return menu && menu->IsOpenOrOpening();
}

void PauseManager::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &PauseManager::HandleMenuManagerInstanceMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &PauseManager::HandleMenuManagerInstanceMenuClose);
    GameManager::WhenReady(this, [this](GameManager& session) {
        // A flag left over from the level before would make the open handler return at once, and
        // the new level would not be paused.
        session.LevelLoaded.Subscribe(this, [this] { pauseStateBeforeMenuOpen_ = false; });
    });
}

bool PauseManager::GovernsPause(const MenuWindow& window) const {
    // The session test here is what lets both handlers use GameManager::Instance() directly
    // afterwards.
    const Ref<GameManager> session = GameManager::Instance();
    return window.Name() == menuName && MenuManager::Instance().WindowsInCycle() == 0 && session &&
           session->GetGameState() != GameState::EndGameScreen;
}

void PauseManager::HandleMenuManagerInstanceMenuOpen(MenuWindow& window) {
    if (pauseStateBeforeMenuOpen_ || !GovernsPause(window)) return;
    GameManager& session = *GameManager::Instance();
    // Read before the count-down is stopped. The other way round, a pause that was about to end
    // would look like a lasting one, and closing the menu would not lift it.
    pauseStateBeforeMenuOpen_ = IsPausedForGood(session);
    // Has to come before the pause below: if stopping raises CountdownCanceled,
    // HandleCountDownOver lifts the pause.
    MessageManager::Instance()->StopCountDown();
    if (std::exchange(applicationBeingPaused_, false)) {
        session.PauseLevelImmediate();
    } else {
        session.PauseLevel(true);
    }
}

void PauseManager::HandleMenuManagerInstanceMenuClose(MenuWindow& window) {
    if (!GovernsPause(window) || !GameManager::Instance()->IsPaused()) return;
    // The pause belongs to something else, so it stays; the flag is used up and the next opening
    // judges afresh.
    if (std::exchange(pauseStateBeforeMenuOpen_, false)) return;
    if (GameManager::Instance()->GetGameState() == GameState::Playing) {
        ResumeAfterCountDown();
    } else {
        GameManager::Instance()->PauseLevel(false);
    }
}

void PauseManager::ResumeAfterCountDown() {
    MessageManager& messages = *MessageManager::Instance();
    // Cancelling resumes the level just as finishing does. The level stays paused until one of the
    // two events arrives.
    messages.CountdownFinished.SubscribeUnique(this, &PauseManager::HandleCountDownOver);
    messages.CountdownCanceled.SubscribeUnique(this, &PauseManager::HandleCountDownOver);
    messages.PlayCountDown();
}

void PauseManager::HandleCountDownOver() {
    // Both subscriptions go, or a later count-down started elsewhere would also lift a pause
    // through this handler.
    MessageManager::Instance()->CountdownFinished.UnsubscribeAll(this);
    MessageManager::Instance()->CountdownCanceled.UnsubscribeAll(this);
    GameManager::Instance()->PauseLevel(false);
}

void PauseManager::OnApplicationPause(bool paused) {
    if (paused) OpenMenuForBackground();
    // Asked after the menu has been opened, so that a sound pause caused by that opening is seen
    // too.
    if (!IsSoundPaused()) return;
    if (paused) {
        AudioListener::SetVolume(0);
    } else {
        StartRoutine(SilenceAgain());
    }
}

void PauseManager::OpenMenuForBackground() {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session || IsPausedForGood(*session)) return;
    const GameState state = session->GetGameState();
    if (state == GameState::EndGameScreen || state == GameState::EndGameAnimation) return;

    MessageManager::Instance()->StopCountDown();
    applicationBeingPaused_ = true;
    MenuManager::Instance().OpenMenu(menuName, false);
    // Lowered here as well as in the open handler, which may return early without using the flag;
    // the next ordinary opening would then pause at once.
    applicationBeingPaused_ = false;
}

Routine PauseManager::SilenceAgain() {
    co_await Util::WaitForFrames(kFramesUntilSoundIsBack);
    // Asked again because the pause may have ended during the wait, and the sound must then be
    // left playing.
    if (IsSoundPaused()) AudioManager::Instance()->PauseImmediate();
}

REGISTER(PauseManager, Component) { FIELDS(menuName); }

}  // namespace game
