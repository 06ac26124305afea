#include "game/menus/commands/game_mode_menu_command.h"

#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"

namespace game {

void OpenGameModeMenuOrSkipToLevelsMenu::HandlePressed(Button&) {
    GameSettings::Instance().levelSettings.SetGameDifficulty(GameDifficulty::Normal);
    MenuManager::Instance().OpenMenu(levelsMenuName);
}

REGISTER(OpenGameModeMenuOrSkipToLevelsMenu, ButtonCommand) { FIELDS(levelsMenuName, gameModeMenuName); }

}  // namespace game
