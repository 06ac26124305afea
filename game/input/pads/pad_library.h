#pragma once

#include "game/input/pads/input_manager.h"
#include "platform/core/ordered_map.h"

namespace game {

/// Changes how a pad reads. The settings name the derived classes.
class PadProfile {
public:
    virtual ~PadProfile() = default;
    /// The pad's own control that stands behind one that the game asks for; `None` reads as at rest.
    virtual PadControl SourceOf(PadControl control) const = 0;
};

/// Stands between the engine's pads and the `InputManager`: keeps its devices current and gives them their profiles.
class PadLibrary : public Referable {
public:
    explicit PadLibrary(InputManager& manager) : manager_(manager) {}

    /// Takes up the pads that are there, and follows those that come and go.
    void Start();
    void AddProfile(const std::string& className);
    void PutKeyboardAside();
    /// Null when the device has no profile for that state.
    const PadProfile* ProfileFor(const std::string& deviceName, ProfileState state) const;

private:
    using PadPtr = std::shared_ptr<const Pad>;

    void Connect(const PadPtr& pad);
    void Disconnect(const PadPtr& pad);
    void Activate(const PadPtr& pad);
    void SetActive(InputDevicePtr device);
    Routine TakeUpAtNextUse(PadPtr pad);

    InputManager& manager_;
    OrderedMap<int, InputDevicePtr> devices_;  ///< By the pad's id.
    OrderedMap<std::string, std::shared_ptr<PadProfile>> profiles_;
};

}  // namespace game
