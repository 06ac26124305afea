/*
 * Registers the build-settings records and their platform enum, which makes the listed fields
 * known to code that works by member name.
 */
#include "sdk/foundation/build_settings.h"

namespace sdk {

REGISTER_ENUM(Platform, Unknown, iOS, tvOS, Android, Amazon, Windows, WebPlayer);

REGISTER(PluginDefinition) {
    // `name` is not declared in `PluginDefinition` itself but comes from its `Asset` base.
    FIELDS(name, path, disableDefine, tag, defaultInitValue, referenceCount, isAndroidLibrary, uniqueDefinitionId,
           supportedPlatforms, defaultPlatforms, requiredOnPlatforms);
}

REGISTER(PluginConfig) {
    FIELDS(pluginDefinition, isEnabled, cachedName, tag, defaultInitValue, isRequired, cachedPluginId, stagedToRemove);
}

REGISTER(EnabledPlugins) {
    FIELDS(iOSPlugins, tvOSPlugins, androidPlugins, amazonPlugins, windowsPlugins, webplayerPlugins, autoUpdateAppId,
           enableMultidex, disableBackup, sdkTargetVersion);
}

}  // namespace sdk
