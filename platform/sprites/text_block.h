#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sprites/anchor.h"
#include "platform/sprites/font.h"

namespace platform {

/// How a text is set. Lengths are GUI pixels.
struct Typesetting {
    std::shared_ptr<Font> font;  ///< None: `Font::Default()`.
    float size = 32;             ///< Of the em; capitals are about 0.73 of it.
    Anchor anchor = Anchor::Center;
    bool multiLine = true;
    float wrapWidth = 0;
    float lineSpacing = 1;
    float letterSpacing = 0;
    bool evenDigits = false;

    bool operator==(const Typesetting&) const = default;
};

/// The colours of a text.
struct TextPaint {
    Color top = Color::White();
    Color bottom = Color::White();
    Color outline;
    float outlineWidth = 0;  ///< In GUI pixels; 0 for none.

    bool operator==(const TextPaint&) const = default;
};

/// A text broken into lines, with a box for each character. Its anchor is at the origin, and y points up.
class TextBlock {
public:
    /// Sets the text again unless nothing has changed, and answers whether it did.
    bool Set(const std::string& text, const Typesetting& typesetting);

    /// As wide as the longest line and as high as all of them; a point when there is no text.
    const Rect& Box() const { return box_; }
    /// One for each code point: as wide as it moves the pen, and as high as its line.
    const std::vector<Rect>& CharacterBoxes() const { return boxes_; }
    int LineCount() const { return lineCount_; }

    /// Adds the letters' quads, and answers the texture that they need.
    std::shared_ptr<Texture> AddTo(MeshData& mesh, const TextPaint& paint) const;

private:
    Font& Face() const { return *(typesetting_.font ? typesetting_.font : Font::Default()); }
    bool IsEvenDigit(char32_t character) const {
        return typesetting_.evenDigits && character >= '0' && character <= '9';
    }
    void MeasureCharacters();
    /// The index after the last character of the line that starts at `start`.
    size_t EndOfLine(size_t start) const;
    void PlaceLines();
    void AddLetters(MeshData& mesh, Color top, Color bottom, float growth) const;

    std::string text_;
    Typesetting typesetting_;
    std::u32string characters_;
    std::vector<Rect> boxes_;
    Rect box_;
    int lineCount_ = 0;
};

}  // namespace platform
