#pragma once

#include "sdk/facade/quorix_types.h"

namespace sdk {

/// A notification that the game has asked for. It goes to the device when the app leaves the foreground.
struct QXGameNotif {
    std::string message;
    DateTime fireDate;  ///< Local time.
    std::optional<AnyMap> parameters;
};

}  // namespace sdk
