#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/simple_values.h"

namespace platform {

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view data);

/// Base64 in the standard alphabet, with padding.
std::string ToBase64(ByteView bytes);
/// Skips white space. Any other stray character, or wrong padding, gives nothing.
std::optional<Bytes> TryFromBase64(std::string_view text);

}  // namespace platform
