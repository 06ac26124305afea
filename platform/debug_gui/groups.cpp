// The debug GUI's rows, areas, scroll views and windows.

#include "platform/debug_gui/internal/gui_frame.h"

namespace platform {
namespace {

using Flow = GuiLayout::Flow;

constexpr float kPixelsPerWheelStep = 60;

// A rectangle is used as it is; a `GuiSize` is worked out from the layout. `contentHeight` comes
// from the last frame, as the content has not been laid out yet.
Rect PlaceScrollView(GuiFrame& frame, const GuiPlace& place, float contentHeight) {
    const GuiSize* size = std::get_if<GuiSize>(&place);
    if (!size) return frame.Place(place, "", {});
    GuiLayout& layout = frame.Layout();
    const float width = layout.TakeWidth(*size, layout.Remaining().width);
    float height = size->height;
    if (height <= 0) height = Max(layout.TakeRemainingHeight(), size->minHeight);
    // A maximum also lets the view shrink to its content: with 500 remaining, a maximum of 300, a
    // minimum of 50 and content of 120, the height is 120.
    if (size->maxHeight > 0) height = Min(height, Min(size->maxHeight, Max(contentHeight, size->minHeight)));
    return layout.Place({width, height});
}

/// Draws the bar, and lets the pointer drag it. `range` is how far the content can scroll.
void DriveScrollbar(GuiFrame& frame, ImGuiID id, const Rect& bar, const GuiStyle& style, float range, float& scroll) {
    const GuiStyle& thumbStyle = DebugGui::Skin().verticalScrollbarThumb;
    // The thumb is to the bar as the view is to the content: a bar of 200 with a range of 200
    // gives 100. The skin's `fixedHeight` is its least length, and the bar its greatest.
    const float thumb = Min(Max(bar.height * bar.height / (bar.height + range), thumbStyle.fixedHeight), bar.height);
    const float travel = bar.height - thumb;
    // A press brings the thumb's middle to the pointer. With a thumb and a travel of 100 each and
    // a range of 200, pressing 100 below the top scrolls to 100.
    if (frame.Interact(id, bar).held)
        scroll = range * InverseLerp(0, travel, ImGui::GetMousePos().y - bar.y - thumb / 2);
    frame.Fill(bar, style.background, style.rounding);
    frame.Fill(Inset({bar.x, bar.y + travel * InverseLerp(0, range, scroll), bar.width, thumb}, {2, 2}),
               thumbStyle.background, thumbStyle.rounding);
}

/// How far the pointer has dragged a rectangle in this frame. Call it after the content, whose widgets come first.
Vector2 Drag(GuiFrame& frame, ImGuiID id, const Rect& rect) {
    // The frame of the press itself is left out, because its mouse movement led up to the press.
    if (!frame.Interact(id, rect).held || ImGui::IsMouseClicked(0)) return {};
    return {ImGui::GetIO().MouseDelta.x, ImGui::GetIO().MouseDelta.y};
}

}  // namespace

void DebugGui::Space(float pixels) { GuiFrame::Open().Layout().Skip(pixels); }

void DebugGui::Row(const Content& content) {
    GuiFrame& frame = GuiFrame::Open();
    // Fetched before the group opens, because `frame.Layout()` is the row's own from then on. The
    // outer layout moves on only once the row's used size is known.
    GuiLayout& outer = frame.Layout();
    const GuiFrame::Group row(frame, Flow::Row, outer.Remaining(), outer.Origin(), outer.Stretches(), std::nullopt);
    content();
    outer.Place(frame.Layout().Used());
}

void DebugGui::Area(const Rect& rect, const Content& content, const GuiStyle& style) {
    GuiFrame& frame = GuiFrame::Open();
    const Rect area = frame.Place(rect, "", style);
    frame.Fill(area, style.background, style.rounding);
    // The padding narrows the layout but not the clipping, which stays at the area's edge.
    const GuiFrame::Group column(frame, Flow::Column, Inset(area, style.padding), area.Min(), true, area);
    content();
}

void DebugGui::ScrollView(Vector2& scroll, const GuiPlace& place, const Content& content, const GuiStyle& scrollbar) {
    GuiFrame& frame = GuiFrame::Open();
    const ImGuiID id = frame.MakeId("#scroll");
    const ImGuiID barId = frame.MakeId("#bar");
    const float lastHeight = frame.scrollHeights[id];
    const Rect rect = PlaceScrollView(frame, place, lastHeight);
    frame.Note("", rect, true);

    // The bar takes room only if the content was too high in the last frame, so it appears one
    // frame after an overflow.
    const float barWidth = lastHeight > rect.height ? scrollbar.fixedWidth + GuiLayout::kGap : 0;
    const Rect view(rect.x, rect.y, rect.width - barWidth, rect.height);
    // Scrolling moves the content's origin up: at a scroll of 30 it starts 30 pixels above the
    // view and is cut off there. Rounding keeps it on whole pixels.
    const Vector2 origin = view.Min() - Vector2(0, Round(Clamp(scroll.y, 0.0f, Max(lastHeight - view.height, 0.0f))));
    {
        const GuiFrame::Group column(frame, Flow::Column, {origin, view.Size()}, origin, true, view);
        content();
        // Has to be read while the group is open, when `Layout()` is still the content's.
        frame.scrollHeights[id] = frame.Layout().Used().y;
    }

    const float range = Max(frame.scrollHeights[id] - view.height, 0.0f);
    // If the content has shrunk, the input below must count from its real end. With a scroll of
    // 500 and a range of 100, a wheel step up then leads to 40; counted from 500, it would not
    // leave the end.
    scroll.y = Min(scroll.y, range);
    if (barWidth > 0) {
        if (frame.IsPointerOver(rect)) scroll.y -= ImGui::GetIO().MouseWheel * kPixelsPerWheelStep;
        // The content follows the pointer. `view` leaves out the bar, so dragging the thumb is not
        // also taken for this.
        scroll.y -= Drag(frame, id, view).y;
        const Rect bar(rect.XMax() - scrollbar.fixedWidth, rect.y, scrollbar.fixedWidth, rect.height);
        DriveScrollbar(frame, barId, bar, scrollbar, range, scroll.y);
    }
    scroll.y = Clamp(scroll.y, 0.0f, range);
}

void DebugGui::Window(int id, Rect& rect, std::string_view title, const Content& content, const GuiStyle& style) {
    GuiFrame& frame = GuiFrame::Open();
    // Keeps the current depth and adds the ID, by which windows of one depth are told apart.
    const GuiFrame::Raised raised(frame, {frame.Depth(), id});
    const ImGuiID dragId = frame.MakeId("#window");
    const float titleHeight = TextHeight(title, rect.width, style);
    const Rect titleBar(rect.x, rect.y, rect.width, titleHeight);
    frame.Note("", rect, true);
    // Noted after the whole window, so a search for the title gives the title bar alone.
    frame.Note(title, titleBar, true);
    frame.Fill(rect, style.background, style.rounding);
    frame.DrawText(title, titleBar, style);
    {
        const Rect room =
            Rect::FromMinMax(rect.Min() + Vector2(style.padding.x, titleHeight), rect.Max() - style.padding);
        const GuiFrame::Group column(frame, Flow::Column, room, rect.Min(), true, rect);
        content();
    }
    // Moved only after drawing, so the window appears at its new place in the next frame. The
    // whole rectangle can be dragged, wherever no widget inside has taken the pointer.
    rect = {rect.Min() + Drag(frame, dragId, rect), rect.Size()};
}

}  // namespace platform
