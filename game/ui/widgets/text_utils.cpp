/*
 * Turns numbers and identifiers into the strings that the interface shows, rounding a value before
 * it is split into digits or given a suffix.
 */
#include "game/ui/widgets/text_utils.h"

#include <cmath>

#include "platform/core/text.h"
#include "platform/engine.h"

namespace game {

std::string TextUtils::TimeFormater(float spanSeconds) {
    // Rounding to whole milliseconds first keeps float error out of the integer divisions: 65.43 s
    // becomes 65430, which gives 1, 05 and 43.
    const long long milliseconds = std::llround(static_cast<double>(spanSeconds) * 1000);
    return fmt::format("{}:{:02}.{:02}", milliseconds / 60'000 % 60, milliseconds / 1000 % 60,
                       milliseconds % 1000 / 10);
}

std::string TextUtils::IntFormater(float value) { return FormatNumber(RoundToInt(value), "N0"); }

std::string TextUtils::CoinsText(float value) { return CurrencyFormater(ToText(RoundToInt(value))); }

std::string TextUtils::IntOrdinalFormatter(float value) {
    static constexpr const char* kSuffixes[] = {"TH", "ST", "ND", "RD"};
    // By the number shown, and with 11TH, 12TH and 13TH: the last digit alone would print 11ST, or 3ND for 2.6.
    const int lastTwo = std::abs(RoundToInt(value) % 100);
    // 10 to 19 and last digits above 3 take TH; 22 takes ND, and 0 reaches TH through index 0.
    const bool isRegular = lastTwo / 10 == 1 || lastTwo % 10 > 3;
    return IntFormater(value) + kSuffixes[isRegular ? 0 : lastTwo % 10];
}

std::string TextUtils::ApplyDisplayMode(std::string_view text, TextDisplayMode displayMode) {
    if (displayMode == TextDisplayMode::Uppercase) return ToUpper(text);
    if (displayMode == TextDisplayMode::Lowercase) return ToLower(text);
    return std::string(text);
}

std::string TextUtils::SplitAtUpper(std::string_view source, char separator) {
    std::string text;
    for (const char32_t codePoint : DecodeUtf8(source)) {
        const std::string letter = EncodeUtf8(codePoint);
        // A letter counts as a capital when lower-casing changes it, so digits get no separator.
        if (!text.empty() && ToLower(letter) != letter) text += separator;
        text += letter;
    }
    return text;
}

REGISTER_ENUM(TextDisplayMode, Default, Uppercase, Lowercase);

}  // namespace game
