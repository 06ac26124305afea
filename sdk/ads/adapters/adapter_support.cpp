#include "sdk/ads/adapters/adapter_support.h"

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

void LogReport(std::string_view report, std::string_view tag) {
    if (KVLogger::DEBUG()) KVLogger::Info(fmt::format("{}{}", report, tag));
}

float RemoteSeconds(std::string_view key, float fallback) {
    return TryParseFloat(Trim(Quorix::GetRemoteParameter(key))).value_or(fallback);
}

bool HasIds(std::string_view adapter, const StringList& ids, size_t needed) {
    if (ids.size() >= needed) return true;
    Log::Warning("{} :: the provider table gives {} of its {} keys; it shows nothing", adapter, ids.size(), needed);
    return false;
}

}  // namespace sdk
