#pragma once

#include <string>
#include <string_view>

namespace sdk {

/// One of the SDK's build settings, from the resource Quorix/common/service_settings. An unknown name is a fault.
std::string ServiceSetting(std::string_view name);

/// Overwrites `value` with a remote parameter that is not empty: as it reads, or with `fallback` when it does not.
void ReadRemoteNumber(std::string_view key, int& value, int fallback);
void ReadRemoteNumber(std::string_view key, float& value, float fallback);

}  // namespace sdk
