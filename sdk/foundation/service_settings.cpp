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

void ReadRemoteNumber(std::string_view key, int& value, int fallback) {
    const std::string text = Quorix::GetRemoteParameter(key);
    if (!text.empty()) value = TryParseInt(text).value_or(fallback);
}

void ReadRemoteNumber(std::string_view key, float& value, float fallback) {
    const std::string text = Quorix::GetRemoteParameter(key);
    if (!text.empty()) value = TryParseFloat(text).value_or(fallback);
}

}  // namespace sdk
