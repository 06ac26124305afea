#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// One of the SDK's build settings, from the resource Quorix/common/service_settings. An unknown name is a fault.
std::string ServiceSetting(std::string_view name);

/// The longest time that a remote number of seconds may give, a week: beyond it a value is taken for a typing error.
inline constexpr float kLongestRemoteSeconds = 7 * 24 * 3600;

/// The number that a remote parameter's text gives, when it is one from `least` to `most`. Otherwise absent, with a
/// warning that names the key; empty text, a missing key, is absent without one.
std::optional<float> ParseRemoteNumber(std::string_view key, std::string_view text, float least, float most);
std::optional<int> ParseRemoteNumber(std::string_view key, std::string_view text, int least, int most);

/// Overwrites `value` with a remote parameter that is not empty: as it reads, or with `fallback`, the value that
/// ships, when it is no number in the range (with the warning above).
void ReadRemoteNumber(std::string_view key, int& value, int fallback, int least = 0,
                      int most = std::numeric_limits<int>::max());
void ReadRemoteNumber(std::string_view key, float& value, float fallback, float least = 0,
                      float most = kLongestRemoteSeconds);

}  // namespace sdk
