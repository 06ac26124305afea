/*
 * Picks one of two menus when the button is pressed. One passed store check out of three is enough
 * for the mode menu; otherwise the difficulty is set and the levels menu opens.
 */
#include "game/menus/commands/game_mode_menu_command.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"

namespace game {

void OpenGameModeMenuOrSkipToLevelsMenu::HandlePressed(Button&) {
    using enum IAPItemID;
    const StoreManager& store = StoreManager::Instance();
    const bool ownsADifficulty = store.ItemOrDependenciesPurchaseCheck(iap_level_Baby, false) ||
                                 store.ItemOrDependenciesPurchaseCheck(iap_level_Kids, false) ||
                                 store.ItemOrDependenciesPurchaseCheck(iap_level_Fun, false);
    if (ownsADifficulty) {
        MenuManager::Instance().OpenMenu(gameModeMenuName, true);
        return;
    }
    // Overwrites a difficulty left from before, and does so ahead of the opening, so that the
    // levels menu already finds it.
    GameSettings::Instance().levelSettings.SetGameDifficulty(GameDifficulty::Normal);
    MenuManager::Instance().OpenMenu(levelsMenuName, true);
}

REGISTER(OpenGameModeMenuOrSkipToLevelsMenu, ButtonCommand) { FIELDS(levelsMenuName, gameModeMenuName); }

}  // namespace game
