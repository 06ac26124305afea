#pragma once

#include "platform/engine.h"

namespace platform {
class Font;
}

namespace sdk::tarvik {

enum class TextCaseFormat { Raw, UpperCase, LowerCase, SentenceCase, TitleCase };

/// Casing, and checks that a font can show a text.
class TextUtility {
public:
    /// The font to fall back on: the engine's own, unless another was set.
    static std::shared_ptr<Font> DefaultFont();
    static void SetDefaultFont(std::shared_ptr<Font> font);

    static std::string ToCase(std::string_view item, TextCaseFormat format);
    /// Capitalises the first character of each part between delimiters, and drops the delimiters at the end.
    static std::string ToSentenceCase(std::string_view item, std::string_view delimiter);
    static std::string ToTitleCase(std::string_view item);

    /// Layout characters count as present in every font.
    static bool FontHasCharacter(const Font& font, char32_t c);
    /// `sourceFont` when it can show all of `text`; otherwise a warning and the default font.
    static std::shared_ptr<Font> ValidateText(const std::shared_ptr<Font>& sourceFont, std::string_view text);

    static std::string GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                              TextCaseFormat caseFormat);
    /// Removes the leading empty lines.
    static std::string FormatArabicText(std::string_view text);
};

}  // namespace sdk::tarvik
