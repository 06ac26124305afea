/*
 * Works out which weekdays a text such as "mon-fri" or "mon;wed" means and hands them to a
 * scheduling step that does nothing here. The static entry point fetches the single component,
 * creating it on first use, and passes it the parsed days with the time.
 */
#include "sdk/facade/notification_with_quotes.h"

#include <array>

#include "platform/core/text.h"
#include "sdk/facade/quorix.h"

namespace sdk {
namespace {

RunLocal<Ref<NotificationWithQuotes>> instance;

constexpr std::array<std::pair<std::string_view, DayOfWeek>, 7> kDayNames{{{"mon", DayOfWeek::Monday},
                                                                           {"tue", DayOfWeek::Tuesday},
                                                                           {"wed", DayOfWeek::Wednesday},
                                                                           {"thu", DayOfWeek::Thursday},
                                                                           {"fri", DayOfWeek::Friday},
                                                                           {"sat", DayOfWeek::Saturday},
                                                                           {"sun", DayOfWeek::Sunday}}};

std::vector<DayOfWeek> DaysFrom(DayOfWeek first, DayOfWeek last) {
    std::vector<DayOfWeek> days;
    // Walks the enum's numbers, in which Sunday is 0 and Saturday 6. Monday to Friday gives 1 to
    // 5; a first day after the last gives an empty list.
    for (int day = static_cast<int>(first); day <= static_cast<int>(last); ++day)
        days.push_back(static_cast<DayOfWeek>(day));
    return days;
}

}  // namespace

Ref<NotificationWithQuotes> NotificationWithQuotes::Instance() {
    if (*instance) return *instance;
    const Ref<Quorix> facade = Quorix::Instance();
    Object& object = Object::Create("NotificationWithQuotes", facade ? Ref<Object>(&facade->Owner()) : nullptr);
    // Below the facade the object shares the facade's lifetime. Without one it has to survive
    // scene changes by itself.
    if (!facade) object.KeepAcrossScenes();
    return *instance = &object.Add<NotificationWithQuotes>();
}

void NotificationWithQuotes::SetLocalNotifWithDifferentText(const std::string& days, int hours, int minutes) {
    Instance()->ScheduleOnDays(SetDays(days), hours, minutes);
}

std::vector<DayOfWeek> NotificationWithQuotes::SetDays(const std::string& daysString) {
    if (daysString == "mon-fri") return DaysFrom(DayOfWeek::Monday, DayOfWeek::Friday);
    if (daysString == "sat-sun") return {DayOfWeek::Saturday, DayOfWeek::Sunday};
    if (daysString == "mon-sun") {
        // Sunday is added by hand because its number is 0: a range from Monday (1) to Sunday (0)
        // would be empty.
        std::vector<DayOfWeek> days = DaysFrom(DayOfWeek::Monday, DayOfWeek::Saturday);
        days.push_back(DayOfWeek::Sunday);
        return days;
    }
    std::vector<DayOfWeek> days;
    // Only the three ranges above are known. "mon;;xyz;wed" gives Monday and Wednesday, a repeated
    // name is kept twice, and "mon-wed" gives no day at all. Names must be in lower case.
    for (const std::string& name : Split(daysString, ';', EmptyParts::Drop)) {
        if (const auto day = TryStringToDayOfWeek(name)) days.push_back(*day);
    }
    return days;
}

std::optional<DayOfWeek> NotificationWithQuotes::TryStringToDayOfWeek(std::string_view day) {
    for (const auto& [name, value] : kDayNames) {
        if (name == day) return value;
    }
    return std::nullopt;
}

REGISTER_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);
REGISTER(NotificationWithQuotes, Component) {}

}  // namespace sdk
