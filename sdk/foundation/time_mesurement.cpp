/*
 * Logs a time stamp split into hours, minutes and seconds, then the time since the previous call,
 * which it remembers.
 */
#include "sdk/foundation/time_mesurement.h"

#include "platform/core/text.h"
#include "sdk/foundation/kv_logger.h"

namespace sdk {

void TimeMesurement::Log(std::string_view momentInfo) {
    static RunLocal<std::optional<float>> lastTime;
    const float now = Time::RealNow();
    // 3725.5 seconds are 62 whole minutes, giving hour 1, minute 2 and 5.5 seconds.
    const int wholeMinutes = static_cast<int>(now / 60);
    const float seconds = now - static_cast<float>(wholeMinutes * 60);
    KVLogger::Info(
        fmt::format("TIME :: {}:{}:{} | {}", wholeMinutes / 60, wholeMinutes % 60, ToText(seconds), momentInfo));
    // The first call has no earlier time and reports a period of zero.
    KVLogger::Info(fmt::format("PERIOD TIME :: {} | {}", ToText(now - lastTime->value_or(now)), momentInfo));
    *lastTime = now;
}

}  // namespace sdk
