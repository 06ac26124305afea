#pragma once

#include "platform/engine.h"

namespace game {

class MenuWindow;

/// Pauses the level while the pause menu is open and resumes it through a count-down. It opens that menu when the
/// application goes to the background.
class PauseManager : public Component {
public:
    std::string menuName = "PauseMenu";

    /// Whether the scene's pause menu is open or opening: it holds the play until it closes, and resumes it then.
    static bool HoldsPlay();

protected:
    virtual void HandleMenuManagerInstanceMenuOpen(MenuWindow& window);
    virtual void HandleMenuManagerInstanceMenuClose(MenuWindow& window);

private:
    void OnFirstFrame() override;
    void OnApplicationPause(bool paused) override;

    /// Whether the window is the pause menu, with no other window on the back stack and a level to pause.
    bool GovernsPause(const MenuWindow& window) const;
    void ResumeAfterCountDown();
    void HandleCountDownOver();
    void OpenMenuForBackground();
    Routine SilenceAgain();

    bool pauseStateBeforeMenuOpen_ = false;  ///< Something else had paused the game, so closing must not resume it.
    bool applicationBeingPaused_ = false;
};

}  // namespace game
