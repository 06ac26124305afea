#pragma once

#include "platform/engine.h"

// The records that say which provider packages a build enables. Nothing reads them while the app runs.

namespace sdk {

/// The names of the SDK's build-time switches.
struct Defines {
    static constexpr const char* QUORIX = "QUORIX";                ///< The SDK is in the build.
    static constexpr const char* QX_USE_ON_GUI = "QX_USE_ON_GUI";  ///< So is its debug GUI.
    static constexpr const char* NO_CROSSPROMO = "NO_CROSSPROMO";
    static constexpr const char* NO_INTERACTIVE_ICONS = "NO_INTERACTIVE_ICONS";
};

/// The file names of the build settings.
struct Constants {
    static constexpr const char* assetExtension = ".asset";
    static constexpr const char* pluginsConfigName = "PluginsConfig";
    static constexpr const char* pluginsConfigNameWithExtension = "PluginsConfig.asset";
    static constexpr const char* scriptingDefinesName = "ScriptingDefines";
    static constexpr const char* scriptingDefinesNameWithExtension = "ScriptingDefines.asset";
    static constexpr const char* editorConfigName = "EditorConfig";
    static constexpr const char* editorConfigNameWithExtension = "EditorConfig.asset";
};

/// What a provider package can be built for.
enum class Platform { Unknown, iOS, tvOS, Android, Amazon, Windows, WebPlayer };

/// One provider package.
struct PluginDefinition : Asset {
    std::string path;
    std::string disableDefine;  ///< The build-time switch that removes it.
    std::string tag;
    int defaultInitValue = 1;
    int referenceCount = 0;
    bool isAndroidLibrary = true;
    int uniqueDefinitionId = 0;
    std::vector<Platform> supportedPlatforms, defaultPlatforms, requiredOnPlatforms;
};

/// A package in one platform's list.
struct PluginConfig {
    std::shared_ptr<PluginDefinition> pluginDefinition;
    bool isEnabled = false;
    std::string cachedName;
    std::string tag;  ///< The provider's tag.
    int defaultInitValue = 3;
    bool isRequired = false;
    int cachedPluginId = 0;
    bool stagedToRemove = false;
};

/// The enabled packages of every platform.
struct EnabledPlugins : Asset {
    std::vector<PluginConfig> iOSPlugins, tvOSPlugins, androidPlugins, amazonPlugins, windowsPlugins, webplayerPlugins;
    bool autoUpdateAppId = true;
    bool enableMultidex = false;
    bool disableBackup = false;
    int sdkTargetVersion = 27;  ///< The Android API level to build for.
};

}  // namespace sdk
