#include "platform/core/simple_values.h"

#include <charconv>

#include <fmt/format.h>

namespace platform {
namespace {

using Wide = unsigned __int128;

}  // namespace

std::string Guid::ToText() const {
    std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
    // The positions count in the finished text, so they must rise: each allows for the hyphens
    // already put in.
    for (const size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
    return text;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    std::string digits(text);
    std::erase(digits, '-');
    Guid guid;
    if (digits.size() != 2 * guid.bytes.size()) return std::nullopt;
    const char* pair = digits.data();
    for (uint8_t& byte : guid.bytes) {
        // A pair with one good digit, such as "1g", stops from_chars early without an error, so
        // the end is checked instead.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) return std::nullopt;
        pair += 2;
    }
    return guid;
}

std::string Decimal::ToText() const {
    // At least `scale + 1` digits leave one in front of the point: 5 with scale 2 becomes "005",
    // then "0.05".
    std::string text = fmt::format("{:0{}}", Wide{words[2]} << 64 | Wide{words[1]} << 32 | words[0], scale + 1);
    if (scale > 0) text.insert(text.size() - scale, 1, '.');
    return negative ? "-" + text : text;
}

double Decimal::ToDouble() const {
    const std::string text = ToText();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    Decimal result;
    result.negative = text.starts_with('-');
    if (result.negative || text.starts_with('+')) text.remove_prefix(1);
    if (text.empty() || text == ".") return std::nullopt;

    Wide whole = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        whole = whole * 10 + (c - '0');
        result.scale += afterPoint;
        // Checked after each digit, so `whole` is below 2^96 whenever it is multiplied and cannot
        // overflow 128 bits.
        if (whole >> 96 != 0 || result.scale > kMaxScale) return std::nullopt;
    }
    result.words = {static_cast<uint32_t>(whole), static_cast<uint32_t>(whole >> 32),
                    static_cast<uint32_t>(whole >> 64)};
    return result;
}

}  // namespace platform
