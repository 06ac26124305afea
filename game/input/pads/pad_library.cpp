/*
 * Wraps each engine pad in a `PadDevice` and keeps the `InputManager`'s device list and active
 * device in step with the engine's events. A reading goes from the device through the profile
 * found for its name and state, which may swap or silence a control, and then to the pad.
 * `Connect` passes over a pad that already has a device, so `Start` can subscribe first and then
 * take up the pads that are there.
 */
#include "game/input/pads/pad_library.h"

#include "game/foundation/startup/routine_host.h"
#include "game/input/pads/input_manager_settings.h"
#include "platform/input/input.h"

namespace game {
namespace {

/// While driving, Return does not accelerate: it may still be held from the menu that it closed.
class KeyboardDrivingProfile : public PadProfile {
    PadControl SourceOf(PadControl control) const override {
        return control == PadControl::Action1 ? PadControl::None : control;
    }
};

// Looks its profile up at each reading, so a new state counts at once. The shared pointer keeps
// the pad alive for whoever still holds the device after a disconnect.
class PadDevice : public IInputDevice {
public:
    PadDevice(std::shared_ptr<const Pad> pad, Ref<PadLibrary> library) : pad_(std::move(pad)), library_(library) {}

    const std::string& Name() const override { return pad_->Name(); }
    bool IsKeyboard() const override { return pad_->IsKeyboard(); }
    float Value(PadControl control) const override { return pad_->Value(SourceOf(control)); }
    bool WasPressed(PadControl control) const override { return pad_->WasPressed(SourceOf(control)); }
    void SetProfileState(ProfileState state) override { state_ = state; }

private:
    PadControl SourceOf(PadControl control) const {
        const PadProfile* profile = library_->ProfileFor(Name(), state_);
        return profile ? profile->SourceOf(control) : control;
    }

    std::shared_ptr<const Pad> pad_;
    Ref<PadLibrary> library_;
    ProfileState state_ = ProfileState::Menu;
};

bool AnyPressed(const Pad& pad) {
    // Reads the pad itself and not its device, so a control that a profile silences counts here as
    // well.
    for (int control = 0; control < kPadControlCount; ++control) {
        if (pad.WasPressed(static_cast<PadControl>(control))) return true;
    }
    return false;
}

}  // namespace

void PadLibrary::Start() {
    Input::PadConnected->Subscribe(this, &PadLibrary::Connect);
    Input::PadDisconnected->Subscribe(this, &PadLibrary::Disconnect);
    Input::ActivePadChanged->Subscribe(this, &PadLibrary::Activate);
    for (const PadPtr& pad : Input::Pads()) Connect(pad);
    // Each `Connect` made its own device active, so the engine's choice has to be applied last.
    Activate(Input::ActivePad());
}

void PadLibrary::Connect(const PadPtr& pad) {
    if (devices_.Find(pad->Id())) return;
    const InputDevicePtr device = std::make_shared<PadDevice>(pad, this);
    device->SetProfileState(manager_.profileState_);
    devices_[pad->Id()] = device;
    manager_.connectedDevices_.push_back(device);
    SetActive(device);
    InputManager::OnDeviceConnected(device);
}

void PadLibrary::Disconnect(const PadPtr& pad) {
    if (!devices_.Find(pad->Id())) return;
    // Copied before the erase, because the device is still needed below for the list, the
    // comparison and the event.
    const InputDevicePtr device = devices_[pad->Id()];
    devices_.erase(pad->Id());
    std::vector<InputDevicePtr>& connected = manager_.connectedDevices_;
    std::erase(connected, device);
    // The latest remaining device takes over: if A, B and C came in that order and the active C
    // goes, B becomes active. The loss of an inactive device changes nothing here.
    if (manager_.activeDevice_ == device) SetActive(connected.empty() ? nullptr : connected.back());
    InputManager::OnDeviceDisconnected(device);
}

void PadLibrary::Activate(const PadPtr& pad) {
    // A pad without a device is ignored, so a keyboard that was put aside does not become active
    // by this path.
    if (const InputDevicePtr* device = pad ? devices_.Find(pad->Id()) : nullptr) SetActive(*device);
}

void PadLibrary::SetActive(InputDevicePtr device) {
    if (std::exchange(manager_.activeDevice_, device) != device) InputManager::OnActiveDeviceChanged(device);
}

void PadLibrary::PutKeyboardAside() {
    for (const PadPtr& pad : Input::Pads()) {
        // A keyboard already put aside has no device, so a second call does not start a second
        // routine for it.
        if (!pad->IsKeyboard() || !devices_.Find(pad->Id())) continue;
        Disconnect(pad);
        RoutineHost::HostRoutine(TakeUpAtNextUse(pad));
    }
}

Routine PadLibrary::TakeUpAtNextUse(PadPtr pad) {
    do {
        // Waits before the first test, so that a key pressed in this very frame does not bring the
        // keyboard straight back.
        co_await NextFrame();
    } while (!AnyPressed(*pad));
    Connect(pad);
}

void PadLibrary::AddProfile(const std::string& className) {
    if (className == "KeyboardDrivingProfile") {
        profiles_[className] = std::make_shared<KeyboardDrivingProfile>();
    } else {
        Log::Warning("There is no pad profile {}", className);
    }
}

const PadProfile* PadLibrary::ProfileFor(const std::string& deviceName, ProfileState state) const {
    for (const AlternativeDeviceProfiles& row : manager_.settings_->padLibrarySettings.alternativeDeviceProfiles) {
        if (row.deviceName != deviceName) continue;
        for (const AlternativeProfileConfiguration& choice : row.deviceProfilesConfiguration) {
            // A choice whose profile was never added is skipped and the search goes on, so the
            // first one available wins.
            const auto* profile = choice.profileState == state ? profiles_.Find(choice.profileName) : nullptr;
            if (profile) return profile->get();
        }
    }
    return nullptr;
}

}  // namespace game
