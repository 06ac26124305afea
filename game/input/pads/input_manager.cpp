/*
 * Holds the one pad manager, which starts itself on first use and hands the work on pads to its
 * `PadLibrary`. The static calls all go through `Instance`, so whichever comes first loads the
 * settings, binds the scene and menu events and starts the library.
 */
#include "game/input/pads/input_manager.h"

#include "game/foundation/startup/routine_host.h"
#include "game/input/pads/input_manager_binding.h"
#include "game/input/pads/input_manager_settings.h"
#include "game/input/pads/pad_library.h"
#include "platform/services/device.h"

namespace game {

// Defined here, where `PadLibrary` is a complete type, as the `unique_ptr` to it needs for
// deletion.
InputManager::InputManager() = default;
InputManager::~InputManager() = default;

InputManager& InputManager::Instance() {
    static RunLocal<InputManager> instance;
    // Started only once it is in place, because the handlers of its first events ask for it.
    if (!instance->library_) instance->Init();
    return *instance;
}

void InputManager::Init() {
    settings_ = SettingsAsset::RequireSettingsResource<InputManagerSettings>("InputManagerSettings", "InputManager/");
    // Has to be set before the calls below: `SetActiveDevice` goes back through `Instance`, which
    // would enter `Init` again while `library_` is null.
    library_ = std::make_unique<PadLibrary>(*this);
    AddCustomProfiles();
    SetActiveDevice();
    InputManagerBinding::Bind();
    library_->Start();
}

void InputManager::SetProfileState(ProfileState state) {
    InputManager& manager = Instance();
    // Devices hear only of changes, so repeated menu events cost nothing.
    if (state == manager.profileState_) return;
    for (const InputDevicePtr& device : manager.connectedDevices_) device->SetProfileState(state);
    manager.profileState_ = state;
}

void InputManager::AddCustomProfiles() { RoutineHost::HostRoutine(AddCustomProfilesRoutine()); }

Routine InputManager::AddCustomProfilesRoutine() {
    co_await EndOfFrame();
    for (const CustomPadProfile& profile : Instance().settings_->padLibrarySettings.customPadProfiles) {
        if (profile.enabled && (!profile.editorOnly || Device::IsEditor())) AddCustomProfile(profile.profileClassName);
    }
}

void InputManager::AddCustomProfile(const std::string& profileClassName) {
    Instance().library_->AddProfile(profileClassName);
}

void InputManager::PutKeyboardAside() { Instance().library_->PutKeyboardAside(); }

}  // namespace game
