#pragma once

#include "common/shared_util.h"

namespace sdk {

/// The toolkit's utilities; most of them are in `SharedUtil`.
struct UtilQXGUI : SharedUtil {
    /// Milliseconds since 1970.
    static int64_t TimeStamp() { return SinceUnixEpoch().ticks / TimeSpan::kTicksPerMillisecond; }
    static int64_t CreateUniqueId() { return TimeStamp() + RandomIdOffset(); }

    static bool IsScreenHD() { return IsScreenLargerThan(1000, 700); }
    /// 0 on any other system.
    static float GetiOSVersion() { return IosMajorVersion().value_or(0); }
};

}  // namespace sdk
