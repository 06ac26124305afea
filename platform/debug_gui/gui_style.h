#pragma once

#include <variant>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/sprites/anchor.h"

namespace platform {

/// How a widget of the debug GUI looks. Lengths are screen pixels. Copy one from the skin and change what you need.
struct GuiStyle {
    int fontSize = 15;
    Color textColor = Color::White();
    Color background;  ///< Clear for none.
    Anchor alignment = Anchor::TopLeft;
    bool wordWrap = false;
    bool richText = false;  ///< Follows `<b>` and `<color=red>` or `<color=#rrggbb>` with their closing tags.
    bool bold = false;
    Vector2 padding;
    float rounding = 0;
    float fixedWidth = 0;   ///< Of a scroll bar.
    float fixedHeight = 0;  ///< The least height of a scroll bar's thumb.
};

/// The styles that widgets have when given none.
struct GuiSkin {
    GuiSkin();

    Color accent;  ///< Of sliders, ticks and a dialog's main button.
    GuiStyle label, box, button, toggle, textField, textArea, window, verticalScrollbar, verticalScrollbarThumb;
};

/// Wishes for the size of a widget that is laid out after the one before. What is 0 follows from content and room.
struct GuiSize {
    float width = 0;
    float height = 0;
    float minWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
};

/// Where a widget goes: next in the layout, or into a rectangle measured from the top left of the enclosing area.
using GuiPlace = std::variant<GuiSize, Rect>;

}  // namespace platform
