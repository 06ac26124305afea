/*
 * Opens the loading window and then takes one of two ways to a level. If the game scene is running
 * and the chosen level has the same configured scenery as the loaded one, the running GameManager
 * exchanges the level and the menus are closed; otherwise the whole scene is loaded.
 */
#include "game/session/levels/level_loader.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/game_settings.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "platform/core/text.h"

namespace game {
namespace {

std::optional<std::string> ConfiguredScenery(const LevelSettings& level) {
    return GameConfigDataManager::Instance().config->TryGetSceneryName(level.GetGameMode(), level.LevelName());
}

bool CanLoadInPlace(const std::string& sceneName) {
    const std::string& game = KalderSceneManager::GameSceneName();
    if (!GameManager::Instance() || !KalderSceneManager::CurrentSceneEquals(game) || sceneName != game) return false;
    const std::optional<std::string> wanted = ConfiguredScenery(GameSettings::Instance().levelSettings);
    // Testing `wanted` first matters: two levels without a configured scenery would compare equal,
    // yet they need the full load.
    return wanted && wanted == ConfiguredScenery(GameSettings::Instance().loadedLevelSettings);
}

}  // namespace

void LevelLoader::LoadLevel(const std::string& sceneName) {
    MenuManager& menus = MenuManager::Instance();
    menus.CloseMenu("BackgroundMenu");
    menus.OpenMenu(kLoadingMenu);
    if (!CanLoadInPlace(sceneName)) return KalderSceneManager::LoadSceneStatic(sceneName);

    GameManager::Instance()->LoadLevel();
    // The window count is read once, before the first GoBack, so the loop ends after that many
    // steps even if a menu is still current.
    for (int left = menus.WindowsInCycle(); left > 0 && menus.CurrentMenu(); --left) menus.GoBack();
}

std::optional<int> LevelLoader::LevelNumber(std::string_view levelName) {
    return TryParseInt(Replace(levelName, "level", ""));
}

}  // namespace game
