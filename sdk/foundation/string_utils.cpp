#include "sdk/foundation/string_utils.h"

#include <algorithm>

#include "platform/core/text.h"
#include "sdk/foundation/kv_logger.h"
#include "sdk/foundation/qx_utils.h"

namespace sdk {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogateRange = 0x400;
constexpr char32_t kFirstPairedCharacter = 0x10000;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsSurrogate(char32_t unit, char32_t kind) { return unit >= kind && unit < kind + kSurrogateRange; }

/// A member name, a number, or names separated by commas whose values are combined, whatever the case.
bool TryParseNames(const Type& type, std::string_view text, int64_t& number) {
    if (type.TryParseEnum(text, number, /*ignoreCase=*/true)) return true;
    const std::vector<std::string> names = Split(text, ',');
    if (names.size() < 2) return false;
    number = 0;
    for (const std::string& name : names) {
        int64_t value = 0;
        if (TryParseLong(name) || !type.TryParseEnum(name, value, /*ignoreCase=*/true)) return false;
        number |= value;
    }
    return true;
}

template <class T>
bool Store(std::optional<T> parsed, T& value) {
    value = parsed.value_or(T());
    return parsed.has_value();
}

}  // namespace

bool StringUtils::HasWhitespaces(std::string_view text) { return text.find_first_of(whiteSpaces) != text.npos; }

std::string StringUtils::RemoveWhitespaces(std::string_view text) { return Join(SplitAtAny(text, whiteSpaces), ""); }

std::string StringUtils::ReplaceDirectorySeparator(std::string_view path) {
    return Replace(path, "/", QXUtils::DirSeparator());
}

std::vector<std::string>& StringUtils::ReplaceDirectorySeparator(std::vector<std::string>& paths) {
    for (std::string& path : paths) path = ReplaceDirectorySeparator(path);
    return paths;
}

std::optional<std::string> StringUtils::TrimString(std::string_view text, std::string_view trimCharsBeginning,
                                                   std::string_view trimCharsEnd) {
    if (text.empty()) return std::nullopt;
    // By characters, not bytes: a byte of a trimmed letter may begin or end another one.
    const std::u32string characters = DecodeUtf8(text);
    const std::u32string beginning = DecodeUtf8(trimCharsBeginning), end = DecodeUtf8(trimCharsEnd);
    const size_t first = std::min(characters.find_first_not_of(beginning), characters.size());
    const size_t last = characters.find_last_not_of(end);
    return EncodeUtf8(last == characters.npos || last < first ? U"" : characters.substr(first, last + 1 - first));
}

std::string StringUtils::ChangeLinkPrefixes(std::string_view msg) {
    return Replace(Replace(Replace(msg, "http", "htpt"), "ftp", "fpt"), "www", "wuwu");
}

bool StringUtils::TryParseBool(const StringTable& table, std::string_view key, bool& value) {
    return Store(platform::TryParseBool(GetString(table, key)), value);
}

bool StringUtils::TryParseFloat(const StringTable& table, std::string_view key, float& value) {
    return Store(platform::TryParseFloat(GetString(table, key)), value);
}

bool StringUtils::TryGetEnumNumber(const Type& type, std::string_view text, int64_t& number) {
    if (!TryParseNames(type, text, number)) {
        number = 0;
        KVLogger::Warning(fmt::format("QXStringUtils : TryGetEnum ERROR: '{}' is no {}", text, type.shortName));
        return false;
    }
    return std::ranges::count(type.enumerators, number, &Enumerator::value) > 0;
}

Bytes SomeUtils::GetBytes(std::string_view text) {
    Bytes bytes;
    const auto addUnit = [&](char32_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    };
    for (const char32_t character : DecodeUtf8(text)) {
        if (character < kFirstPairedCharacter) {
            addUnit(character);
        } else {
            addUnit(kHighSurrogates + (character - kFirstPairedCharacter) / kSurrogateRange);
            addUnit(kLowSurrogates + (character - kFirstPairedCharacter) % kSurrogateRange);
        }
    }
    return bytes;
}

std::string SomeUtils::GetString(ByteView bytes) {
    if (bytes.size() % 2 != 0) Fail("{} bytes are not a whole number of UTF-16 code units", bytes.size());
    const auto unitAt = [&](size_t i) -> char32_t { return i < bytes.size() ? bytes[i] | bytes[i + 1] << 8 : 0; };
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        char32_t character = unitAt(i);
        if (IsSurrogate(character, kHighSurrogates) && IsSurrogate(unitAt(i + 2), kLowSurrogates)) {
            i += 2;
            character =
                kFirstPairedCharacter + (character - kHighSurrogates) * kSurrogateRange + (unitAt(i) - kLowSurrogates);
        } else if (IsSurrogate(character, kHighSurrogates) || IsSurrogate(character, kLowSurrogates)) {
            character = kReplacementCharacter;
        }
        text += EncodeUtf8(character);
    }
    return text;
}

}  // namespace sdk
