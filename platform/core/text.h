#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8, and nothing here depends on the locale.

namespace platform {

// Values to text.

/// "True" or "False" for a flag, otherwise the digits.
template <std::integral T>
std::string ToText(T value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else {
        return std::to_string(value);
    }
}
/// The shortest text that reads back as the same number: "0.1", "3", "1E-07", "NaN", "-Infinity".
std::string ToText(float value);
std::string ToText(double value);
inline std::string ToText(std::string_view text) { return std::string(text); }

/// Writes a number in a style, rounding halves away from zero:
///  - "N0", "N2": that many decimals, thousands apart ("1,234.50"); "F2": the same without the commas;
///  - "D2": a whole number padded with zeros; "X2", "x2": the same in hexadecimal;
///  - a picture such as "00", "0.00", "#,0.##": 0 is a digit that is always shown, # one that is shown when it counts.
///
/// Any other style is a fault.
std::string FormatNumber(double value, std::string_view style);

/// Puts `values` in place of "{0}", "{1}" and so on, in a pattern that is only known at run time. "{0:F1}" gives a
/// number a style, and "{{" is a brace. A place with no value stays as it is.
std::string FormatTextList(std::string_view pattern, std::span<const std::string> values);
template <class... Values>
std::string FormatText(std::string_view pattern, const Values&... values) {
    return FormatTextList(pattern, std::vector<std::string>{ToText(values)...});
}

// Text to values. White space around the value and a leading "+" are allowed; anything else, or a value that does not
// fit, gives nothing.

std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<uint64_t> TryParseUnsignedLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

// Taking apart and putting together.

enum class EmptyParts { Keep, Drop };

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
/// Splits at each of the characters in `separators`.
std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators,
                                    EmptyParts empty = EmptyParts::Keep);

/// The items of a list of texts or numbers, with `separator` between them.
template <class List = std::initializer_list<std::string_view>>
std::string Join(const List& items, std::string_view separator) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text.append(before).append(ToText(item));
        before = separator;
    }
    return text;
}

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }
inline bool Contains(std::string_view text, char character) { return text.find(character) != text.npos; }
/// Empty, or nothing but white space.
inline bool IsBlank(std::string_view text) { return text.find_first_not_of(kWhiteSpace) == text.npos; }

// Case, for the Latin, Greek and Cyrillic alphabets.

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// Encodings.

/// Each byte that belongs to no valid character becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);
std::string EncodeUtf8(char32_t character);

/// How a space is written: "+" in forms and query values, "%20" anywhere in an address.
enum class UrlSpace { Percent, Plus };

/// Writes every byte but letters, digits and "-_.~" as "%XX".
std::string UrlEscape(std::string_view text, UrlSpace space = UrlSpace::Percent);
/// A "%" that starts no escape stays as it is.
std::string UrlUnescape(std::string_view text, UrlSpace space = UrlSpace::Plus);

}  // namespace platform
