/*
 * Prepares texts for sprite fonts. A `Label` applies its display mode, then its number format, and
 * last fits the result to its box, if asked to. `SpriteFontLayout` measures the whole text
 * unbroken and then fills lines word by word. `ConditionalText` leaves the groups and the choice
 * between them to its subclasses and draws one text from the chosen group.
 */
#include "game/ui/widgets/label.h"

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"

namespace game {

void Label::OnCreate() {
    // A text may have been set, and shrunk, while the object was still inactive: taking the scale then would keep
    // every later text at the shrunk size.
    if (startScale_ == Vector2::Zero()) startScale_ = GetSpriteFont().scale;
}

SpriteFont& Label::GetSpriteFont() {
    // Looked up at first use and not at creation, so a text can be set on an object that is still
    // inactive.
    if (!spriteFont) spriteFont = Owner().Get<SpriteFont>();
    return *spriteFont;
}

const std::string& Label::Text() { return GetSpriteFont().text; }

void Label::SetText(std::string_view text) {
    GetSpriteFont().text = Format(TextUtils::ApplyDisplayMode(text, textDisplayMode));
    if (scaleToArea) ShrinkToFit();
}

std::string Label::Format(std::string text) const {
    switch (textFormat) {
        case TextFormat::Time:
            // A failed parse leaves the switch and reaches the last line, which returns the text
            // as it came.
            if (const auto seconds = TryParseFloat(text)) return TextUtils::TimeFormater(*seconds);
            break;
        case TextFormat::Currency: return TextUtils::CurrencyFormater(text);
        case TextFormat::Int:
            if (const auto number = TryParseInt(text)) return ToText(*number);
            break;
        case TextFormat::Float:
            if (const auto number = TryParseDouble(text)) return FormatNumber(*number, "F2");
            break;
        case TextFormat::IntCommaSeparated:
            if (const auto number = TryParseInt(text)) return FormatNumber(*number, "N0");
            break;
        case TextFormat::Default: break;
    }
    return text;
}

void Label::ShrinkToFit() {
    SpriteFont& font = GetSpriteFont();
    if (startScale_ == Vector2::Zero()) startScale_ = font.scale;
    // Measuring starts from the original scale each time; otherwise a short text after a long one
    // would keep the shrunk size.
    font.scale = startScale_;

    const Vector2 size = font.WorldBounds().Size().XY();
    // A text without extent, such as an empty one, would cause a division by zero below. It stays
    // at the start scale.
    if (size.x <= 0 || size.y <= 0) return;
    // With a box of 20 by 10 and a local scale of 1, a text of 40 by 10 gives 0.5 and 1. The
    // smaller factor applies to both axes, and the cap of 1 keeps a small text from growing.
    const Vector2 room = limitBoxSize / size * Owner().LocalScale().XY();
    font.scale *= Min(1.0f, Min(room.x, room.y));
}

// The line breaks that `SetText` puts in need this.
void SpriteFontLayout::OnFirstFrame() { GetSpriteFont().multiLine = true; }

SpriteFont& SpriteFontLayout::GetSpriteFont() {
    if (!spriteFont) spriteFont = Owner().Get<SpriteFont>();
    return *spriteFont;
}

const std::string& SpriteFontLayout::Text() { return GetSpriteFont().text; }

void SpriteFontLayout::SetText(std::string_view text) {
    std::vector<std::string> words = Split(text, ' ');
    SpriteFont& font = GetSpriteFont();
    // The boxes are measured on the font's own text, so the unbroken text has to be in place
    // first.
    font.text = std::string(text);
    const std::vector<Rect> boxes = font.CharacterBoxes();

    std::vector<std::string> lines(1);
    float lineWidth = 0;
    int nextBox = 0;
    for (std::string& word : words) {
        // Each space that the split took out goes back to the word before it, so characters and
        // boxes stay in step. Comparing addresses keeps a repeat of the last word from passing for
        // it.
        if (&word != &words.back()) word += ' ';
        float width = 0;
        // Counts decoded characters and not bytes, as a character may take several bytes but has
        // one box.
        for (size_t left = DecodeUtf8(word).size(); left > 0; --left) width += At(boxes, nextBox++).width;

        // A word too wide for any line still closes the one before, even when that is the empty first line.
        if (lineWidth + width > MaxWidth) {
            // With a `MaxWidth` of 400, words of 150, 180 and 120 fill a first line of 330; the
            // third would make 450 and opens a second line.
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back() += word;
        lineWidth += width;
    }
    rows_ = static_cast<int>(lines.size());
    font.text = Join(lines, "\n");
}

std::string ConditionalText::GetText(float value) const {
    const std::vector<TextGroup> groups = Texts();
    // The selector's result indexes the list from `Texts`, so a subclass must keep the two in
    // agreement.
    return GetRandomText(At(groups, ConditionSelector(value)));
}

std::string ConditionalText::GetRandomText(const TextGroup& texts) const {
    return At(texts, Random::Range(0, static_cast<int>(texts.size())));
}

REGISTER_ENUM(Label::TextFormat, Default, Time, Currency, Int, Float, IntCommaSeparated);
REGISTER(Label, Component) {
    FIELDS(spriteFont, textDisplayMode, textFormat, scaleToArea, limitBoxSize).Probe("text", &Label::Text);
}
REGISTER(SpriteFontLayout, Component) { FIELDS(spriteFont, MaxWidth); }
REGISTER(ConditionalText, Component) {}

}  // namespace game
