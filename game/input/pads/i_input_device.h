#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/input/pad.h"

namespace game {

/// What a pad is being used for. A device can have another profile for each.
enum class ProfileState { Menu, Gameplay };

/// One game pad, as it is in this frame. Buttons and triggers read 0 to 1; sticks and the d-pad read -1 to 1, with
/// right and up positive, and exactly 0 at rest.
class IInputDevice {
public:
    virtual ~IInputDevice() = default;

    virtual const std::string& Name() const = 0;
    virtual bool IsKeyboard() const = 0;
    virtual float Value(PadControl control) const = 0;
    /// True in the frame in which the control leaves its rest.
    virtual bool WasPressed(PadControl control) const = 0;
    /// Switches to the profile that the settings give this device for a state.
    virtual void SetProfileState(ProfileState state) = 0;

    float LeftStickX() const { return Value(PadControl::LeftStickX); }
    float LeftStickY() const { return Value(PadControl::LeftStickY); }
    float LeftStickButton() const { return Value(PadControl::LeftStickButton); }
    float RightStickX() const { return Value(PadControl::RightStickX); }
    float RightStickY() const { return Value(PadControl::RightStickY); }
    float RightStickButton() const { return Value(PadControl::RightStickButton); }
    float DPadX() const { return Value(PadControl::DPadX); }
    float DPadY() const { return Value(PadControl::DPadY); }
    float Action1() const { return Value(PadControl::Action1); }
    float Action2() const { return Value(PadControl::Action2); }
    float Action3() const { return Value(PadControl::Action3); }
    float Action4() const { return Value(PadControl::Action4); }
    float LeftTrigger() const { return Value(PadControl::LeftTrigger); }
    float RightTrigger() const { return Value(PadControl::RightTrigger); }
    float LeftBumper() const { return Value(PadControl::LeftBumper); }
    float RightBumper() const { return Value(PadControl::RightBumper); }
    float Command() const { return Value(PadControl::Command); }

    bool Action1WasPressed() const { return WasPressed(PadControl::Action1); }
    bool Action2WasPressed() const { return WasPressed(PadControl::Action2); }
    bool Action3WasPressed() const { return WasPressed(PadControl::Action3); }
    bool Action4WasPressed() const { return WasPressed(PadControl::Action4); }
    bool CommandWasPressed() const { return WasPressed(PadControl::Command); }
};

}  // namespace game
