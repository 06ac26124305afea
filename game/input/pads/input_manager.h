#pragma once

#include "game/input/pads/i_input_device.h"

namespace game {

class PadLibrary;
struct InputManagerSettings;

enum class InputMode { Everything, ControllerOnly, TouchOnly };

using InputDevicePtr = std::shared_ptr<IInputDevice>;

/// The game's one view of the game pads, of which the keyboard is one. Pads are followed from its first use on.
class InputManager {
public:
    /// Raised when `ConnectedDevices` and `ActiveDevice` already show the change.
    static inline StaticEvent<const InputDevicePtr&> DeviceConnected;
    static inline StaticEvent<const InputDevicePtr&> DeviceDisconnected;
    static inline StaticEvent<const InputDevicePtr&> ActiveDeviceChanged;

    static InputManager& Instance();

    /// The pad that was used last; null when there is none.
    static InputDevicePtr ActiveDevice() { return Instance().activeDevice_; }
    static const std::vector<InputDevicePtr>& ConnectedDevices() { return Instance().connectedDevices_; }
    static InputMode GetInputMode() { return Instance().inputMode_; }
    static ProfileState GetProfileState() { return Instance().profileState_; }
    /// Passes a change of state on to every device.
    static void SetProfileState(ProfileState state);

    /// At the end of the frame, hands the library those profiles of the settings that apply to this run.
    static void AddCustomProfiles();
    static void AddCustomProfile(const std::string& profileClassName);
    /// Announces the active device again.
    static void SetActiveDevice() { OnActiveDeviceChanged(ActiveDevice()); }
    /// Has the keyboard count as unplugged until its next use, since nobody can pull its plug to get touch controls.
    static void PutKeyboardAside();

    static void OnDeviceConnected(const InputDevicePtr& device) { DeviceConnected->Raise(device); }
    static void OnDeviceDisconnected(const InputDevicePtr& device) { DeviceDisconnected->Raise(device); }
    static void OnActiveDeviceChanged(const InputDevicePtr& device) { ActiveDeviceChanged->Raise(device); }

    InputManager();
    ~InputManager();

private:
    friend class PadLibrary;

    void Init();
    static Routine AddCustomProfilesRoutine();

    std::vector<InputDevicePtr> connectedDevices_;
    InputDevicePtr activeDevice_;
    std::shared_ptr<InputManagerSettings> settings_;
    InputMode inputMode_ = InputMode::Everything;
    ProfileState profileState_ = ProfileState::Menu;
    std::unique_ptr<PadLibrary> library_;
};

}  // namespace game
