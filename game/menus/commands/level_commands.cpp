#include "game/menus/commands/level_commands.h"

#include "game/menus/stack/menu_manager.h"
#include "game/session/levels/level_loader.h"

namespace game {

void LoadLevelCommand::HandlePressed(Button&) {
    MenuManager::Instance().OpenMenu(LevelLoader::kLoadingMenu, false);
    LevelLoader::LoadLevel(levelName);
}

REGISTER(LoadLevelCommand, ButtonCommand) { FIELDS(levelName); }

}  // namespace game
