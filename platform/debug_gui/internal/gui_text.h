#pragma once

#include <string_view>
#include <vector>

#include "platform/debug_gui/gui_style.h"
#include "platform/debug_gui/internal/gui_fonts.h"

namespace platform {

/// A text broken into lines and into runs of one look. It refers to the text that it was made from.
class GuiText {
public:
    struct Run {
        std::string_view text;
        GuiFonts::Sized face;
        Color color;
        float x;
        int line;
    };

    /// `width` matters only to a style that wraps.
    GuiText(GuiFonts& fonts, std::string_view text, const GuiStyle& style, float width);

    const std::vector<Run>& Runs() const { return runs_; }
    float LineWidth(int line) const { return lineWidths_[line]; }
    float LineHeight() const { return lineHeight_; }
    Vector2 Size() const;

private:
    /// Follows the tag that `rest` starts with and removes it; false when it starts with none.
    bool TakeTag(std::string_view& rest);
    void AddWord(std::string_view word, GuiFonts::Sized face);
    void Append(std::string_view text, GuiFonts::Sized face, float width);

    float limit_;
    float lineHeight_;
    int boldness_;
    std::vector<Color> colors_;
    std::vector<Run> runs_;
    std::vector<float> lineWidths_{0};
};

}  // namespace platform
