#pragma once

// Readers of the cross-promotion configuration's values. A value that must be there and is not throws, which ends
// the reading of the enclosing campaign or document.

#include <optional>
#include <string>

#include "platform/core/json.h"

namespace sdk {

/// The text form of any value; a number gives its digits. Null throws.
std::string ConfigText(const platform::Json& value);
/// A number, or a text that reads as one.
std::optional<double> ConfigNumber(const platform::Json& value);
double RequiredNumber(const platform::Json& value);
std::optional<int> ConfigWhole(const platform::Json& value);
const platform::Json::Array& RequiredArray(const platform::Json& value, std::string_view what);
const platform::Json& RequiredItem(const platform::Json::Array& items, size_t index);

}  // namespace sdk
