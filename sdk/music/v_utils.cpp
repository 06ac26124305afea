/*
 * Supplies the radio's clock value and its XML reading; a parse fault ends here as a log line, so
 * callers test the optional instead of catching.
 */
#include "sdk/music/v_utils.h"

#include "platform/engine.h"

namespace sdk::music {

double VUtils::GetTimestamp() {
    const TimeSpan utcOffset = Calendar::Now() - Calendar::UtcNow();
    return (Calendar::UtcNow() - DateTime::UnixEpoch() - utcOffset).TotalSeconds();
}

std::optional<XmlElement> VUtils::Deserialize(std::string_view xml) {
    try {
        return XmlElement::Parse(xml);
    } catch (const Fault& fault) {
        Log::Info("EXC: {}", fault.what());
        return std::nullopt;
    }
}

}  // namespace sdk::music
