#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button_command.h"

namespace game {

class MenuWindow;

/// Closes the window that it is in and restarts the level.
class RetryLevelCommand : public ButtonCommand {
protected:
    void HandlePressed(Button&) override;
};

/// Restarts the level too, but at every so many retries, as the remote configuration says, offers the game modes
/// instead.
class RetryLevelWithModeMenuCommand : public ButtonCommand {
public:
    std::vector<GameMode> noModeMenu;  ///< The modes in which it never does.
    std::string menuName = "GameMode";

protected:
    void OnCreate() override;
    void HandlePressed(Button&) override;

private:
    /// Counts this retry.
    bool IsModeMenuDue() const;
    void HandleMenuClosed(MenuWindow& window);

    bool wasOpened_ = false;
};

}  // namespace game
