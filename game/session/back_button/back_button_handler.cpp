/*
 * Turns a back press into one step: going back a window, closing a pop-up, toggling the pause menu
 * or, when none of these applies, asking whether to quit. The quit question pauses a running level
 * and remembers that it did, so that HandleExitAnswer can undo just its own pause. The handler
 * also saves the remote preferences when the application is paused and when the question is
 * answered.
 */
#include "game/session/back_button/back_button_handler.h"

#include <algorithm>

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/input/pads/input_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/crash_handling.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_manager.h"
#include "platform/input/input.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

bool WasBackPressed() {
    const InputDevicePtr pad = InputManager::ActiveDevice();
    return Input::WentDown(Key::Escape) || Input::WentDown(Key::Menu) ||
           (pad && (pad->Action2WasPressed() || pad->CommandWasPressed()));
}

bool IsInMenuScene() { return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName()); }

bool IsSessionIn(GameState state) {
    return GameManager::Instance() && GameManager::Instance()->GetGameState() == state;
}

}  // namespace

void BackButtonHandler::OnFrame() {
    // The back key under an ad belongs to the ad, which closes on its release.
    if (AdManager::SdkHoldsTouches()) return;
    // The order matters: each step returns true when it has used up the press, and the first to do
    // so stops the rest.
    if (WasBackPressed() && !TryGoBack() && !TryClosePopup() && !TryTogglePauseMenu()) OpenExitPopup();
}

void BackButtonHandler::OnApplicationPause(bool paused) {
    // A mobile system may end a paused application without further notice, so this can be the last
    // chance to save.
    if (paused) RemotePrefsAgent::Save();
}

bool BackButtonHandler::TryGoBack() {
    MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> popup = menus.CurrentPopupMenu();
    if (popup && popup->windowType != MenuWindowType::IndependentWindow) return false;

    // In a level the last window may be closed as well. In the menus and on the end screen it stays.
    const bool isInLevel = !IsInMenuScene() && GameManager::Instance() && !IsSessionIn(GameState::EndGameScreen);
    // With one window in the cycle, a level gives 1 <= 0, which is false, and goes back; the menus
    // give 1 <= 1 and pass the press on.
    if (menus.WindowsInCycle() <= (isInLevel ? 0 : 1)) return false;
    // Left to TryTogglePauseMenu, which closes the pause menu by its own rules.
    if (menus.CurrentMenu() && menus.CurrentMenu()->Name() == pauseMenuName) return false;
    menus.GoBack();
    return true;
}

bool BackButtonHandler::TryClosePopup() {
    const Ref<MenuWindow> popup = MenuManager::Instance().CurrentPopupMenu();
    if (!popup || popup->Name() == pauseMenuName) return false;

    const bool isHandlingCrash = CrashHandling::Instance() && CrashHandling::Instance()->IsHandlingCrash();
    const bool isIgnored = std::ranges::count(ignoredPopups, popup->Name()) > 0;
    if (!isHandlingCrash && !isIgnored) MenuManager::Instance().CloseMenu(popup);
    // The press is used up even when the pop-up stays, so the quit question does not open over a
    // crash or an ignored pop-up.
    return true;
}

bool BackButtonHandler::TryTogglePauseMenu() {
    MenuManager& menus = MenuManager::Instance();
    const Ref<MenuWindow> pauseMenu = menus.GetMenu(pauseMenuName);
    if (!pauseMenu) return false;

    // The game state limits only the opening; an open pause menu can be closed in any state.
    const bool canPause = IsSessionIn(GameState::Playing) || IsSessionIn(GameState::WaitingForPlayer);
    if (canPause && pauseMenu->CurrentMenuState() == MenuState::Closed) {
        menus.OpenMenu(pauseMenu);
        return true;
    }
    if (!pauseMenu->IsOpenOrOpening()) return false;
    menus.CloseMenu(pauseMenuName);
    return true;
}

void BackButtonHandler::OpenExitPopup() {
    // HandleExitAnswer drops this subscription again, so that a button of some later pop-up is not
    // taken for the answer to this question.
    sdk::Quorix::PopupButtonClickEvent->SubscribeUnique(this, &BackButtonHandler::HandleExitAnswer);
    const Ref<GameManager> session = GameManager::Instance();
    const Ref<MessageManager> messages = MessageManager::Instance();
    // A count that is resuming play would let it run on behind the question: the question stops it, as a pause does.
    const bool resuming = messages && messages->CountDownRunning();
    if (session && (!session->IsPaused() || resuming)) {
        if (resuming) messages->StopCountDown();
        // Set only when the question itself stops the level. A level that was already paused, with
        // no count running, stays paused after a refusal.
        exitPopupPausedGame_ = true;
        session->PauseLevel(true);
    }
    sdk::Quorix::ShowPopup(closeGamePopupTitle, closeGamePopupText, closeGamePopupButtons);
}

void BackButtonHandler::HandleExitAnswer(const std::string& button) {
    sdk::Quorix::PopupButtonClickEvent->UnsubscribeAll(this);
    RemotePrefsAgent::Save();
    // The first button's text means quit, so the order of closeGamePopupButtons matters, and no
    // other button may carry the same text.
    if (button == At(closeGamePopupButtons, 0)) return Engine::RequestQuit();
    // The exchange comes first in the condition, so the flag is cleared even when there is no
    // session left to resume.
    if (std::exchange(exitPopupPausedGame_, false) && GameManager::Instance())
        GameManager::Instance()->PauseLevel(false);
}

void BackButtonHandler::HandleMenuButton() {
    MenuManager& menus = MenuManager::Instance();
    if (IsInMenuScene()) return menus.OpenMenu(settingsMenuName);
    const Ref<MenuWindow> pauseMenu = menus.GetMenu(pauseMenuName);
    if (pauseMenu && pauseMenu->CurrentMenuState() == MenuState::Closed) menus.OpenMenu(pauseMenu);
}

REGISTER(BackButtonHandler, Component) {
    FIELDS(closeGamePopupTitle, closeGamePopupText, closeGamePopupButtons, pauseMenuName, settingsMenuName,
           ignoredPopups);
}
REGISTER(StandaloneBuildShortcuts, Component) {}

}  // namespace game
