/*
 * Moves a cursor through a group's room and hands out one rectangle after another. A widget first
 * asks for its width or for the remaining height, then takes its place. Meanwhile now_ gathers
 * what the next frame will receive as before_.
 */
#include "platform/debug_gui/internal/gui_layout.h"

namespace platform {

GuiLayout::GuiLayout(Flow flow, const Rect& room, Vector2 origin, bool stretches, const Measures& before)
    : flow_(flow),
      room_(room),
      origin_(origin),
      stretches_(stretches),
      before_(before),
      cursor_(room.Min()),
      end_(room.Min()) {}

// In a row of 300 with 100 fixed, 200 is left. Two flexible widgets that want 160 together each
// gain 20 if the row stretches; if they want 400, each gets half its wish.
float GuiLayout::TakeWidth(const GuiSize& size, float natural) {
    natural = Max(natural, size.minWidth);
    if (flow_ == Flow::Column)
        return size.width > 0 ? size.width : stretches_ ? room_.width : Min(natural, room_.width);

    now_.fixedWidth += size.width + (cursor_.x > room_.x ? kGap : 0);
    if (size.width > 0) return size.width;
    now_.flexibleWidth += natural;
    ++now_.flexibleCount;
    // Without measures from an earlier frame there is nothing to share out.
    if (before_.flexibleWidth <= 0) return natural;
    const float available = Max(room_.width - before_.fixedWidth, 0.0f);
    if (available < before_.flexibleWidth) return natural * available / before_.flexibleWidth;
    return stretches_ ? natural + (available - before_.flexibleWidth) / static_cast<float>(before_.flexibleCount)
                      : natural;
}

float GuiLayout::TakeRemainingHeight() {
    fillsNext_ = true;
    // If a widget of 20 and its gap of 4 followed last frame, 200 remaining gives 176.
    return Max(Remaining().height - before_.heightAfterFill, 0.0f);
}

Rect GuiLayout::Place(Vector2 size) {
    const Rect rect(cursor_, size);
    Include(rect);
    if (flow_ == Flow::Row) {
        cursor_.x += size.x + kGap;
    } else {
        Skip(size.y + kGap);
    }
    // Skip has just counted the filling widget itself; only what comes after it may remain in the
    // sum.
    if (std::exchange(fillsNext_, false)) now_.heightAfterFill = 0;
    return rect;
}

void GuiLayout::Skip(float pixels) {
    (flow_ == Flow::Row ? cursor_.x : cursor_.y) += pixels;
    (flow_ == Flow::Row ? now_.fixedWidth : now_.heightAfterFill) += pixels;
}

Rect GuiLayout::Remaining() const { return Rect::FromMinMax(cursor_, room_.Max()); }

}  // namespace platform
