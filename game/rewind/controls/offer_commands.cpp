/*
 * Turns a button press into the answer to a crash offer: it optionally closes the offer's menu,
 * then continues or ends the game.
 */
#include "game/rewind/controls/offer_commands.h"

#include "game/menus/stack/menu_manager.h"
#include "game/rewind/crash_handling.h"

namespace game {

void FinishCrashHandlingCommand::HandlePressed(Button&) {
    const Ref<CrashHandling> crashes = CrashHandling::Instance();
    if (!crashes || !crashes->IsHandlingCrash()) return;
    // Read before the answer is given, while the crash is still being handled.
    const std::string menu = crashes->CurrentMenuName();
    if (closeMenu) MenuManager::Instance().CloseMenu(menu, true);
    if (result == CrashHandlingResult::Continue) {
        crashes->ContinueGame();
    } else {
        crashes->EndGame();
    }
}

REGISTER_ENUM(FinishCrashHandlingCommand::CrashHandlingResult, Continue, EndGame);
REGISTER(FinishCrashHandlingCommand, ButtonCommand) { FIELDS(result, closeMenu); }

}  // namespace game
