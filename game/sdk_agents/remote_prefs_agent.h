#pragma once

#include "platform/engine.h"
#include "platform/storage/stored_settings.h"

namespace game {

/// Where the game keeps its small saved state. It all goes straight to the stored settings: no remote store is in use.
class RemotePrefsAgent {
public:
    /// A remote preference store has loaded.
    static inline StaticEvent<> RemotePrefsLoadedHandler;

    static int GetInt(std::string_view key, int defaultValue = 0) { return StoredSettings::GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return StoredSettings::GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return StoredSettings::GetText(key, defaultValue);
    }

    static void SetInt(std::string_view key, int value) { StoredSettings::SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { StoredSettings::SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { StoredSettings::SetText(key, value); }

    /// Writes what has been set to disk now.
    static void Save() { StoredSettings::Flush(); }
    static void DeleteAll() { StoredSettings::RemoveAll(); }

    static bool IsRemotePrefsAvailable() { return false; }
    static void PrefsLoaded() { RemotePrefsLoadedHandler->Raise(); }
};

}  // namespace game
