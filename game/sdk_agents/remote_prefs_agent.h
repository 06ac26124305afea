#pragma once

#include "platform/engine.h"
#include "platform/storage/stored_settings.h"

namespace game {

/// What a cloud-kept preference store offers the game. The slots stay in this order.
class IRemotePrefsNative {
public:
    virtual ~IRemotePrefsNative() = default;

    /// Whether the store has loaded and can be read.
    virtual bool isAvailable() const = 0;
    /// Sends what has been set and takes what has changed elsewhere.
    virtual void Synchronize() = 0;
    virtual void ResetAllValues() = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;

    virtual int GetInt(std::string_view key) = 0;
    virtual std::string GetString(std::string_view key) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
};

/// Where the game keeps its small saved state. It all goes straight to the stored settings: a cloud-kept store has a
/// slot here, but no such store is in use, so every call takes the local branch.
class RemotePrefsAgent {
public:
    /// A remote preference store has loaded.
    static inline StaticEvent<> RemotePrefsLoadedHandler;
    /// The cloud-kept store. Nothing sets it, and nothing here reads it.
    static inline IRemotePrefsNative* remotePrefsWrapper = nullptr;

    static int GetInt(std::string_view key, int defaultValue = 0) { return StoredSettings::GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return StoredSettings::GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return StoredSettings::GetText(key, defaultValue);
    }

    /// Nothing reaches the disk before `Save` or the next flush of the stored settings.
    static void SetInt(std::string_view key, int value) { StoredSettings::SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { StoredSettings::SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { StoredSettings::SetText(key, value); }

    /// Writes what has been set to disk now.
    static void Save() { StoredSettings::Flush(); }
    static void DeleteAll() { StoredSettings::RemoveAll(); }

    /// False: the game never reads a cloud-kept store, even when the SDK's is ready.
    static bool IsRemotePrefsAvailable() { return false; }
    /// Told by a remote store that it has loaded.
    static void PrefsLoaded() { HandlePrefsLoaded(); }

private:
    static void HandlePrefsLoaded() {
        if (RemotePrefsLoadedHandler->HasHandlers()) RemotePrefsLoadedHandler->Raise();
    }
};

}  // namespace game
