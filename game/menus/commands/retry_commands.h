#pragma once

#include "game/foundation/settings/game_types.h"
#include "game/ui/controls/button_command.h"

namespace game {

class Button;
class MenuWindow;
enum class RecorderState;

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

/// Lets the vehicle drive away from a camera that stays where it is, and back. The follow camera is aimed at a parked
/// object in the meantime. A rewind that resumes recording, and a restart, attach it again.
class DisconnectCameraTargetCommand : public Component {
public:
    Ref<Button> button;  ///< None: the one on this object.
    bool isConnected = true;
    Ref<Object> tmpTransform;  ///< The parked target, made at the start.
    Ref<Object> lastTarget;    ///< What the camera followed before it was detached.

private:
    void OnCreate() override;
    void HandleButtonUp();
    void HandleRecorderState(RecorderState state);
    void HandleRestart();
    /// Also locks the camera manager while detached, and lets it aim again once attached: left locked, it could no
    /// longer turn to the free view while the camera follows the car again.
    void SetConnected(bool connected);
};

}  // namespace game
