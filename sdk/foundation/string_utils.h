#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/simple_values.h"
#include "platform/engine.h"

namespace sdk {

/// The shape of the local and the remote configuration.
using StringTable = OrderedMap<std::string, std::string>;

/// Text helpers, and readers of string tables that never fail.
class StringUtils {
public:
    /// A carriage return is not one of them.
    static constexpr std::string_view whiteSpaces = " \n\t";

    static bool HasWhitespaces(std::string_view text);
    static std::string RemoveWhitespaces(std::string_view text);

    /// Puts the platform's separator in place of every "/".
    static std::string ReplaceDirectorySeparator(std::string_view path);
    static std::vector<std::string>& ReplaceDirectorySeparator(std::vector<std::string>& paths);

    /// Absent for an empty text.
    static std::optional<std::string> TrimString(std::string_view text, std::string_view trimCharsBeginning,
                                                 std::string_view trimCharsEnd);

    /// Garbles "http", "ftp" and "www", so that an exported log holds no live links.
    static std::string ChangeLinkPrefixes(std::string_view msg);

    /// The empty text for a missing key.
    static std::string GetString(const StringTable& table, std::string_view key) { return table.GetOr(key); }

    // These answer whether the key is there and its value parsed. When not, `value` becomes false, 0 or the default.

    static bool TryParseBool(const StringTable& table, std::string_view key, bool& value);
    static bool TryParseFloat(const StringTable& table, std::string_view key, float& value);
    template <class T>
    static bool TryParseEnum(const StringTable& table, std::string_view key, T& value) {
        value = T();
        const std::string* text = table.Find(key);
        return text && TryGetEnum(*text, value);
    }

    /// Reads a registered enumeration, whatever the case. A number that names no member is stored, but answers false.
    template <class T>
    static bool TryGetEnum(std::string_view text, T& value) {
        int64_t number = 0;
        const bool defined = TryGetEnumNumber(TypeOf<T>(), text, number);
        value = static_cast<T>(number);
        return defined;
    }

private:
    static bool TryGetEnumNumber(const Type& type, std::string_view text, int64_t& number);
};

/// Text as UTF-16: two bytes a code unit, the low one first, with no byte-order mark.
struct SomeUtils {
    static Bytes GetBytes(std::string_view text);
    /// An odd number of bytes is a fault.
    static std::string GetString(ByteView bytes);
};

}  // namespace sdk
