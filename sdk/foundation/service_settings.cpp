#include "sdk/foundation/service_settings.h"

#include "platform/core/json.h"
#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace sdk {

std::string ServiceSetting(std::string_view name) {
    const auto settings = Resources::LoadJson("Quorix/common/service_settings");
    if (!settings || !settings->Contains(name)) Fail("the SDK has no service setting '{}'", name);
    return (*settings)[name].AsText();
}

namespace {

template <typename Number>
std::optional<Number> ParseInRange(std::string_view key, std::string_view text, Number least, Number most,
                                   std::optional<Number> (*parse)(std::string_view)) {
    if (text.empty()) return std::nullopt;
    const std::optional<Number> number = parse(text);
    // Written so that a value that is not a number at all (NaN) fails it too.
    if (number && *number >= least && *number <= most) return number;
    Log::Warning("The remote parameter {} is \"{}\", which is no number from {} to {}: the value that ships stands",
                 key, text, least, most);
    return std::nullopt;
}

}  // namespace

std::optional<float> ParseRemoteNumber(std::string_view key, std::string_view text, float least, float most) {
    return ParseInRange<float>(key, text, least, most, &TryParseFloat);
}

std::optional<int> ParseRemoteNumber(std::string_view key, std::string_view text, int least, int most) {
    return ParseInRange<int>(key, text, least, most, &TryParseInt);
}

void ReadRemoteNumber(std::string_view key, int& value, int fallback, int least, int most) {
    const std::string text = Quorix::GetRemoteParameter(key);
    if (!text.empty()) value = ParseRemoteNumber(key, text, least, most).value_or(fallback);
}

void ReadRemoteNumber(std::string_view key, float& value, float fallback, float least, float most) {
    const std::string text = Quorix::GetRemoteParameter(key);
    if (!text.empty()) value = ParseRemoteNumber(key, text, least, most).value_or(fallback);
}

}  // namespace sdk
