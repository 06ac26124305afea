#include "game/rewind/controls/offer_commands.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/rewind/crash_handling.h"

namespace game {

void FinishCrashHandlingCommand::HandlePressed(Button&) {
    const Ref<CrashHandling> crashes = CrashHandling::Instance();
    if (!crashes || !crashes->IsHandlingCrash()) return;
    const std::string menu = crashes->CurrentMenuName();
    if (result == Result::Continue && useContinueItem) {
        StoreManager& store = StoreManager::Instance();
        if (store.GetGameItemCount(GameItemID::continue_level) <= 0) return;
        store.UseGameItem(GameItemID::continue_level);
    }
    if (closeMenu) MenuManager::Instance().CloseMenu(menu, true);
    if (result == Result::Continue) {
        crashes->ContinueGame();
    } else {
        crashes->EndGame();
    }
}

REGISTER_ENUM(FinishCrashHandlingCommand::Result, Continue, EndGame);
REGISTER(FinishCrashHandlingCommand, ButtonCommand) { FIELDS(result, useContinueItem, closeMenu); }

}  // namespace game
