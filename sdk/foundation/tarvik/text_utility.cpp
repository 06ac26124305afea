/*
 * Changes the case of texts and checks whether a font can show them. ToCase picks the conversion,
 * and the sentence and title forms work on decoded characters so that letters of several bytes
 * stay whole. ValidateText asks FontHasCharacter about one character after another and falls back
 * on DefaultFont, which SetDefaultFont can replace for all callers.
 */
#include "sdk/foundation/tarvik/text_utility.h"

#include "platform/sprites/font.h"
#include "sdk/foundation/tarvik/filtered_logger.h"

namespace sdk::tarvik {
namespace {

constexpr std::u32string_view kAlwaysPresent = U"\t\n\r{}\x7F\u00A0\u2019";
/// Emoji and the like, which need two UTF-16 code units.
constexpr char32_t kFirstSupplementaryCharacter = 0x10000;

RunLocal<std::shared_ptr<Font>> defaultFont;

// Everything is lowered first, so "hELLO" gives "Hello". The check for empty text protects the
// access to the first character.
std::string Capitalise(std::string_view text) {
    const std::u32string characters = DecodeUtf8(ToLower(text));
    return characters.empty() ? "" : ToUpper(EncodeUtf8(characters[0])) + EncodeUtf8(characters.substr(1));
}

// A letter is whatever has two cases, so digits, punctuation and scripts without case do not
// count.
bool IsLetter(const std::string& character) { return ToUpper(character) != ToLower(character); }

}  // namespace

// Setting a null font brings the engine's own back.
std::shared_ptr<Font> TextUtility::DefaultFont() { return *defaultFont ? *defaultFont : Font::Default(); }
void TextUtility::SetDefaultFont(std::shared_ptr<Font> font) { *defaultFont = std::move(font); }

std::string TextUtility::ToCase(std::string_view item, TextCaseFormat format) {
    switch (format) {
        case TextCaseFormat::UpperCase: return ToUpper(item);
        case TextCaseFormat::LowerCase: return ToLower(item);
        case TextCaseFormat::SentenceCase: return ToSentenceCase(item, ".");
        case TextCaseFormat::TitleCase: return ToTitleCase(item);
        default: return std::string(item);
    }
}

std::string TextUtility::ToSentenceCase(std::string_view item, std::string_view delimiter) {
    std::vector<std::string> sentences = Split(Trim(item), delimiter);
    while (!sentences.empty() && sentences.back().empty()) sentences.pop_back();
    // With "." as delimiter, "one.TWO.." splits into "one", "TWO" and empty parts; the empty ones
    // at the end are gone by now, and the result is "One.Two".
    for (std::string& sentence : sentences) sentence = Capitalise(sentence);
    return Join(sentences, delimiter);
}

std::string TextUtility::ToTitleCase(std::string_view item) {
    std::string title;
    bool inWord = false;
    for (const char32_t c : DecodeUtf8(ToLower(item))) {
        const std::string character = EncodeUtf8(c);
        // This uses the state left by the previous character, so inWord must be updated
        // afterwards.
        title += inWord ? character : ToUpper(character);
        // These characters continue a word but cannot start one: "don't b2b 3d" becomes "Don't B2b
        // 3D".
        const bool continuesWord = c == U'\'' || c == U'\u2019' || c == U'\u00DF' || (c >= U'0' && c <= U'9');
        inWord = IsLetter(character) || (inWord && continuesWord);
    }
    return title;
}

bool TextUtility::FontHasCharacter(const Font& font, char32_t c) {
    return kAlwaysPresent.find(c) != kAlwaysPresent.npos || font.HasCharacter(c);
}

std::shared_ptr<Font> TextUtility::ValidateText(const std::shared_ptr<Font>& sourceFont, std::string_view text) {
    // Without a font there is nothing to ask, and asking would dereference nothing.
    if (!sourceFont) return DefaultFont();
    // Each of the two UTF-16 halves of an emoji or the like becomes a space, in the text that is checked and logged.
    std::u32string checked;
    for (const char32_t c : DecodeUtf8(text)) {
        if (c < kFirstSupplementaryCharacter) {
            checked += c;
        } else {
            checked += U"  ";
        }
    }
    for (const char32_t c : checked) {
        if (FontHasCharacter(*sourceFont, c)) continue;
        Log::WarningFormat("Unsupported character {0} ({1}) in text \"{2}\"", EncodeUtf8(c), static_cast<int>(c),
                           EncodeUtf8(checked));
        // The first missing character ends the check, so a call logs at most one warning. The
        // default font is returned without being checked against the text.
        return DefaultFont();
    }
    return sourceFont;
}

std::string TextUtility::GetNonWrappedVisualStringFromBdiString(std::string_view text, bool rightToLeft,
                                                                TextCaseFormat caseFormat) {
    // Only right-to-left text loses its leading line breaks: with Raw, "\nabc" becomes "abc" there
    // and is otherwise unchanged.
    return ToCase(rightToLeft ? FormatArabicText(text) : std::string(text), caseFormat);
}

std::string TextUtility::FormatArabicText(std::string_view text) { return TrimStart(text, "\n"); }

}  // namespace sdk::tarvik
