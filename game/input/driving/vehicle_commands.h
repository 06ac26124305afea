#pragma once

// Buttons that act on the player's car. They do nothing while there is none.

#include "game/ui/controls/button_command.h"
#include "game/ui/controls/control_commands.h"
#include "game/ui/controls/pref_commands.h"

namespace game {

class Car;
class ComfortPoints;

/// Asks the gearbox for the next gear up or down.
class ChangeGearCommand : public ButtonCommand {
public:
    bool increase = true;

private:
    void HandlePressed(Button&) override;
};

/// The stored switch between reversing with the gear stick (on) and with the brake pedal (off).
class GearshiftButtonCommand : public PrefSwitchButtonCommand {
private:
    void SetValue(bool on) override;
};

/// Sounds the horn of the player's car from its start.
class CarHornCommand : public ButtonCommand {
private:
    void HandlePressed(Button&) override;
};

/// Toggles the blinkers of one side, and switches the other side's off.
class BlinkersCommand : public ButtonCommand {
public:
    bool left = false;

private:
    void HandlePressed(Button&) override;
};

/// The bus doors at a stop: opening them plays the stop, on time or late, and closing them again pleases the
/// passengers. The button hides itself after each press; the stop shows it again.
class ChangeDoorCommand : public ButtonCommand {
public:
    bool DoorsOpened() const { return doorsOpened_; }
    void SetDoorsOpened(bool opened) { doorsOpened_ = opened; }

private:
    void HandlePressed(Button&) override;
    void ScoreDoors(ComfortPoints& comfort) const;

    bool doorsOpened_ = false;
};

/// The cabin's seatbelt button: buckles the belts once, which the passengers reward once a level.
class SeatbeltCommand : public ButtonCommand {
public:
    Ref<Car> car;  ///< The session's vehicle, taken at every vehicle load.

private:
    void OnCreate() override;
    void HandlePressed(Button&) override;
};

/// The cabin's wiper switch: toggles the wipers, and the button turns over to show it.
class WipersCommand : public ButtonCommand {
public:
    Ref<Car> car;  ///< The session's vehicle, taken at every vehicle load.

private:
    void OnCreate() override;
    void HandlePressed(Button&) override;
};

/// Toggles the car's sport tuning.
class SportCommand : public ButtonCommand {
private:
    void HandlePressed(Button&) override;
};

/// The HUD switch of the vehicle's beacon and siren. A restart turns it off, and the siren with it.
class ToggleSirenCommand : public SwitchButtonCommand {
private:
    void OnCreate() override;
    void HandleButtonStateChange(bool state, SwitchButton&) override;
    void HandleGameRestart();
};

/// Switches the car's speed control on. A collision switches it off.
class SpeedControlCommand : public ButtonCommand {
private:
    void HandlePressed(Button&) override;
};

/// While its button is held, nudges the point that the outside camera orbits. Shown only where the remote
/// configuration allows it.
class MoveCameraTargetCommand : public Component {
public:
    /// `none` puts the point on the vehicle.
    enum class CameraDirectionAxis {
        none,
        Plus_X_Axis,
        Plus_Y_Axis,
        Plus_Z_Axis,
        Minus_X_Axis,
        Minus_Y_Axis,
        Minus_Z_Axis
    };

    Ref<Button> button;  ///< None: the one on this object.
    CameraDirectionAxis ButtonAxis = CameraDirectionAxis::none;

private:
    void OnCreate() override;

    Routine MoveRoutine();
    void Step() const;
};

}  // namespace game
