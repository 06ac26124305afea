#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A length of time, which may be negative.
struct TimeSpan {
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t ticks = 0;  ///< In units of 100 ns.

    // A length that is no number, or does not fit, is a fault.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    // The whole length in one unit.
    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

    // The parts as a clock shows them, each with the sign of the whole.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    /// "[-][days.]hh:mm:ss[.fffffff]", which `TryParse` reads.
    std::string ToText() const;
    static std::optional<TimeSpan> TryParse(std::string_view text);

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;
};

/// A moment of the years 1 to 9999 in the Gregorian calendar, with no time zone. The engine's clock tells the present
/// one. Arithmetic that leaves those years is a fault.
struct DateTime {
    static constexpr int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;
    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

    int64_t ticks = 0;  ///< In units of 100 ns since the start of year 1.

    static constexpr DateTime Min() { return {0}; }
    static constexpr DateTime Max() { return {kMaxTicks}; }
    static constexpr DateTime UnixEpoch() { return {kUnixEpochTicks}; }
    /// A date or a time of day that does not exist is a fault.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    /// Whether `ticks` is in range; ask it of ticks that were read from outside.
    bool IsValid() const { return ticks >= 0 && ticks <= kMaxTicks; }
    int64_t UnixSeconds() const { return UnixTime(TimeSpan::kTicksPerSecond); }
    int64_t UnixMilliseconds() const { return UnixTime(TimeSpan::kTicksPerMillisecond); }

    int Year() const;
    int Month() const;  ///< 1 to 12.
    int Day() const;    ///< 1 to 31.
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    int DayOfWeek() const { return (TimeSpan{ticks}.Days() + 1) % 7; }  ///< 0 is Sunday.
    int DayOfYear() const;                                              ///< 1 to 366.
    /// The midnight that began this day.
    DateTime Date() const { return {ticks - TimeOfDay().ticks}; }
    TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// Writes by a pattern such as "yyyy/MM/dd HH:mm". A run of y, M, d, H, m or s is that part, padded to the run's
    /// length; a run of f is that many digits of the second's fraction; everything else stands for itself.
    std::string Format(std::string_view pattern) const;
    /// "yyyy-MM-ddTHH:mm:ss", with the fraction when there is one.
    std::string ToText() const;
    /// Reads what `Format` writes for the same pattern.
    static std::optional<DateTime> TryParse(std::string_view text, std::string_view pattern);
    /// Reads "yyyy-MM-dd" or "MM/dd/yyyy", then optionally a time of day and "Z" or an offset, which is taken off.
    static std::optional<DateTime> TryParse(std::string_view text);

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan{ticks} - TimeSpan{other.ticks}; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t UnixTime(int64_t unit) const { return ticks / unit - kUnixEpochTicks / unit; }
};

}  // namespace platform
