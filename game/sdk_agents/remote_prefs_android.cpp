/*
 * Passes int, string and float preferences to the SDK's native data storage and keeps a copy of
 * that storage's state. A setter logs, stores and then synchronizes at once, so a run of writes
 * costs one synchronization per value. The getters read straight from the storage with the
 * caller's default and cache nothing. The state subscription made in the constructor refers to
 * this object, so the destructor has to drop it.
 */
#include "game/sdk_agents/remote_prefs_android.h"

namespace game {

RemotePrefsAndroid::RemotePrefsAndroid() : currentSaveState(sdk::NativeDataStorage::State()) {
    sdk::NativeDataStorage::StateChange->Subscribe(this, &RemotePrefsAndroid::HandleStateChange);
}

RemotePrefsAndroid::~RemotePrefsAndroid() { sdk::NativeDataStorage::StateChange->UnsubscribeAll(this); }

// The new state is stored before PrefsLoaded is called, so code reached from there already finds
// isAvailable() true.
void RemotePrefsAndroid::HandleStateChange(sdk::SystemState state) {
    currentSaveState = state;
    if (state == sdk::SystemState::Ready) RemotePrefsAgent::PrefsLoaded();
}

// A std::exception from the storage ends here as a log line, so a setter returns normally even
// when its synchronization failed.
void RemotePrefsAndroid::Synchronize() {
    try {
        sdk::NativeDataStorage::Synchronize();
    } catch (const std::exception&) {
        Log::Info("!!!!!!!!!!!!!!!!! SynchronizeError !!!!!!!!!!!!!!!!!!!!");
    }
}

void RemotePrefsAndroid::ResetAllValues() { sdk::NativeDataStorage::ResetValues(); }

void RemotePrefsAndroid::SetInt(std::string_view key, int value) {
    Log::Info("SetInt {} {}", key, value);
    sdk::NativeDataStorage::SetInt(std::string(key), value);
    Synchronize();
}

void RemotePrefsAndroid::SetString(std::string_view key, std::string_view value) {
    Log::Info("SetString {} {}", key, value);
    sdk::NativeDataStorage::SetString(std::string(key), std::string(value));
    Synchronize();
}

void RemotePrefsAndroid::SetFloat(std::string_view key, float value) {
    Log::Info("SetFloat {} {}", key, value);
    sdk::NativeDataStorage::SetFloat(std::string(key), value);
    Synchronize();
}

int RemotePrefsAndroid::GetInt(std::string_view key, int defaultValue) {
    const int value = sdk::NativeDataStorage::GetInt(std::string(key), defaultValue);
    Log::Info("GetInt {} {}", key, value);
    return value;
}

std::string RemotePrefsAndroid::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = sdk::NativeDataStorage::GetString(std::string(key), std::string(defaultValue));
    Log::Info("GetString {} {}", key, value);
    return value;
}

float RemotePrefsAndroid::GetFloat(std::string_view key, float defaultValue) {
    const float value = sdk::NativeDataStorage::GetFloat(std::string(key), defaultValue);
    Log::Info("GetFloat {} {}", key, value);
    return value;
}

}  // namespace game
