#pragma once

#include "game/menus/commands/window_commands.h"

// Commands that open a window and scroll the first slide list in it.

namespace game {

class OpenMenuCommandWithSlidelist : public OpenMenuCommand {
public:
    int slideListIndex = 0;

protected:
    void HandleButtonUp(Button& released) override;
};

/// Goes beside a command that changes the scene: opens a window when that scene has next loaded. The wish outlives the
/// button, whose own scene is gone by then.
class OpenMenuAfterLoading : public ButtonCommand {
public:
    std::string sceneName;  ///< Exactly as `KalderSceneManager::LoadSceneFinished` reports it.
    std::string menuName;
    bool selectItemInSlidelist = false;
    int itemIndex = 0;

protected:
    void HandleButtonUp(Button& released) override;
};

}  // namespace game
