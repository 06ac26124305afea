#pragma once

#include <string>
#include <string_view>

namespace game {

enum class TextDisplayMode { Default, Uppercase, Lowercase };

/// The ways in which labels, the HUD and the end screens write values.
struct TextUtils {
    /// Minutes, seconds and hundredths: "1:05.43". Hours are dropped.
    static std::string TimeFormater(float spanSeconds);
    /// The nearest whole number, thousands apart: "1,235".
    static std::string IntFormater(float value);
    /// "1ST", "2ND", "11TH".
    static std::string IntOrdinalFormatter(float value);
    static std::string CurrencyFormater(std::string_view text) { return std::string(text); }
    /// An amount of coins as rewards and prizes read: the nearest whole number, with no separators ("5400").
    static std::string CoinsText(float value);

    static std::string ApplyDisplayMode(std::string_view text, TextDisplayMode displayMode);
    /// Puts the separator before each capital but a leading one: "Sandbox Mode".
    static std::string SplitAtUpper(std::string_view source, char separator);
};

}  // namespace game
