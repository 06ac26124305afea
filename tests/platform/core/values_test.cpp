/*
 * Checks dates, time spans, decimals, identifiers and seeded random numbers at their limits and
 * through their text forms.
 */
#include <set>

#include <gmock/gmock.h>

#include "platform/core/date_time.h"
#include "platform/core/random.h"
#include "platform/core/simple_values.h"

namespace platform {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    const DateTime leapDay = DateTime::FromParts(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(leapDay.UnixSeconds(), 1'709'211'909);
    EXPECT_EQ(leapDay.DayOfWeek(), 4);
    // 13:05 plus 11 hours is 24:05, which carries over the end of February, and a single H writes
    // the hour without padding.
    EXPECT_EQ(leapDay.AddHours(11).Format("yyyy/MM/dd H:mm"), "2024/03/01 0:05");
    EXPECT_EQ(DateTime::Max().ToText(), "9999-12-31T23:59:59.9999999");
    // 15:05 at two hours ahead of UTC is 13:05 in UTC.
    EXPECT_EQ(DateTime::TryParse("2024-02-29T15:05:09+02:00"), leapDay);
    EXPECT_EQ(DateTime::TryParse("20240229 130509", "yyyyMMdd HHmmss"), leapDay);
    EXPECT_FALSE(DateTime::TryParse("2023-02-29"));
    EXPECT_THROW(DateTime::Min().AddDays(-1), Fault);
}

TEST(SimpleValues, TextFormsRoundTrip) {
    for (const char* text : {"-1.02:03:04.5000000", "00:00:01"}) EXPECT_EQ(TimeSpan::TryParse(text)->ToText(), text);
    for (const char* text : {"-0.050", "79228162514264337593543950335"})
        EXPECT_EQ(Decimal::TryParse(text)->ToText(), text);
    // This is 2^96, one above the largest value that fits.
    EXPECT_FALSE(Decimal::TryParse("79228162514264337593543950336"));
    const Guid guid = RandomStream(1).NewGuid();
    EXPECT_EQ(Guid::TryParse(guid.ToText()), guid);
}

TEST(RandomStream, IsTheSameEverywhereAndKeepsItsBounds) {
    RandomStream stream(0);
    // Pins the generator: another algorithm or way of seeding would change what a seed yields.
    EXPECT_EQ(stream.NextBits(), 0xe220a8397b1dcdafu);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(stream.Range(-1, 2));
        EXPECT_LE(stream.InsideUnitSphere().Length(), 1.0f);
    }
    // The upper bound 2 is never drawn, yet the empty range below still gives 3.
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(stream.Range(3, 3), 3);
}

}  // namespace
}  // namespace platform
