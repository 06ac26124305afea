/*
 * Splits, trims, re-cases and encodes UTF-8 text. The splitting functions share one loop, and
 * Replace is a Split followed by a Join. Case changes decode the text into whole characters, shift
 * those found in one table of capitals and encode them again, so malformed bytes come out as
 * U+FFFD. URL escaping works on single bytes instead and never decodes characters.
 */
#include "platform/core/text.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace platform {
namespace {

constexpr char32_t kReplacementCharacter = 0xfffd;

/// Capitals from `first` to `last`, `stride` apart, whose small letters lie `offset` further on.
struct CaseRange {
    char32_t first, last, stride, offset;

    // The stride picks every second character where capitals and small letters alternate: U+0100
    // holds, U+0101 does not.
    bool Holds(char32_t c) const { return c >= first && c <= last && (c - first) % stride == 0; }
};

// The gaps matter: U+00D7, the multiplication sign, lies between Ö and Ø and must not change case.
// A character in no range stays as it is.
constexpr CaseRange kCapitals[] = {
    {U'A', U'Z', 1, 32}, {U'À', U'Ö', 1, 32}, {U'Ø', U'Þ', 1, 32}, {U'Ā', U'Į', 2, 1},
    {U'Ĳ', U'Ķ', 2, 1},  {U'Ĺ', U'Ň', 2, 1},  {U'Ŋ', U'Ŷ', 2, 1},  {U'Ź', U'Ž', 2, 1},
    {U'Α', U'Ρ', 1, 32}, {U'Σ', U'Ω', 1, 32}, {U'Ѐ', U'Џ', 1, 80}, {U'А', U'Я', 1, 32},
};

bool IsCharacter(char32_t c) { return c <= 0x10ffff && (c < 0xd800 || c > 0xdfff); }

/// Takes one character off a text that is not empty.
char32_t TakeCharacter(std::string_view& text) {
    // A longer form than a character needs is refused: C0 80 would decode to 0, below the 0x80
    // that two bytes start at.
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<uint8_t>(text[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xc0 ? 0 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : lead < 0xf8 ? 4 : 0;
    // The mask drops the length bits of the lead byte: E2 82 AC starts as 2 and grows to 0x82,
    // then 0x20AC.
    char32_t c = length == 1 ? lead : lead & (0x7f >> length);
    bool valid = length > 0 && length <= text.size();
    for (size_t i = 1; valid && i < length; ++i) {
        valid = (text[i] & 0xc0) == 0x80;
        c = c << 6 | (text[i] & 0x3f);
    }
    valid = valid && c >= kSmallestOfLength[length] && IsCharacter(c);
    // A bad sequence gives up only its first byte, so a valid character right after it is still
    // found.
    text.remove_prefix(valid ? length : 1);
    return valid ? c : kReplacementCharacter;
}

template <class FindSeparator>
std::vector<std::string> SplitBy(std::string_view text, size_t separatorLength, EmptyParts empty, FindSeparator find) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at 0 for ever, so it is not looked for and the text
        // stays whole.
        const size_t end = separatorLength > 0 ? find(text) : text.npos;
        const std::string_view part = text.substr(0, end);
        if (!part.empty() || empty == EmptyParts::Keep) parts.emplace_back(part);
        if (end == text.npos) return parts;
        text.remove_prefix(end + separatorLength);
    }
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    return SplitBy(text, separator.size(), empty, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> SplitAtAny(std::string_view text, std::string_view separators, EmptyParts empty) {
    return SplitBy(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is left, npos is cut down to the size, as substr throws beyond
    // it.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    // When there is nothing to keep, npos + 1 wraps to 0 and gives an empty text.
    return std::string(text.substr(0, text.find_last_not_of(characters) + 1));
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` changes nothing, since Split then gives the whole text as one part.
    return Join(Split(text, from), to);
}

std::string ToUpper(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& c : characters) {
        // A character below the offset wraps to a huge number, which no range holds.
        const auto range = std::ranges::find_if(kCapitals, [&](const CaseRange& r) { return r.Holds(c - r.offset); });
        if (range != std::end(kCapitals)) c -= range->offset;
    }
    return EncodeUtf8(characters);
}

std::string ToLower(std::string_view text) {
    std::u32string characters = DecodeUtf8(text);
    for (char32_t& c : characters) {
        const auto range = std::ranges::find_if(kCapitals, [&](const CaseRange& r) { return r.Holds(c); });
        if (range != std::end(kCapitals)) c += range->offset;
    }
    return EncodeUtf8(characters);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return Contains(ToLower(text), ToLower(part));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
    constexpr char32_t kLeadBits[] = {0x00, 0xc0, 0xe0, 0xf0};
    std::string text;
    for (char32_t c : characters) {
        if (!IsCharacter(c)) c = kReplacementCharacter;
        // U+20AC needs two following bytes: the lead takes its top bits, 0xe0 | 2, and the rest go
        // out six at a time as 82 and AC.
        int following = c < 0x80 ? 0 : c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        text += static_cast<char>(kLeadBits[following] | c >> (6 * following));
        while (following-- > 0) text += static_cast<char>(0x80 | (c >> (6 * following) & 0x3f));
    }
    return text;
}

std::string EncodeUtf8(char32_t character) { return EncodeUtf8(std::u32string_view(&character, 1)); }

std::string UrlEscape(std::string_view text, UrlSpace space) {
    std::string escaped;
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Contains("-_.~", c)) {
            escaped += c;
        } else {
            escaped += c == ' ' && space == UrlSpace::Plus ? "+" : fmt::format("%{:02X}", static_cast<uint8_t>(c));
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text, UrlSpace space) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // from_chars must use both digits, so "%4g" stays as it is. Escapes are decoded once:
        // "%2B" gives a "+" that is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            plain += static_cast<char>(byte);
            i += 2;
        } else {
            plain += text[i] == '+' && space == UrlSpace::Plus ? ' ' : text[i];
        }
    }
    return plain;
}

}  // namespace platform
