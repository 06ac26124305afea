/*
 * Converts colours to and from hex text and hue, saturation and value.
 */
#include "platform/math/color.h"

#include <charconv>

namespace platform {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, so "12345g" is refused here.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
    return text.size() == 6 ? FromRgb(value) : FromRgb(value >> 8).WithAlpha((value & 255) / 255.0f);
}

Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        const float sector = Repeat(offset + hue * 6, 6);
        // At hue 0 red has sector 5 and keeps the full value, while green has sector 3 and loses
        // value * saturation.
        return value - value * saturation * Clamp01(Min(sector, 4 - sector));
    };
    return {channel(5), channel(3), channel(1)};
}

std::string Color::ToHex() const {
    const Color32 bytes = *this;
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", bytes.r, bytes.g, bytes.b, bytes.a);
}

Vector3 Color::ToHsv() const {
    const float value = Max(r, Max(g, b));
    const float range = value - Min(r, Min(g, b));
    // Greys and black have no hue, and going on would divide by zero.
    if (range <= 0 || value <= 0) return {0, 0, value};
    const float sector = value == r ? (g - b) / range : value == g ? 2 + (b - r) / range : 4 + (r - g) / range;
    // Magenta gives sector -1, which Repeat wraps to a hue of 5/6.
    return {Repeat(sector / 6, 1), range / value, value};
}

}  // namespace platform
