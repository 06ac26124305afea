#include "game/menus/commands/retry_commands.h"

#include <algorithm>

#include "game/foundation/settings/game_settings.h"
#include "game/foundation/settings/pref_names.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/quorix_util.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_loader.h"
#include "platform/core/text.h"

namespace game {
namespace {

void Restart(bool animateMenu) {
    const Ref<GameManager> session = GameManager::Instance();
    if (!session) return;
    MenuManager& menus = MenuManager::Instance();
    menus.GoBack(animateMenu);
    menus.CloseMenu("BackgroundMenu", false);
    menus.OpenMenu(LevelLoader::kLoadingMenu, false);
    session->RestartLevel();
}

int RetryCount() { return RemotePrefsAgent::GetInt(PrefKey(PrefNamesInt::RetryCountSinceModePopup)); }
void SetRetryCount(int count) { RemotePrefsAgent::SetInt(PrefKey(PrefNamesInt::RetryCountSinceModePopup), count); }

}  // namespace

void RetryLevelCommand::HandlePressed(Button&) { Restart(false); }

void RetryLevelWithModeMenuCommand::OnCreate() {
    ButtonCommand::OnCreate();
    MenuManager& menus = MenuManager::Instance();
    menus.MenuOpened.Subscribe(this, [this](const MenuWindow& window) { wasOpened_ |= window.Name() == menuName; });
    menus.MenuClosed.Subscribe(this, &RetryLevelWithModeMenuCommand::HandleMenuClosed);
}

void RetryLevelWithModeMenuCommand::HandlePressed(Button&) {
    if (!IsModeMenuDue()) return Restart(true);
    MenuManager::Instance().OpenMenu(menuName);
    SetRetryCount(0);
}

bool RetryLevelWithModeMenuCommand::IsModeMenuDue() const {
    if (std::ranges::count(noModeMenu, GameSettings::Instance().levelSettings.GetGameMode()) > 0) return false;
    const std::optional<int> interval =
        TryParseInt(QuorixUtil::GetRemoteParameter(RemoteParamName::MODE_POPUP_INTERVAL));
    if (!interval) return false;
    SetRetryCount(RetryCount() + 1);
    return *interval > 0 && RetryCount() >= *interval;
}

void RetryLevelWithModeMenuCommand::HandleMenuClosed(MenuWindow& window) {
    if (!wasOpened_ || window.Name() != menuName) return;
    GameSettings::Instance().ResetLevelSettingsToLoaded();
    SetRetryCount(RetryCount() - 1);
}

REGISTER(RetryLevelCommand, ButtonCommand) {}
REGISTER(RetryLevelWithModeMenuCommand, ButtonCommand) { FIELDS(noModeMenu, menuName); }

}  // namespace game
