/*
 * Ties a window's open and close events to the level's pause and the sound volume. HandleMenuOpen
 * records the earlier state before changing it, and HandleMenuClose either keeps an earlier pause
 * or starts the count-down, whose end or cancelling resumes play.
 */
#include "game/menus/stack/gameplay_pausing_menu.h"

#include "game/audio_performance/audio_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_manager.h"

namespace game {

void GameplayPausingMenu::OnFirstFrame() {
    MenuManager::Instance().MenuOpen.Subscribe(this, &GameplayPausingMenu::HandleMenuOpen);
    MenuManager::Instance().MenuClose.Subscribe(this, &GameplayPausingMenu::HandleMenuClose);
}

// A true result also proves that the session exists, which both handlers rely on when they
// dereference it.
bool GameplayPausingMenu::IsOwnWindowOverPlay(const MenuWindow& window) const {
    const auto session = GameManager::Instance();
    return window.Name() == Owner().Name() && MenuManager::Instance().WindowsInCycle() == 0 && session &&
           session->GetGameState() != GameState::EndGameScreen;
}

void GameplayPausingMenu::HandleMenuOpen(MenuWindow& window) {
    if (pauseStateBeforeMenuOpen_ || !IsOwnWindowOverPlay(window)) return;
    GameManager& session = *GameManager::Instance();
    MessageManager& messages = *MessageManager::Instance();
    // Read before the two calls below change it. A pause under a running count-down does not count
    // as an earlier one, since play was about to resume.
    pauseStateBeforeMenuOpen_ = session.IsPaused() && !messages.CountDownRunning();
    messages.StopCountDown();
    session.PauseLevel(true, false);

    const auto audio = AudioManager::Instance();
    if (!audio) return;
    soundVolumeBeforeMenuOpen_ = audio->SoundVolume();
    audio->SetSoundVolume(0);
}

void GameplayPausingMenu::HandleMenuClose(MenuWindow& window) {
    if (!IsOwnWindowOverPlay(window) || !GameManager::Instance()->IsPaused()) return;
    // The exchange also clears the flag, without which the next opening would be ignored. The
    // level stays paused and only the sound returns.
    if (std::exchange(pauseStateBeforeMenuOpen_, false)) return RestoreSound();

    MessageManager& messages = *MessageManager::Instance();
    messages.CountdownFinished.SubscribeUnique(this, &GameplayPausingMenu::HandleCountdownOver);
    messages.CountdownCanceled.SubscribeUnique(this, &GameplayPausingMenu::HandleCountdownOver);
    messages.PlayCountDown();
}

void GameplayPausingMenu::HandleCountdownOver() {
    MessageManager::Instance()->CountdownFinished.UnsubscribeAll(this);
    MessageManager::Instance()->CountdownCanceled.UnsubscribeAll(this);
    GameManager::Instance()->PauseLevel(false);
    RestoreSound();
}

void GameplayPausingMenu::RestoreSound() {
    const auto audio = AudioManager::Instance();
    if (audio) audio->SetSoundVolume(soundVolumeBeforeMenuOpen_);
}

REGISTER(GameplayPausingMenu, Component) {}

}  // namespace game
