#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Keeps the SDK told whether the player is in the menus, driving or in the store, which decides where it may cache
/// videos and show its banners and fallback ads.
class GameStateAgent : public Referable {
public:
    enum class GameState { MainMenu, Gameplay, Store };

    static GameStateAgent& Instance();
    /// Follows scene loads and the store and end-screen windows from now on. Once a run.
    static void Init();

    void SetGameState(GameState gameState);
    /// The garage counts as the menus. Any other scene but the game's changes nothing.
    void SetGameStateAccordingToScene(std::string_view sceneName);

private:
    void HandleLoadSceneStarted(const std::string& sceneName);
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuClosed(MenuWindow& window);

    bool initialized_ = false;
};

/// Which of the maker's other apps are missing on this device. Until the SDK answers, all of them are.
class InstalledAppsBase : public Referable {
public:
    static InstalledAppsBase& Instance();

    /// Asks the SDK once; only its first answer counts.
    void InitIDList();
    const std::vector<std::string>& NotInstalledIDs() const { return notInstalledIDs_; }
    /// An app outside the list counts as installed.
    bool IsAppInstalled(std::string_view appID) const;

    const std::vector<std::string>& IdsToCheck() const { return idsToCheck_; }

private:
    void HandleAppsInstalled(const std::vector<std::string>& installed);

    std::vector<std::string> idsToCheck_;
    std::vector<std::string> notInstalledIDs_;
};

/// The native busy indicator. The desktop has none, so these do nothing.
class ActivityViewWrapper {
public:
    static void ShowActivityView() {}
    static void HideActivityView() {}
};

}  // namespace game
