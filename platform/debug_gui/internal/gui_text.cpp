/*
 * Splits a text into words, spaces, line breaks and, for rich text, tags, and places them on lines
 * one by one. Tags change the current boldness and colour, which the following words take on.
 * Neighbouring pieces grow together into runs that view the caller's string, so that string must
 * outlive the object.
 */
#include "platform/debug_gui/internal/gui_text.h"

#include <algorithm>

#include <imgui.h>

namespace platform {
namespace {

std::optional<Color> ColorNamed(std::string_view name) {
    // Lighter than the pure colours, which are hard to read on a dark window.
    constexpr std::pair<std::string_view, uint32_t> kColors[] = {
        {"red", 0xff6b6b},  {"yellow", 0xffd95a},  {"green", 0x5fdc82}, {"blue", 0x6aa9ff},
        {"cyan", 0x5fe3f0}, {"fuchsia", 0xff6bf0}, {"white", 0xffffff}, {"black", 0x000000}};
    for (const auto& [known, rgb] : kColors) {
        if (name == known) return Color::FromRgb(rgb);
    }
    // A name outside the table is tried as a hex colour, and may still give no colour.
    return Color::FromHex(name);
}

}  // namespace

GuiText::GuiText(GuiFonts& fonts, std::string_view text, const GuiStyle& style, float width)
    : limit_(style.wordWrap ? width : kInfinity),
      lineHeight_(fonts.Get(style.fontSize, style.bold).lineHeight),
      boldness_(style.bold),
      colors_{style.textColor} {
    while (!text.empty()) {
        if (text[0] == '\n') {
            lineWidths_.push_back(0);
            text.remove_prefix(1);
        } else if (!style.richText || !TakeTag(text)) {
            // A space is a piece of its own; other pieces end before a space, line break or '<'.
            // The search starts at 1, so a '<' that opens no known tag is drawn as text and the
            // loop still moves on: "a<3" gives "a" and "<3".
            const size_t length = text[0] == ' ' ? 1 : std::min(text.find_first_of(" \n<", 1), text.size());
            AddWord(text.substr(0, length), fonts.Get(style.fontSize, boldness_ > 0));
            text.remove_prefix(length);
        }
    }
}

Vector2 GuiText::Size() const {
    // There is at least one line, so even an empty text is one line high. The width is rounded up
    // so that a box of this size does not wrap the text again.
    return {std::ceil(std::ranges::max(lineWidths_)), lineHeight_ * static_cast<float>(lineWidths_.size())};
}

bool GuiText::TakeTag(std::string_view& rest) {
    constexpr std::string_view kColorTag = "<color=";
    if (rest[0] != '<') return false;
    // Without a '>' the sum wraps to 0 and the tag is empty, so it matches nothing below.
    const std::string_view tag = rest.substr(0, rest.find('>') + 1);
    if (tag == "<b>" || tag == "</b>") {
        // Counts nested tags; a surplus closing tag leaves the count at 0.
        boldness_ = std::max(0, boldness_ + (tag == "<b>" ? 1 : -1));
    } else if (tag == "</color>") {
        if (colors_.size() > 1) colors_.pop_back();
    } else if (tag.starts_with(kColorTag)) {
        // An unknown colour repeats the current one, so that its closing tag still has an entry to
        // remove.
        colors_.push_back(
            ColorNamed(tag.substr(kColorTag.size(), tag.size() - kColorTag.size() - 1)).value_or(colors_.back()));
    } else {
        return false;
    }
    rest.remove_prefix(tag.size());
    return true;
}

void GuiText::AddWord(std::string_view word, GuiFonts::Sized face) {
    const auto measure = [&](float room, const char** stop) {
        return face.font->CalcTextSizeA(face.lineHeight, room, 0, word.data(), word.data() + word.size(), stop).x;
    };
    const float whole = measure(kInfinity, nullptr);
    if (lineWidths_.back() + whole <= limit_) return Append(word, face, whole);
    // A space that no longer fits stays on its line without width, so it does not indent the next
    // one.
    if (word == " ") return Append(word, face, 0);

    // A word that is longer than a line is cut wherever the line ends.
    while (!word.empty()) {
        if (lineWidths_.back() > 0) lineWidths_.push_back(0);
        const char* stop = nullptr;
        // Allows at least two line heights, even in a very narrow box. If still no character fits,
        // the whole rest is taken, so the loop ends.
        const float width = measure(std::max(limit_, 2 * face.lineHeight), &stop);
        const size_t length = stop > word.data() ? stop - word.data() : word.size();
        Append(word.substr(0, length), face, width);
        word.remove_prefix(length);
    }
}

void GuiText::Append(std::string_view text, GuiFonts::Sized face, float width) {
    const int line = static_cast<int>(lineWidths_.size()) - 1;
    Run* last = runs_.empty() ? nullptr : &runs_.back();
    // Text that directly continues the last run in memory had no tag in between, so its face and
    // colour are the same and the run can simply be extended.
    if (last && last->line == line && last->text.data() + last->text.size() == text.data()) {
        last->text = {last->text.data(), last->text.size() + text.size()};
    } else {
        runs_.push_back({text, face, colors_.back(), lineWidths_.back(), line});
    }
    lineWidths_.back() += width;
}

}  // namespace platform
