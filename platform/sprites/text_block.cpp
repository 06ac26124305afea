/*
 * Lays out a text and turns it into quads. Set measures the characters, then breaks them into
 * lines and aligns these, which leaves one box a character in `boxes_`, in pixels around the
 * anchor point. AddTo has the font paint the characters first, and AddLetters then reads the same
 * boxes to place a quad for each letter that has ink.
 */
#include "platform/sprites/text_block.h"

#include "platform/core/text.h"
#include "platform/reflect/register.h"
#include "platform/sprites/sharp_quad.h"

namespace platform {
namespace {

/// Room around the ink for a smooth edge, in ems: half a screen pixel of a font as small as ten.
constexpr float kEdgeRoom = 0.05f;

bool IsControl(char32_t character) { return character < ' '; }

}  // namespace

bool TextBlock::Set(const std::string& text, const Typesetting& typesetting) {
    if (text == text_ && typesetting == typesetting_) return false;
    text_ = text;
    typesetting_ = typesetting;
    characters_ = DecodeUtf8(text);
    for (char32_t& character : characters_) {
        if (character == '\t' || (character == '\n' && !typesetting.multiLine)) character = ' ';
    }
    MeasureCharacters();
    PlaceLines();
    return true;
}

void TextBlock::MeasureCharacters() {
    const Font& font = Face();
    boxes_.clear();
    for (size_t i = 0; i < characters_.size(); ++i) {
        const char32_t character = characters_[i];
        // After the last character this reads the string's terminating zero, which counts as a
        // control character and so takes no kerning.
        const char32_t next = characters_[i + 1];
        float advance = font.Advance(IsEvenDigit(character) ? '0' : character);
        if (!IsControl(next) && !IsEvenDigit(character) && !IsEvenDigit(next)) advance += font.Kerning(character, next);
        const float width = IsControl(character) ? 0 : advance * typesetting_.size + typesetting_.letterSpacing;
        boxes_.emplace_back(0, 0, width, font.LineHeight() * typesetting_.size);
    }
}

// Answers the index after the line's last character. With characters 10 wide and a limit of 35,
// "ab cd" breaks at 3, after the space, and "abcde" also at 3, inside the word. Spaces may hang
// over the limit, and a line takes at least one character, without which PlaceLines would not get
// on.
size_t TextBlock::EndOfLine(size_t start) const {
    const float limit = typesetting_.multiLine && typesetting_.wrapWidth > 0 ? typesetting_.wrapWidth : kInfinity;
    size_t afterSpace = start;
    float width = 0;
    for (size_t i = start; i < characters_.size(); ++i) {
        if (characters_[i] == '\n') return i + 1;
        width += boxes_[i].width;
        if (characters_[i] == ' ') {
            afterSpace = i + 1;
        } else if (width > limit && i > start) {
            return afterSpace > start ? afterSpace : i;
        }
    }
    return characters_.size();
}

void TextBlock::PlaceLines() {
    const Vector2 anchor = AnchorFraction(typesetting_.anchor);
    const float lineHeight = Face().LineHeight() * typesetting_.size;
    Vector2 size;
    lineCount_ = 0;
    for (size_t start = 0, end = 0; start < characters_.size(); start = end, ++lineCount_) {
        end = EndOfLine(start);
        // The spaces at which a line breaks would push it off centre.
        size_t inkEnd = end;
        while (end < characters_.size() && inkEnd > start && characters_[inkEnd - 1] <= ' ') --inkEnd;
        float width = 0;
        for (size_t i = start; i < inkEnd; ++i) width += boxes_[i].width;

        // At a line height of 40 and a spacing of 1.5, three lines are 40 * (1 + 1.5 * 2) = 160
        // high.
        size = {Max(size.x, width), lineHeight * (1 + typesetting_.lineSpacing * static_cast<float>(lineCount_))};
        float pen = -width * anchor.x;
        for (size_t i = start; i < end; pen += boxes_[i++].width) {
            boxes_[i].x = pen;
            // Counted from the top of the text at 0, since the full height is known only after the
            // last line. The loop below then moves the boxes up, by 80 for a height of 160 and an
            // anchor fraction of 0.5.
            boxes_[i].y = -size.y;
        }
    }
    for (Rect& box : boxes_) box.y += size.y * (1 - anchor.y);
    box_ = {-size * anchor, size};
}

std::shared_ptr<Texture> TextBlock::AddTo(MeshData& mesh, const TextPaint& paint) const {
    if (characters_.empty() || typesetting_.size <= 0) return nullptr;
    std::shared_ptr<Texture> sheet = Face().Paint(characters_);
    // All outlines go first, so that none covers the letter before it.
    if (paint.outlineWidth > 0) {
        const Color outline = paint.outline.WithAlpha(paint.outline.a * Max(paint.top.a, paint.bottom.a));
        // The field tells no distances beyond its spread, so growth ends at 1/6 - 0.05, about
        // 0.117 ems. At size 32 a width of 2 is 0.0625 and stays, while one of 10 is cut down.
        AddLetters(mesh, outline, outline, Min(paint.outlineWidth / typesetting_.size, Font::kSpread - kEdgeRoom));
    }
    AddLetters(mesh, paint.top, paint.bottom, 0);
    return sheet;
}

void TextBlock::AddLetters(MeshData& mesh, Color top, Color bottom, float growth) const {
    const Font& font = Face();
    const float size = typesetting_.size;
    // Cuts off the part of the glyph's margin that neither the growth nor the smooth edge needs.
    // At the greatest growth nothing is left to cut.
    const Vector2 trim = Vector2::One() * (Font::kSpread - growth - kEdgeRoom);
    for (size_t i = 0; i < characters_.size(); ++i) {
        const char32_t character = characters_[i];
        const Font::Glyph& glyph = font.Painted(character);
        if (glyph.box.width == 0 || IsControl(character)) continue;

        const Rect& box = boxes_[i];
        Vector2 pen(box.x, box.YMax() - font.Ascent() * size);
        // Centres a narrower digit in the width of a zero: 0.5 ems against 0.6 at size 32 moves it
        // right by 1.6.
        if (IsEvenDigit(character)) pen.x += (font.Advance('0') - font.Advance(character)) * size / 2;
        const Rect rect(pen + (glyph.box.Min() + trim) * size, (glyph.box.Size() - 2 * trim) * size);
        const Vector2 uvTrim = trim * glyph.uv.Size() / glyph.box.Size();
        // The gradient runs from the baseline to the top of the capitals, which lie centred in the line.
        const float capitalTop = box.YMax() - (pen.y - box.y);
        const auto colorAt = [&](float y) { return Lerp(bottom, top, InverseLerp(pen.y, capitalTop, y)); };
        SharpQuad{.rect = rect,
                  .uv = {glyph.uv.Min() + uvTrim, glyph.uv.Size() - 2 * uvTrim},
                  .top = colorAt(rect.YMax()),
                  .bottom = colorAt(rect.y),
                  .spread = Font::kSpread * font.TexelsPerEm(),
                  .growth = growth * font.TexelsPerEm()}
            .AddTo(mesh);
    }
}

REGISTER_ENUM(Anchor, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);

}  // namespace platform
