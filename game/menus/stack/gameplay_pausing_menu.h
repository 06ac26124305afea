#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Goes on a pop-up that can open during play. Opening it pauses the game and mutes the effects; closing it runs the
/// count-down and then resumes. It keeps out of it while a normal window, such as the pause menu, is open.
class GameplayPausingMenu : public Component {
protected:
    void OnFirstFrame() override;
    virtual void HandleMenuOpen(MenuWindow& window);
    virtual void HandleMenuClose(MenuWindow& window);

private:
    bool IsOwnWindowOverPlay(const MenuWindow& window) const;
    void HandleCountdownOver();
    void RestoreSound();

    bool pauseStateBeforeMenuOpen_ = false;  ///< The game was paused already, and so stays paused.
    float soundVolumeBeforeMenuOpen_ = 0;
};

}  // namespace game
