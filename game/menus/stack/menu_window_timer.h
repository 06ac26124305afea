#pragma once

#include "platform/engine.h"

namespace game {

class Button;
class MenuWindow;
class RoundProgress;

/// Gives a window a visible countdown, and presses one of its buttons when that runs out. It stands still while the app
/// is in the background, and from the start of a purchase or a rewarded video.
class MenuWindowTimer : public Component {
public:
    std::string menuWindowName;
    Ref<Button> menuTimeoutButton;
    Ref<RoundProgress> roundProgress;  ///< Without it there is no countdown.
    float defaultMenuTimeLimit = 5;    ///< Seconds, unless the remote parameter gives them.
    std::string remoteTimeLimitKey = "POPUP_TIME_LIMIT";

private:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

    void HandleMenuOpen(MenuWindow& window);
    void HandleMenuOpened(MenuWindow& window);
    void HandleMenuClose(MenuWindow& window);
    /// A purchase or a video has begun. Only a failed purchase or the window's next opening ends this pause: a
    /// finished video or a bought item leaves the countdown standing.
    void PauseOnEvent();
    void UnPauseOnEvent();
    void SetPaused(bool paused);
    bool IsRunning() const;

    bool pausedByEvent_ = false;
};

}  // namespace game
