/*
 * Registers the fields of the pad settings, from single profile rows up to the asset that
 * `InputManager` loads.
 */
#include "game/input/pads/input_manager_settings.h"

namespace game {

REGISTER_ENUM(ProfileState, Menu, Gameplay);
// `InputManager` skips a row that is not enabled, and one marked `editorOnly` when it runs outside
// the editor.
REGISTER(CustomPadProfile) { FIELDS(enabled, profileClassName, editorOnly); }
REGISTER(AlternativeProfileConfiguration) { FIELDS(profileState, profileName); }
REGISTER(AlternativeDeviceProfiles) { FIELDS(deviceName, deviceProfilesConfiguration); }
REGISTER(PadLibrarySettings) { FIELDS(customPadProfiles, alternativeDeviceProfiles); }
REGISTER(LanControllerServerSettings) { FIELDS(maxConnectedClients, stopBroadcastingWhenFull, serverId, maxClientId); }
REGISTER(LanControllerClientSettings) { FIELDS(stopListeningOnServerFound, connectAutomatically); }
REGISTER(LanControllerSettings) { FIELDS(serverSettings, clientSettings); }
REGISTER(InputManagerSettings, SettingsAsset) { FIELDS(padLibrarySettings, lanContollerSettings); }

}  // namespace game
