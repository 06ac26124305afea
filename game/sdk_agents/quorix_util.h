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
    static std::string GetRemoteParameter(const RemoteKey& key);
    static int GetRemoteParameterInt(const RemoteKey& key, int defaultValue);
    static float GetRemoteParameterFloat(const RemoteKey& key, float defaultValue);
    /// Only "true", in any case, is true.
    static bool GetRemoteParamBool(const RemoteKey& key, bool defaultValue = false);
    /// Whole numbers separated by ";", less those that cannot be read. No list at all when the value is empty.
    static std::optional<std::vector<int>> GetRemoteParamIntArray(const RemoteKey& key);
};

}  // namespace game
