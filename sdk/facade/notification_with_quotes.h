#pragma once

// Reminders on chosen weekdays, each with a different text. This platform keeps no such reminders, so only the days
// are worked out.

#include <optional>

#include "platform/engine.h"

namespace sdk {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class NotificationWithQuotes : public Component {
public:
    /// Made on first use, below the facade's object when there is one.
    static Ref<NotificationWithQuotes> Instance();

    /// `days` as `SetDays` reads it; the time of day in hours and minutes.
    static void SetLocalNotifWithDifferentText(const std::string& days, int hours, int minutes);
    void ClearNotifications() {}

    /// "mon-fri", "sat-sun", "mon-sun", or names such as "mon;wed" in the order given; unknown names are dropped.
    static std::vector<DayOfWeek> SetDays(const std::string& daysString);
    /// "mon" to "sun".
    static std::optional<DayOfWeek> TryStringToDayOfWeek(std::string_view day);

private:
    void ScheduleOnDays(const std::vector<DayOfWeek>& /*days*/, int /*hours*/, int /*minutes*/) {}
};

}  // namespace sdk
