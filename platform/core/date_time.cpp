/*
 * Turns tick counts into calendar parts, Unix times and text, and back. The readers run a
 * `Scanner` over the text to fill a `Parts`, which may hold nonsense such as month 99 until
 * `Moment` or `TimeOfDay` checks it. Text that does not parse gives nothing, while arithmetic and
 * construction that leave the range end in `Fail`. Formatting and pattern parsing share `TakeRun`
 * and `Parts::Named`, so a pattern letter means the same in both directions.
 */
#include "platform/core/date_time.h"

#include <chrono>
#include <cmath>

#include "platform/core/fault.h"

namespace platform {
namespace {

constexpr int kUnixEpochDay = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;
// A tick is 100 ns, so seven decimal digits of a second count ticks exactly.
constexpr size_t kFractionDigits = 7;

// The defaults matter: whatever a text or pattern leaves out stays at midnight on 1 January of
// year 1.
struct Parts {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int fraction = 0;  ///< In ticks.

    /// The part that a pattern letter stands for, or null.
    int* Named(char letter) {
        switch (letter) {
            case 'y': return &year;
            case 'M': return &month;
            case 'd': return &day;
            case 'H': return &hour;
            case 'm': return &minute;
            case 's': return &second;
            default: return nullptr;
        }
    }

    // Leaves `fraction` unchecked, because `Scanner::Fraction` cannot produce more than 9,999,999,
    // which is less than a second. A 60th second is refused.
    std::optional<TimeSpan> TimeOfDay() const {
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
        return TimeSpan{((hour * 60 + minute) * 60 + second) * TimeSpan::kTicksPerSecond + fraction};
    }

    // The plain range checks come first because the chrono types hold only small numbers, and a
    // larger one could turn into a valid date. `date.ok()` then refuses what depends on the month
    // and year, such as 30 February.
    std::optional<DateTime> Moment() const {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
        const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
        const std::optional<TimeSpan> time = TimeOfDay();
        if (!date.ok() || !time) return std::nullopt;
        const int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + kUnixEpochDay;
        return DateTime{days * TimeSpan::kTicksPerDay + time->ticks};
    }
};

/// Takes pieces off the front of a text. Each step tells whether its piece was there.
struct Scanner {
    std::string_view rest;

    bool Take(char wanted) {
        if (!rest.starts_with(wanted)) return false;
        rest.remove_prefix(1);
        return true;
    }

    // Reads at most `maxDigits` and leaves further digits in `rest`: with limits 1 and 2, "123"
    // gives 12 and leaves "3". With too few digits it takes nothing and keeps `value`, which
    // `Date` relies on to try its second form.
    bool Number(int& value, size_t minDigits, size_t maxDigits) {
        size_t length = 0;
        int number = 0;
        for (; length < std::min(maxDigits, rest.size()) && rest[length] >= '0' && rest[length] <= '9'; ++length) {
            number = number * 10 + (rest[length] - '0');
        }
        if (length < minDigits) return false;
        value = number;
        rest.remove_prefix(length);
        return true;
    }

    // Scales by the digits that were read: "25" gives 25, then five more zeros make 2,500,000
    // ticks, a quarter of a second. An eighth digit stays in `rest`.
    bool Fraction(int& ticks) {
        const size_t before = rest.size();
        if (!Number(ticks, 1, kFractionDigits)) return false;
        for (size_t digits = before - rest.size(); digits < kFractionDigits; ++digits) ticks *= 10;
        return true;
    }

    // Seconds and fraction are optional, but a colon or point once taken must be followed by
    // digits, so "12:30:" fails.
    bool Clock(Parts& parts) {
        if (!Number(parts.hour, 1, 2) || !Take(':') || !Number(parts.minute, 1, 2)) return false;
        if (!Take(':')) return true;
        return Number(parts.second, 1, 2) && (!Take('.') || Fraction(parts.fraction));
    }

