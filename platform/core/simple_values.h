#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

/// The same memory, seen as bytes or as text.
inline ByteView AsBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view AsText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

/// A 128-bit identifier. `Random::NewGuid` makes new ones.
struct Guid {
    std::array<uint8_t, 16> bytes{};  ///< In the order of the text form.

    /// 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
    std::string ToText() const;
    /// Reads the text form in either case, with or without its hyphens.
    static std::optional<Guid> TryParse(std::string_view text);

    auto operator<=>(const Guid&) const = default;
};

/// An exact decimal number of 128 bits: a 96-bit whole number divided by a power of ten. It is stored and shown, never
/// calculated with.
struct Decimal {
    static constexpr int kMaxScale = 28;

    std::array<uint32_t, 3> words{};  ///< The whole number, least significant word first.
    uint8_t scale = 0;                ///< Digits after the point, 0 to `kMaxScale`.
    bool negative = false;

    /// Keeps trailing zeros: "1.50".
    std::string ToText() const;
    double ToDouble() const;
    static std::optional<Decimal> TryParse(std::string_view text);

    /// Compares the written form, so 1.5 differs from 1.50.
    bool operator==(const Decimal&) const = default;
};

}  // namespace platform
