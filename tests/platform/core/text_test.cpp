/*
 * Pins down the exact text that the conversion, formatting, splitting, encoding, digest, version
 * and pattern functions give for fixed inputs. Bad input is answered in two ways: the Try
 * functions return an empty result, while a bad number style or a malformed pattern throws a
 * Fault.
 */
#include "platform/core/text.h"

#include <gmock/gmock.h>

#include "platform/core/digest.h"
#include "platform/core/fault.h"
#include "platform/core/pattern.h"
#include "platform/core/version.h"

namespace platform {
namespace {

using testing::ElementsAre;

TEST(Text, NumbersAreWrittenInTheirShortestFormAndReadBack) {
    EXPECT_EQ(Join({ToText(0.1f), ToText(3.0), ToText(1e-7f), ToText(true), ToText(-5)}, " "), "0.1 3 1E-07 True -5");
    // The last literal is 2^24 + 1, which a float already rounds to 16777216.
    for (const float value : {0.1f, 1e-7f, 3.4028235e38f, -INFINITY, 16777217.0f}) {
        EXPECT_EQ(TryParseFloat(ToText(value)), value);
    }
    EXPECT_EQ(TryParseInt(" +12\n"), 12);
    for (const char* bad : {"", "1.5", "12a", "+-1", "2147483648", "1,000"}) EXPECT_FALSE(TryParseInt(bad)) << bad;
    // An empty result would differ from false, so this also proves that the text was read.
    EXPECT_EQ(TryParseBool(" FALSE"), false);
    EXPECT_FALSE(TryParseBool("1").has_value());
}

TEST(Text, NumberStyles) {
    // Halves round away from zero, so -999.5 becomes -1,000, and a value that rounds to zero loses
    // its minus sign.
    const std::tuple<double, const char*, const char*> cases[] = {
        {1234567.5, "N0", "1,234,568"},
        {-999.5, "N0", "-1,000"},
        {0.125, "F2", "0.13"},
        {-0.001, "F2", "0.00"},
        {7, "D2", "07"},
        {-7, "00", "-07"},
        {2.5, "0.##", "2.5"},
        {2, "0.##", "2"},
        {0.05, "0.00", "0.05"},
        {171, "X4", "00AB"},
        {1234, "#,0", "1,234"},
        {NAN, "F1", "NaN"},
    };
    for (const auto& [value, style, expected] : cases) EXPECT_EQ(FormatNumber(value, style), expected);
    EXPECT_THROW(FormatNumber(1, "Q"), Fault);
}

TEST(Text, RunTimePatternsSurviveBadPlaces) {
    // The {0} put in for {1} is not expanded again, and places without a matching argument stay as
    // written.
    EXPECT_EQ(FormatText("{1} of {0:F1} {{0}} {2} {x} {", 2.25f, "{0}"), "{0} of 2.3 {0} {2} {x} {");
}

TEST(Text, SplitsTrimsAndReplaces) {
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(SplitAtAny("a\r\nb", "\r\n", EmptyParts::Drop), ElementsAre("a", "b"));
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, Encodings) {
    // The signs ÷ and × lie 32 apart, like many letter pairs, but must not be taken for one.
    EXPECT_EQ(ToUpper("żółw ÷ ёж"), "ŻÓŁW ÷ ЁЖ");
    EXPECT_EQ(ToLower("ŻÓŁW × ЁЖ"), "żółw × ёж");
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("aé€🚗")), "aé€🚗");
    // Each byte of the overlong pair and of the cut-off sequence gives its own replacement
    // character.
    EXPECT_TRUE(DecodeUtf8("\xc0\x80z\xe2\x82") == U"\ufffd\ufffdz\ufffd\ufffd");
    EXPECT_EQ(UrlEscape("a b&é", UrlSpace::Plus), "a+b%26%C3%A9");
    EXPECT_EQ(UrlUnescape("a+b%26%c3%A9%zz%4"), "a b&é%zz%4");
}

TEST(Digest, KnownValuesAndStrictBase64) {
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    for (const auto& [plain, coded] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), coded);
        EXPECT_EQ(TryFromBase64(std::string(coded) + "\n"), ToBytes(plain));
    }
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm9*", "="}) EXPECT_FALSE(TryFromBase64(bad)) << bad;
}

TEST(Version, ComparesNumberByNumber) {
    EXPECT_LT(*Version::TryParse("1.9"), *Version::TryParse("1.10"));
    // A missing number counts as less than a zero.
    EXPECT_LT(*Version::TryParse("1.2"), *Version::TryParse("1.2.0"));
    EXPECT_EQ(Version::TryParse("1.02.3")->ToText(), "1.2.3");
    for (const char* bad : {"1", "1.2.3.4.5", "1.-2", "1.2b", ""}) EXPECT_FALSE(Version::TryParse(bad)) << bad;
}

TEST(Pattern, GivesGroupsAndRefusesHugeTexts) {
    const Pattern pattern(R"((\w+)_(\d+))");
    EXPECT_THAT(*pattern.Search("- ad_12 -"), ElementsAre("ad_12", "ad", "12"));
    EXPECT_FALSE(pattern.Matches("- ad_12"));
    EXPECT_EQ(pattern.Replace("a_1 b_2", "$2$1"), "1a 2b");
    // A match exists, but the text is over a million characters long, so the search refuses it.
    EXPECT_FALSE(pattern.Search(std::string(1 << 20, 'a') + "_1"));
    EXPECT_THROW(Pattern("("), Fault);
}

}  // namespace
}  // namespace platform
