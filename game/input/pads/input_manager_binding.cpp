/*
 * Turns scene and menu events into the pads' profile state. Loading the menu scene or opening a
 * menu in the game scene selects the menu profiles, and closing the last window there brings the
 * gameplay ones back.
 */
#include "game/input/pads/input_manager_binding.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/input/pads/input_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

bool IsInGameScene() { return KalderSceneManager::CurrentSceneEquals(KalderSceneManager::GameSceneName()); }

void HandleSceneLoaded() {
    if (KalderSceneManager::CurrentSceneEquals(KalderSceneManager::MenuSceneName())) {
        InputManager::SetProfileState(ProfileState::Menu);
    }
}

void HandleMenuOpen() {
    if (IsInGameScene()) InputManager::SetProfileState(ProfileState::Menu);
}

void HandleMenuClosed() {
    const MenuManager& menus = MenuManager::Instance();
    const Ref<GameManager> session = GameManager::Instance();
    // One window closing is not enough: with no windows in the cycle but one popup open, the menu
    // profile stays.
    if (!IsInGameScene() || !session || menus.WindowsInCycle() > 0 || menus.OpenPopups() > 0) return;
    // In any other game state the profile is left as it was.
    if (session->GetGameState() == GameState::Playing || session->GetGameState() == GameState::WaitingForPlayer) {
        InputManager::SetProfileState(ProfileState::Gameplay);
    }
}

}  // namespace

void InputManagerBinding::Bind() {
    KalderSceneManager::LoadSceneFinished->Subscribe(&HandleSceneLoaded);
    MenuManager::Instance().MenuOpen.Subscribe(&HandleMenuOpen);
    MenuManager::Instance().MenuClosed.Subscribe(&HandleMenuClosed);
}

}  // namespace game