    // Four leading digits decide for the year-first form. "03/05/2024" has only two there, so
    // nothing is consumed and it is read as month, day, year.
    bool Date(Parts& parts) {
        if (Number(parts.year, 4, 4)) {
            return (Take('-') || Take('/')) && Number(parts.month, 1, 2) && (Take('-') || Take('/')) &&
                   Number(parts.day, 1, 2);
        }
        return Number(parts.month, 1, 2) && Take('/') && Number(parts.day, 1, 2) && Take('/') &&
               Number(parts.year, 4, 4);
    }
};

std::chrono::year_month_day CalendarDate(DateTime moment) {
    return std::chrono::sys_days(std::chrono::days(TimeSpan{moment.ticks}.Days() - kUnixEpochDay));
}

/// Takes the run of equal characters that a pattern starts with.
std::string_view TakeRun(std::string_view& pattern) {
    // Reads `pattern[0]`, so the pattern must not be empty. "yyyy-MM" gives "yyyy" and leaves
    // "-MM".
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
    pattern.remove_prefix(run.size());
    return run;
}

TimeSpan Scaled(double amount, int64_t unit) {
    const double ticks = std::nearbyint(amount * static_cast<double>(unit));
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with lengths that would overflow the cast.
    if (!(std::abs(ticks) < 0x1p63)) Fail("{} is too long for a time span", amount);
    return {static_cast<int64_t>(ticks)};
}

// Guards only the multiplication; the additions that follow fault by themselves when the sum
// overflows or leaves the calendar.
DateTime FromUnixTime(int64_t amount, int64_t unit) {
    if (__builtin_mul_overflow(amount, unit, &amount)) Fail("the Unix time is outside the calendar");
    return DateTime::UnixEpoch() + TimeSpan{amount};
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return Scaled(milliseconds, kTicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Scaled(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Scaled(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return Scaled(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return Scaled(days, kTicksPerDay); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    if (__builtin_add_overflow(ticks, other.ticks, &other.ticks)) Fail("the time span is too long");
    return other;
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    if (__builtin_sub_overflow(ticks, other.ticks, &other.ticks)) Fail("the time span is too long");
    return other;
}

std::string TimeSpan::ToText() const {
    // The sign is written once, up front, and each part goes out without its own. Half a second
    // below zero has no nonzero part but the fraction, and still becomes "-00:00:00.5000000".
    std::string text = ticks < 0 ? "-" : "";
    if (Days() != 0) text += fmt::format("{}.", std::abs(Days()));
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const int64_t fraction = ticks % kTicksPerSecond) text += fmt::format(".{:07}", std::abs(fraction));
    return text;
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    Scanner scanner{text};
    const int sign = scanner.Take('-') ? -1 : 1;
    int days = 0;
    // A point before the first colon ends a day count; a later one starts the fraction. Eight
    // digits are enough for the longest span, which has 10,675,199 days.
    if (text.find('.') < text.find(':') && !(scanner.Number(days, 1, 8) && scanner.Take('.'))) return std::nullopt;
    Parts parts;
    if (!scanner.Clock(parts) || !scanner.rest.empty() || !parts.TimeOfDay()) return std::nullopt;
    int64_t ticks = 0;
    // The sign goes onto both terms before they are added, since the most negative tick count has
    // no positive counterpart to negate afterwards.
    if (__builtin_mul_overflow(sign * days, kTicksPerDay, &ticks) ||
        __builtin_add_overflow(ticks, sign * parts.TimeOfDay()->ticks, &ticks)) {
        return std::nullopt;
    }
    return TimeSpan{ticks};
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (const auto moment = Parts{year, month, day, hour, minute, second}.Moment()) return *moment;
    Fail("{}-{}-{} {}:{}:{} is not in the calendar", year, month, day, hour, minute, second);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) { return FromUnixTime(seconds, TimeSpan::kTicksPerSecond); }

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return FromUnixTime(milliseconds, TimeSpan::kTicksPerMillisecond);
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(*this).day())); }
// The subtraction also holds the time of day, which `Days` cuts off. Any time on 1 February is 31
// whole days after the start of the year, so it gives 32.
int DateTime::DayOfYear() const { return (*this - FromParts(Year(), 1, 1)).Days() + 1; }

DateTime DateTime::operator+(TimeSpan span) const {
    const DateTime sum{(TimeSpan{ticks} + span).ticks};
    if (!sum.IsValid()) Fail("the date is outside the years 1 to 9999");
    return sum;
}

std::string DateTime::Format(std::string_view pattern) const {
    Parts parts{Year(), Month(), Day(), Hour(), Minute(), Second()};
    std::string text;
    while (!pattern.empty()) {
        const std::string_view run = TakeRun(pattern);
        if (const int* part = parts.Named(run[0])) {
            // The width pads but never shortens, so only "yy" needs the remainder: 2024 becomes
            // "24" for "yy" and "2024" for "y".
            text += fmt::format("{:0{}}", run == "yy" ? *part % 100 : *part, run.size());
        } else if (run[0] == 'f') {
            // Cuts digits off rather than rounding, so a fraction cannot carry into the seconds
            // already written.
            text += fmt::format("{:07}", ticks % TimeSpan::kTicksPerSecond).substr(0, run.size());
        } else {
            text += run;
        }
    }
    return text;
}

std::string DateTime::ToText() const {
    return Format(ticks % TimeSpan::kTicksPerSecond == 0 ? "yyyy-MM-ddTHH:mm:ss" : "yyyy-MM-ddTHH:mm:ss.fffffff");
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, std::string_view pattern) {
    Scanner scanner{text};
    Parts parts;
    while (!pattern.empty()) {
        const std::string_view run = TakeRun(pattern);
        if (int* part = parts.Named(run[0])) {
            // The run's length is the least number of digits, so "d" reads both "5" and "15",
            // while "dd" needs two and "yyyy" exactly four.
            if (!scanner.Number(*part, run.size(), run.size() > 2 ? 4 : 2)) return std::nullopt;
            if (run == "yy") *part += 2000;
        } else if (run[0] == 'f') {
            if (!scanner.Fraction(parts.fraction)) return std::nullopt;
        } else {
            if (!scanner.rest.starts_with(run)) return std::nullopt;
            scanner.rest.remove_prefix(run.size());
        }
    }
    return scanner.rest.empty() ? parts.Moment() : std::nullopt;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    Scanner scanner{text};
    Parts parts, offset;
    if (!scanner.Date(parts)) return std::nullopt;
    // The time of day is optional, but a "T" or space promises one, so a trailing space is
    // refused.
    if ((scanner.Take('T') || scanner.Take(' ')) && !scanner.Clock(parts)) return std::nullopt;
    const int offsetSign = scanner.Take('Z') ? 0 : scanner.Take('+') ? 1 : scanner.Take('-') ? -1 : 0;
    if (offsetSign != 0 && !scanner.Clock(offset)) return std::nullopt;
    std::optional<DateTime> moment = parts.Moment();
    if (!moment || !offset.TimeOfDay() || !scanner.rest.empty()) return std::nullopt;
    // Works on raw ticks because `operator-` would fault where this must give nothing.
    // "2024-03-01T01:00+02:00" becomes 23:00 on 29 February; with "Z" or no offset the sign is 0
    // and nothing changes.
    moment->ticks -= offsetSign * offset.TimeOfDay()->ticks;
    return moment->IsValid() ? moment : std::nullopt;
}

}  // namespace platform
