#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/sprites/picture.h"

struct stbtt_fontinfo;

namespace platform {

/// A typeface: "Fonts/Regular", "Fonts/Bold" or the slanted "Fonts/Display". Lengths are ems, that is fractions of the
/// font size. A letter's distance field is made when it is first drawn, on a sheet that all fonts and icons share.
class Font : public Asset {
public:
    /// How far a letter's distance field reaches, which limits the width of an outline.
    static constexpr float kSpread = 1.0f / 6;

    /// A letter on the sheet.
    struct Glyph {
        Rect box;  ///< From the pen on the baseline, with `kSpread` to spare on each side. Empty for a blank.
        Rect uv;
    };

    /// The bytes of one of the game's own OpenType files.
    explicit Font(std::string file);
    ~Font() override;

    /// "Fonts/Regular".
    static const std::shared_ptr<Font>& Default();
    /// An icon of "Fonts/Icons" by its name; null when there is none.
    static std::shared_ptr<Picture> Icon(std::string_view name);

    bool HasCharacter(char32_t character) const;
    float Advance(char32_t character) const;
    /// What to add to the advance of `left` when `right` follows.
    float Kerning(char32_t left, char32_t right) const;
    /// From the top of a line to its baseline.
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }
    float TexelsPerEm() const { return texelsPerEm_; }

    /// Puts letters on the sheet, all on the same one, and answers it. A full sheet is left to those who use it.
    std::shared_ptr<Texture> Paint(std::u32string_view characters);
    /// One of the characters that were painted last.
    const Glyph& Painted(char32_t character) const { return glyphs_.at(character); }

private:
    bool TryPaint(char32_t character);

    std::string file_;
    std::unique_ptr<stbtt_fontinfo> face_;
    float emsPerUnit_ = 0;
    float ascent_ = 0;
    float lineHeight_ = 0;
    float texelsPerEm_ = 60;
    bool paintsWholeEm_ = false;      ///< An icon is shown with all of its square, not just its ink.
    std::shared_ptr<Texture> sheet_;  ///< The one that `glyphs_` are on.
    std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, float> kernings_;
};

}  // namespace platform
