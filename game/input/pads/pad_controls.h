#pragma once

// The components through which the active pad drives the game.

#include "game/input/input_controll.h"
#include "game/ui/touch/observer_touch.h"

namespace game {

class CameraFreeMove;
class GearStick;
class IInputDevice;

/// Base of the named controls that read the active pad. Without one they read 0, so that a pad pulled out with
/// its trigger held does not leave the car driving on; so they do while a window is up over a level that waits.
class PadControll : public InputControll {
private:
    void OnFrame() override;
    virtual float Read(const IInputDevice& pad) const = 0;
};

/// The left stick, or the d-pad while that rests.
class ControllerSteer : public PadControll {
    float Read(const IInputDevice& pad) const override;
};

/// The right trigger, or action 1 or the right bumper while that rests.
class ControllerThrottle : public PadControll {
    float Read(const IInputDevice& pad) const override;
};

/// The left trigger, or action 4 or the left bumper while that rests.
class ControllerBrake : public PadControll {
    float Read(const IInputDevice& pad) const override;
};

/// Base of what turns a pad's buttons into actions. It is enabled by the first pad to come and disabled by the last
/// to go.
class ControllerButtonWrapper : public Component {
private:
    void OnCreate() override;
    void OnFrame() override;
    /// Called each frame while there is an active pad.
    virtual void Act(const IInputDevice& pad) = 0;
};

/// Turns the camera with the right stick, as a finger would.
class ControllerFreeMoveCamWrapper : public ControllerButtonWrapper {
public:
    Ref<CameraFreeMove> cameraFreeMove;  ///< None: the scene's.
    float camSpeedMultiplier = 0.5f;     ///< GUI units a frame at full deflection.

private:
    void OnFirstFrame() override;
    void Act(const IInputDevice& pad) override;

    ObserverTouch touch_;
    bool isMoving_ = false;
};

/// Flips a gear stick with action 4.
class ControllerGearShiftWrapper : public ControllerButtonWrapper {
public:
    Ref<GearStick> gearStick;

private:
    void Act(const IInputDevice& pad) override;
};

/// Opens a menu with the command button, or goes back from the one that is open.
class ControllerMenuButtonWrapper : public ControllerButtonWrapper {
public:
    std::string menuName = "PauseMenu";

private:
    void Act(const IInputDevice& pad) override;
};

/// Shows the hints that fit the active device.
class ControllerHints : public Component {
public:
    Ref<Object> keyboardHints;
    Ref<Object> padHints;

private:
    void OnCreate() override;

    void Show();
};

}  // namespace game
