/*
 * Writes numbers in a style, reads them back and fills the places in patterns. A style is first
 * turned into a NumberLayout, which LayOut then carries out; hexadecimal uses only its digit
 * count. Pattern values arrive already written out, so FillPlace reads one back as a number before
 * styling it. Parsing gives nothing on failure, whereas FormatNumber raises a fault for an unknown
 * style.
 */
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/fault.h"
#include "platform/core/text.h"

namespace platform {
namespace {

constexpr int kMaxStyleDigits = 99;

template <class Number>
std::string ShortestText(Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return Replace(fmt::format("{}", value), "e", "E");
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    // from_chars takes no leading "+", so one is skipped. "+-5" keeps its plus and so fails, where
    // skipping it would read -5.
    const char* first = trimmed.data() + (trimmed.starts_with('+') && !trimmed.starts_with("+-"));
    const char* last = trimmed.data() + trimmed.size();
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? std::optional(value) : std::nullopt;
}

// The digits to show: `minDecimals` are always there, and further ones up to `maxDecimals` only if
// they are not trailing zeros.
struct NumberLayout {
    int minWholeDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// An empty style would count as a picture without digits, so both callers rule it out first.
std::optional<NumberLayout> LayoutOf(std::string_view style) {
    if (style.find_first_not_of("0#,.") == style.npos) {
        const std::string_view whole = style.substr(0, style.find('.'));
        const std::string_view decimals = style.substr(std::min(whole.size() + 1, style.size()));
        const auto zeros = [](std::string_view part) { return static_cast<int>(std::ranges::count(part, '0')); };
        return NumberLayout{zeros(whole), zeros(decimals), Count(decimals), Contains(whole, ',')};
    }
    // A letter alone gets two decimals for N and F and one digit otherwise; a rest that is no
    // number becomes -1, which is refused below.
    const int digits = style.size() > 1             ? TryParseInt(style.substr(1)).value_or(-1)
                       : Contains("NnFf", style[0]) ? 2
                                                    : 1;
    if (digits < 0 || digits > kMaxStyleDigits) return std::nullopt;
    if (Contains("NnFf", style[0])) return NumberLayout{1, digits, digits, Contains("Nn", style[0])};
    if (Contains("DdXx", style[0])) return NumberLayout{std::max(digits, 1)};
    return std::nullopt;
}

std::string LayOut(double value, const NumberLayout& layout) {
    // Working on a whole number lets std::round take halves away from zero: 1234.5 with two
    // decimals becomes 123450, split below into "1234" and "50".
    const double scaled = std::round(std::abs(value) * std::pow(10.0, layout.maxDecimals));
    // NaN, infinity and numbers too large to scale fall back to the shortest text.
    if (!std::isfinite(scaled)) return ToText(value);
    const std::string digits = fmt::format("{:0{}.0f}", scaled, layout.maxDecimals + 1);
    const size_t point = digits.size() - layout.maxDecimals;

    std::string whole = TrimStart(digits.substr(0, point), "0");
    if (Count(whole) < layout.minWholeDigits) whole.insert(0, layout.minWholeDigits - whole.size(), '0');
    // Goes from right to left, so a comma does not shift the positions still to come: 1234567 gets
    // one at 4, then at 1.
    for (int position = Count(whole) - 3; layout.grouped && position > 0; position -= 3) whole.insert(position, ",");

    std::string decimals = digits.substr(point);
    while (Count(decimals) > layout.minDecimals && decimals.back() == '0') decimals.pop_back();
    // With two decimals, -0.001 rounds to zero and so loses its sign.
    return (value < 0 && scaled > 0 ? "-" : "") + whole + (decimals.empty() ? "" : ".") + decimals;
}

/// What stands for a place such as "0" or "1:F2", when there is a value for it.
std::optional<std::string> FillPlace(std::string_view place, std::span<const std::string> values) {
    const size_t colon = place.find(':');
    const int index = TryParseInt(place.substr(0, colon)).value_or(-1);
    if (index < 0 || index >= Count(values)) return std::nullopt;
    const std::string_view style = colon == place.npos ? "" : place.substr(colon + 1);
    const std::optional<double> number = style.empty() ? std::nullopt : TryParseDouble(values[index]);
    // The style is checked here because FormatNumber would fail on an unknown one; the value is
    // then shown unstyled, as is one that is not a number.
    return number && LayoutOf(style) ? FormatNumber(*number, style) : values[index];
}

}  // namespace

std::string ToText(float value) { return ShortestText(value); }
std::string ToText(double value) { return ShortestText(value); }

std::string FormatNumber(double value, std::string_view style) {
    const std::optional<NumberLayout> layout = style.empty() ? std::nullopt : LayoutOf(style);
    if (!layout) Fail("'{}' is not a number style", style);
    if (!Contains("Xx", style[0])) return LayOut(value, *layout);
    const std::string digits = fmt::format("{:0{}x}", std::llround(value), layout->minWholeDigits);
    return style[0] == 'X' ? ToUpper(digits) : digits;
}

std::string FormatTextList(std::string_view pattern, std::span<const std::string> values) {
    std::string text;
    while (!pattern.empty()) {
        const bool doubledBrace = pattern.starts_with("{{") || pattern.starts_with("}}");
        const size_t close = pattern[0] == '{' && !doubledBrace ? pattern.find('}') : pattern.npos;
        const auto filled = close == pattern.npos ? std::nullopt : FillPlace(pattern.substr(1, close - 1), values);
        // A brace that is not filled is copied alone, so the text after it is still searched for
        // places. Text that was filled in is not searched, so braces in a value stay.
        text += filled ? *filled : pattern.substr(0, 1);
        pattern.remove_prefix(filled ? close + 1 : doubledBrace ? 2 : 1);
    }
    return text;
}

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<int64_t> TryParseLong(std::string_view text) { return TryParse<int64_t>(text); }
std::optional<uint64_t> TryParseUnsignedLong(std::string_view text) { return TryParse<uint64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

}  // namespace platform
