/*
 * Sets the looks that widgets have unless a caller passes a style or changes the skin. The styles
 * share three dark tones and differ in opacity, alignment and padding, while the accent stands
 * apart for ticks, slider fills and outlines.
 */
#include "platform/debug_gui/gui_style.h"

namespace platform {

GuiSkin::GuiSkin() : accent(Color::FromRgb(0x2f80ed)) {
    const Color panel = Color::FromRgb(0x1b212c);
    const Color control = Color::FromRgb(0x3a4558);
    const Color well = Color::FromRgb(0x0e1218).WithAlpha(0.85f);

    label = {.wordWrap = true, .richText = true, .padding = {3, 2}};
    box = {.background = panel.WithAlpha(0.88f), .alignment = Anchor::Top, .padding = {8, 6}, .rounding = 6};
    button = {.background = control, .alignment = Anchor::Center, .padding = {10, 5}, .rounding = 6};
    toggle = {.alignment = Anchor::Left, .padding = {4, 4}};
    textField = {.background = well, .alignment = Anchor::Left, .padding = {7, 5}, .rounding = 4};
    textArea = {.background = well, .wordWrap = true, .padding = {7, 5}, .rounding = 4};
    window = {
        .background = panel.WithAlpha(0.95f), .alignment = Anchor::Top, .bold = true, .padding = {8, 8}, .rounding = 8};
    // The width here is what `ScrollView` sets aside for its bar, and the thumb's height below is
    // a lower limit, not its usual length.
    verticalScrollbar = {.background = well.WithAlpha(0.5f), .rounding = 6, .fixedWidth = 14};
    verticalScrollbarThumb = {.background = Color::FromRgb(0x77839a), .rounding = 5, .fixedHeight = 24};
}

}  // namespace platform
