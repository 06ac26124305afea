#pragma once

#include "game/sdk_agents/remote_param_name.h"
#include "platform/engine.h"

namespace game {

/// A key of the remote configuration, given as text or as a `RemoteParamName`.
struct RemoteKey {
    RemoteKey(RemoteParamName name) : text(EnumName(name)) {}
    RemoteKey(std::string key) : text(std::move(key)) {}
    RemoteKey(std::string_view key) : text(key) {}
    RemoteKey(const char* key) : text(key) {}

    std::string text;
};

/// Reads the remote configuration's values by type. A missing, empty or unreadable one gives the caller's default, as
/// does every read before the SDK is ready.
class QuorixUtil {
public:
    /// The text that a switch is compared against, in any case.
    static inline const std::string boolTrueValue = "true";

    static std::string GetRemoteParameter(const RemoteKey& key);
    static int GetRemoteParameterInt(const RemoteKey& key, int defaultValue);
    static float GetRemoteParameterFloat(const RemoteKey& key, float defaultValue);
    /// Only "true", in any case, is true.
    static bool GetRemoteParamBool(const RemoteKey& key, bool defaultValue = false);
    /// Whole numbers separated by ";", less those that cannot be read. No list at all when the value is empty.
    static std::optional<std::vector<int>> GetRemoteParamIntArray(const RemoteKey& key);
    /// A one-element list of a default-made record. Structured parameters are not read from the configuration.
    template <class T>
    static std::vector<T> GetRemoteStructures() {
        return std::vector<T>(1);
    }
};

class DisplayItemCount;

/// Shows one whole number of the remote configuration on a count label, from the end of the start-up on and again
/// whenever the configuration is refreshed.
class DisplayRemoteParamInt : public Component {
public:
    Ref<DisplayItemCount> countDisplay;
    RemoteParamName paramName = RemoteParamName::MODE_POPUP_INTERVAL;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
    void UpdateDisplay();
};

}  // namespace game
