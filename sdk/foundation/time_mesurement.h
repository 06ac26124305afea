#pragma once

#include <string_view>

namespace sdk {

/// Time stamps for the SDK's log.
class TimeMesurement {
public:
    /// Logs the real time since start-up, and the time since the last call.
    static void Log(std::string_view momentInfo);
};

}  // namespace sdk
