/*
 * Declares a preference store that forwards to the SDK's static storage interface; all it holds
 * itself is the last storage state it heard of. isAvailable() answers from that copy without
 * asking the SDK.
 */
#pragma once

#include "game/sdk_agents/remote_prefs_agent.h"
#include "sdk/social/native_data_storage.h"

namespace game {

/// The cloud-kept preference store over the SDK's native data storage: available while that storage is ready.
class RemotePrefsAndroid : public Referable, public IRemotePrefsNative {
public:
    RemotePrefsAndroid();
    ~RemotePrefsAndroid() override;

    bool isAvailable() const override { return currentSaveState == sdk::SystemState::Ready; }
    void Synchronize() override;
    void ResetAllValues() override;

    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetFloat(std::string_view key, float value) override;

    // The getters without a default forward to the ones below, passing 0 or an empty string.
    int GetInt(std::string_view key) override { return GetInt(key, 0); }
    std::string GetString(std::string_view key) override { return GetString(key, {}); }
    float GetFloat(std::string_view key) override { return GetFloat(key, 0); }
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;

    // Read from the SDK at construction, then kept current by HandleStateChange.
    sdk::SystemState currentSaveState;

private:
    void HandleStateChange(sdk::SystemState state);
};

}  // namespace game
