/*
 * Defines a colour in floats for arithmetic and one in bytes for storage, with implicit conversion
 * both ways. Float arithmetic works channel by channel, opacity included, and does not clamp, so
 * sums may pass 1 until a conversion to bytes cuts them off. Hex text goes out through the byte
 * form and therefore carries its rounding.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vector.h"

namespace platform {

/// Red, green, blue and opacity, each 0..1. Clear by default.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color Clear() { return {}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }
    static constexpr Color Cyan() { return {0, 1, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1}; }

    /// An opaque colour from 0xRRGGBB.
    static constexpr Color FromRgb(uint32_t rgb) {
        // The shift binds tighter than the mask, and bits above the lowest 24 are ignored:
        // 0xFF8000 gives 1, 128/255 and 0.
        return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f};
    }
    /// Reads "#rrggbb" or "#rrggbbaa"; the "#" may be left out.
    static std::optional<Color> FromHex(std::string_view text);
    /// Hue, saturation and value are 0..1.
    static Color FromHsv(float hue, float saturation, float value);

    /// "#rrggbbaa".
    std::string ToHex() const;
    /// Hue, saturation and value as x, y and z.
    Vector3 ToHsv() const;
    constexpr Vector4 ToVector() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // White plus white has an opacity of 2, as nothing is clamped here.
    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    // Tints one colour by another; white leaves the other unchanged.
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    /// Scales the opacity too.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    constexpr Color& operator+=(Color c) { return *this = *this + c; }
    constexpr Color& operator*=(Color c) { return *this = *this * c; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    // Opacity counts, so Clear and Black differ.
    constexpr bool operator==(const Color& c) const { return ToVector() == c.ToVector(); }
};

// A t outside 0..1 goes past the ends: from 0.2 to 0.4, a t of 2 gives 0.6.
constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
// Channels are mixed without weighing them by opacity: halfway from Red to Clear is (0.5, 0, 0,
// 0.5), so the red darkens as it fades.
constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

/// A colour in four bytes, as pictures and vertices hold it. Converts to and from Color.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    // Not explicit, so a Color can be given wherever bytes are wanted; what lies outside 0..1 is
    // lost on the way.
    constexpr Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t ToByte(float channel) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and a byte turned into a float
        // comes back the same. The test against 0 also sends NaN to 0, which could not be cast.
        return channel > 0 ? static_cast<uint8_t>(Min(channel, 1.0f) * 255 + 0.5f) : 0;
    }
};

}  // namespace platform
