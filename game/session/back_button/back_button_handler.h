#pragma once

#include "platform/engine.h"

namespace game {

/// Answers the back key and a pad's back buttons: goes back one window, closes the pop-up, toggles the pause menu, or
/// else asks whether to leave the game. It also saves the stored settings when the application goes to the background.
class BackButtonHandler : public Component {
public:
    std::string closeGamePopupTitle = "Exit Game";
    std::string closeGamePopupText = "Do you want to exit the game?";
    std::vector<std::string> closeGamePopupButtons{"YES", "NO"};  ///< The first one quits.
    std::string pauseMenuName = "PauseMenu";
    std::string settingsMenuName = "Settings";
    std::vector<std::string> ignoredPopups{"DrivePopup", "BackgroundMenu"};  ///< Back does not close these.

    /// Opens the pause menu in a level, and the settings in the menus.
    void HandleMenuButton();

private:
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;

    // The rules in order. Each tells whether it applied.
    bool TryGoBack();
    bool TryClosePopup();
    bool TryTogglePauseMenu();

    void OpenExitPopup();
    void HandleExitAnswer(const std::string& button);

    bool exitPopupPausedGame_ = false;
};

/// Marks the place for a desktop build's shortcuts. It has none.
class StandaloneBuildShortcuts : public Component {};

}  // namespace game
