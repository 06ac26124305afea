/*
 * Translates scene loads and window events into the game state that the SDK is told, and
 * separately keeps the list of sister apps missing on the device. Scene loads set the state by
 * scene name; the store and the end screen override it while open, and closing them derives it
 * again from the current scene. The app list starts with every configured id as missing and is
 * narrowed when the SDK answers the request made by InitIDList. The two classes share no state.
 */
#include "game/sdk_agents/game_state_agent.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/settings_asset.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr std::string_view kStoreWindow = "Shop";

/// The end of a level, under its old and its present name.
bool IsEndScreen(std::string_view name) { return name == "EndGameMenu" || name == "EndScreen"; }

// The switch has no default branch; the return after it covers a value outside the enumeration and
// reports the main menu.
sdk::QXGameState ToQuorix(GameStateAgent::GameState state) {
    switch (state) {
        case GameStateAgent::GameState::MainMenu: return sdk::QXGameState::main_menu;
        case GameStateAgent::GameState::Gameplay: return sdk::QXGameState::gameplay;
        case GameStateAgent::GameState::Store: return sdk::QXGameState::store;
    }
    return sdk::QXGameState::main_menu;
}

/// The store ids of the maker's other apps.
struct InstalledAppsSettings : SettingsAsset {
    std::vector<std::string> idsToCheck;
};

}  // namespace

GameStateAgent& GameStateAgent::Instance() {
    static RunLocal<GameStateAgent> instance;
    return *instance;
}

void GameStateAgent::Init() {
    GameStateAgent& agent = Instance();
    // Later calls stop here, so each handler is subscribed once and a state change is not reported
    // twice.
    if (std::exchange(agent.initialized_, true)) return;
    KalderSceneManager::LoadSceneStarted->Subscribe(&agent, &GameStateAgent::HandleLoadSceneStarted);
    MenuManager::Instance().MenuOpened.Subscribe(&agent, &GameStateAgent::HandleMenuOpened);
    MenuManager::Instance().MenuClosed.Subscribe(&agent, &GameStateAgent::HandleMenuClosed);
}

void GameStateAgent::SetGameState(GameState gameState) {
    const sdk::QXGameState state = ToQuorix(gameState);
    Log::Info("SETTING QX GAME STATE TO : {}:{}", EnumName(gameState), EnumName(state));
    sdk::Quorix::SetGameState(state);
}

void GameStateAgent::SetGameStateAccordingToScene(std::string_view sceneName) {
    // Any other scene, the garage among them, leaves the state as it was.
    if (KalderSceneManager::SceneEquals(sceneName, KalderSceneManager::MenuSceneName())) {
        SetGameState(GameState::MainMenu);
    } else if (KalderSceneManager::SceneEquals(sceneName, KalderSceneManager::GameSceneName())) {
        SetGameState(GameState::Gameplay);
    }
}

// This follows the start of a load, so the SDK hears the new state before the scene is ready.
void GameStateAgent::HandleLoadSceneStarted(const std::string& sceneName) { SetGameStateAccordingToScene(sceneName); }

void GameStateAgent::HandleMenuOpened(MenuWindow& window) {
    if (window.Name() == kStoreWindow) SetGameState(GameState::Store);
    // An end screen appears while the game scene is still current, yet it is reported as the main
    // menu because driving is over.
    if (IsEndScreen(window.Name())) SetGameState(GameState::MainMenu);
}

void GameStateAgent::HandleMenuClosed(MenuWindow& window) {
    // No earlier state is remembered. It is worked out again from the scene: closing the store in
    // the game scene gives Gameplay, in the menu scene MainMenu.
    if (window.Name() == kStoreWindow) SetGameStateAccordingToScene(KalderSceneManager::CurrentSceneName());
    // With other windows still in the cycle the state is left alone; only when none remain does
    // the scene decide again.
    if (IsEndScreen(window.Name()) && MenuManager::Instance().WindowsInCycle() == 0)
        SetGameStateAccordingToScene(KalderSceneManager::CurrentSceneName());
}

InstalledAppsBase& InstalledAppsBase::Instance() {
    static RunLocal<InstalledAppsBase> instance;
    // The settings are loaded on first use. As long as the list is empty, each call tries again.
    if (instance->idsToCheck_.empty()) {
        if (const auto settings =
                SettingsAsset::LoadSettingsResource<InstalledAppsSettings>("InstalledAppsSettings", "SdkAgents/"))
            instance->idsToCheck_ = settings->idsToCheck;
        // Before any answer every listed app counts as missing, so the copy has to follow the
        // loading of the ids.
        instance->notInstalledIDs_ = instance->idsToCheck_;
    }
    return *instance;
}

void InstalledAppsBase::InitIDList() {
    // Subscribing comes before the request, so an answer raised during the call itself is not
    // lost.
    sdk::Quorix::CheckAppsInstalledEvent->SubscribeUnique(this, &InstalledAppsBase::HandleAppsInstalled);
    sdk::Quorix::CheckThatAppsAreInstalled(idsToCheck_);
}

bool InstalledAppsBase::IsAppInstalled(std::string_view appID) const {
    return std::find(notInstalledIDs_.begin(), notInstalledIDs_.end(), appID) == notInstalledIDs_.end();
}

void InstalledAppsBase::HandleAppsInstalled(const std::vector<std::string>& installed) {
    // Dropping the subscription first makes a later answer pass unnoticed until InitIDList is
    // called again.
    sdk::Quorix::CheckAppsInstalledEvent->Unsubscribe(this, &InstalledAppsBase::HandleAppsInstalled);
    try {
        Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!received values:\n{}", Join(installed, "\n"));
        notInstalledIDs_.clear();
        // The walk goes over the game's own list, so its order is kept and unknown ids in the
        // answer are ignored. With a, b and c listed and b installed, the missing ones are a and
        // c.
        for (const std::string& id : idsToCheck_)
            if (std::find(installed.begin(), installed.end(), id) == installed.end()) notInstalledIDs_.push_back(id);
        if (notInstalledIDs_.empty()) Log::Info("NOT INSTALLED EMPTY");
        Log::Info("processed values:\n{}", Join(notInstalledIDs_, "\n"));
    } catch (const std::exception& error) {
        // A standard exception ends here in the log and does not reach whoever raised the event.
        Log::Info("[ InstAppBase ] >>> : {}", error.what());
    }
}

REGISTER_ENUM(GameStateAgent::GameState, MainMenu, Gameplay, Store);
REGISTER(InstalledAppsSettings, SettingsAsset) { FIELDS(idsToCheck); }

}  // namespace game
