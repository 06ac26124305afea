#pragma once

#include "game/foundation/settings/settings_asset.h"
#include "game/input/pads/i_input_device.h"

namespace game {

/// A class of `PadProfile` that devices may be given.
struct CustomPadProfile {
    bool enabled = true;
    std::string profileClassName;
    bool editorOnly = false;
};

struct AlternativeProfileConfiguration {
    ProfileState profileState = ProfileState::Menu;
    std::string profileName;
};

/// The profile that the device of one name uses in each state. Without one it reads as it is.
struct AlternativeDeviceProfiles {
    std::string deviceName;
    std::vector<AlternativeProfileConfiguration> deviceProfilesConfiguration;
};

struct PadLibrarySettings {
    std::vector<CustomPadProfile> customPadProfiles;
    std::vector<AlternativeDeviceProfiles> alternativeDeviceProfiles;
};

struct LanControllerServerSettings {
    int maxConnectedClients = 0;
    bool stopBroadcastingWhenFull = false;
    int serverId = 0;
    int maxClientId = 0;
};

struct LanControllerClientSettings {
    bool stopListeningOnServerFound = false;
    bool connectAutomatically = false;
};

/// For controllers on the local network. The asset may hold these; the game does not act on them.
struct LanControllerSettings {
    LanControllerServerSettings serverSettings;
    LanControllerClientSettings clientSettings;
};

struct InputManagerSettings : SettingsAsset {
    PadLibrarySettings padLibrarySettings;
    LanControllerSettings lanContollerSettings;
};

}  // namespace game
