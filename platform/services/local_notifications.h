#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A notification that the system shows later, also when the app is not running.
struct LocalNotification {
    int id = 0;  ///< Scheduling an id again replaces the earlier one.
    int64_t delayMs = 0;
    std::string title;
    std::string text;
    std::array<uint8_t, 4> color{255, 68, 68, 255};  ///< Red, green, blue, alpha.
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string channel = "default";
};

/// The plug-in that schedules local notifications.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual void Schedule(const LocalNotification& notification) = 0;
    /// Cancels all that are waiting.
    virtual void Clear() = 0;
    /// Those that are waiting, in the order they were scheduled.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
};

}  // namespace platform
