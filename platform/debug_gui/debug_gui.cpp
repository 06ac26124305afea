// The debug GUI's state and its single widgets. Groups and dialogs have files of their own.

#include "platform/debug_gui/debug_gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/core/run_local.h"
#include "platform/debug_gui/internal/gui_frame.h"
#include "platform/debug_gui/internal/gui_text.h"

namespace platform {
namespace {

constexpr float kLeastFieldWidth = 120;

// Being held wins over being hovered. Both blend toward a colour of the same alpha, so the tint
// never changes how see-through a widget is: a channel of 0.8 becomes 0.6 when held, and one of
// 0.5 becomes 0.57 when hovered.
Color Highlight(Color color, const GuiTouch& touch) {
    if (touch.held) return Lerp(color, Color::Black().WithAlpha(color.a), 0.25f);
    return touch.hovered ? Lerp(color, Color::White().WithAlpha(color.a), 0.14f) : color;
}

// Shared by `Button` and `RepeatButton`, which read different parts of the touch. The empty touch
// returned when `Note` refuses the widget makes both answer false.
GuiTouch DrawButton(std::string_view text, const GuiPlace& place, const GuiStyle& style) {
    GuiFrame& frame = GuiFrame::Open();
    const ImGuiID id = frame.MakeId(text);
    const Rect rect = frame.Place(place, text, style);
    if (!frame.Note(text, rect, true)) return {};
    const GuiTouch touch = frame.Interact(id, rect);
    // The hairline keeps apart the buttons of a grid, whose cells touch.
    frame.Fill(Inset(rect, {1, 1}), Highlight(style.background, touch), style.rounding);
    frame.DrawText(text, rect, style);
    return touch;
}

/// Lets ImGui edit a text, for as long as it has the keyboard.
bool Edit(GuiFrame& frame, ImGuiID id, std::string& text, const Rect& rect, const GuiStyle& style, bool multiLine) {
    const GuiFonts::Sized face = frame.fonts.Get(style.fontSize, style.bold);
    // ImGui makes a single-line input as high as its text plus twice the frame padding, so this
    // padding centres the line in the rectangle: a height of 40 and a line of 16 give 12 above and
    // below. A line taller than the rectangle gets no padding.
    const float top = multiLine ? style.padding.y : Max((rect.height - face.lineHeight) / 2, 0.0f);
    ImGui::SetCursorScreenPos(ToImGui(rect.Min()));
    // The input's label is the same for every field, so the field's own ID has to be on ImGui's
    // stack to tell them apart.
    ImGui::PushOverrideID(id);
    ImGui::PushFont(face.font);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {style.padding.x, top});
    // ImGui draws this text itself, so the content colour has to be multiplied in here.
    ImGui::PushStyleColor(ImGuiCol_Text, frame.Tinted(style.textColor * frame.contentColor));
    // In the first frame of editing, a multi-line input is asked for by its ID through ImGui's
    // navigation. A single-line one takes the mouse click itself, and any request is cleared.
    if (frame.editedField != id) GImGui->NavActivateInputId = multiLine ? ImGui::GetID("##text") : 0;
    ImGui::SetNextItemWidth(rect.width);
    const bool changed = multiLine ? ImGui::InputTextMultiline("##text", &text, ToImGui(rect.Size()))
                                   : ImGui::InputText("##text", &text);
    // If the input is no longer ImGui's active item, the field goes back to being a label at its
    // next call. This has to run before `PopID`, because `GetID` hashes the label with the pushed
    // ID.
    frame.editedField = ImGui::GetActiveID() == ImGui::GetID("##text") ? id : 0;
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::PopFont();
    ImGui::PopID();
    ImGui::GetWindowDrawList()->AddRect(ToImGui(rect.Min()), ToImGui(rect.Max()), frame.Tinted(DebugGui::Skin().accent),
                                        style.rounding, 0, 1.5f);
    return changed;
}

/// Until it is clicked, a field is a label: ImGui's own neither wraps nor shows rich text.
bool DrawField(std::string& text, const GuiPlace& place, const GuiStyle& style, bool multiLine) {
    GuiFrame& frame = GuiFrame::Open();
    // Made from a fixed string, since an ID made from the text would change with each key typed.
    const ImGuiID id = frame.MakeId("#field");
    const Rect rect = frame.Place(place, text, style, {kLeastFieldWidth, 0});
    if (!frame.Note(text, rect, true)) return false;
    frame.Fill(rect, style.background, style.rounding);
    // Editing begins with a press on the field and goes on for as long as `Edit` finds the input
    // active.
    if (frame.editedField == id || (ImGui::IsMouseClicked(0) && frame.IsPointerOver(rect))) {
        // A click into this field first releases whatever item ImGui holds active, such as another
        // field.
        if (frame.editedField != id) ImGui::ClearActiveID();
        // A text that already has a line break is edited as multi-line even in a `TextField`,
        // since a one-line input cannot show the break.
        return Edit(frame, id, text, rect, style, multiLine || text.find('\n') != std::string::npos);
    }
    frame.DrawText(text, rect, style);
    return false;
}

}  // namespace

// The default style arguments in the header call this afresh for every widget, so a change to the
// skin shows from the next call on.
GuiSkin& DebugGui::Skin() {
    static RunLocal<GuiSkin> skin;
    return *skin;
}

void DebugGui::SetDepth(int depth) { GuiFrame::Open().SetDepth(depth); }
int DebugGui::Depth() { return GuiFrame::Open().Depth(); }
void DebugGui::SetColor(Color color) { GuiFrame::Open().color = color; }
void DebugGui::SetContentColor(Color color) { GuiFrame::Open().contentColor = color; }

// Passes false to `Note` where the clickable widgets pass true, and never calls `Interact`.
// `DrawFields` relies on this to lay a hint over a field.
void DebugGui::Label(std::string_view text, const GuiPlace& place, const GuiStyle& style) {
    GuiFrame& frame = GuiFrame::Open();
    const Rect rect = frame.Place(place, text, style);
    if (!frame.Note(text, rect, false)) return;
    frame.Fill(rect, style.background, style.rounding);
    frame.DrawText(text, rect, style);
}

void DebugGui::Box(std::string_view text, const GuiPlace& place, const GuiStyle& style) { Label(text, place, style); }

void DebugGui::Picture(const std::shared_ptr<Texture>& texture, const GuiPlace& place) {
    GuiFrame& frame = GuiFrame::Open();
    // The place is taken even for a null texture, so the widgets after it stay where they are.
    const Rect rect = frame.Place(place, "", Skin().label);
    if (texture) frame.DrawPicture(texture, rect);
}

bool DebugGui::Button(std::string_view text, const GuiPlace& place, const GuiStyle& style) {
    return DrawButton(text, place, style).clicked;
}

bool DebugGui::RepeatButton(std::string_view text, const GuiPlace& place, const GuiStyle& style) {
    const GuiTouch touch = DrawButton(text, place, style);
    // Dragging the pointer off the button pauses the repeat, and coming back resumes it, since
    // both flags are needed.
    return touch.held && touch.hovered;
}

bool DebugGui::Toggle(bool& value, std::string_view text, const GuiPlace& place, const GuiStyle& style) {
    GuiFrame& frame = GuiFrame::Open();
    const ImGuiID id = frame.MakeId(text);
    const Vector2 textSize = GuiText(frame.fonts, text, style, kInfinity).Size();
    const float side = frame.fonts.Get(style.fontSize, style.bold).lineHeight;
    const float indent = style.padding.x + side;
    // The width holds the tick and the unwrapped text. With a padding of 4, a line height of 16
    // and a text 50 wide, the indent is 20 and the whole 50 + 8 + 20 = 78.
    const Rect rect = frame.Place(place, text, style, {textSize.x + 2 * style.padding.x + indent, 0});
    if (!frame.Note(text, rect, true)) return false;
    const GuiTouch touch = frame.Interact(id, rect);
    // Flipped before drawing, so the tick shows the new value in the frame of the click.
    if (touch.clicked) value = !value;

    const Rect tick(rect.x + style.padding.x, rect.Center().y - side / 2, side, side);
    frame.Fill(tick, Highlight(value ? Skin().accent : Skin().button.background, touch), side / 4);
    if (value) {
        ImGui::RenderCheckMark(ImGui::GetWindowDrawList(), ToImGui(tick.Min() + tick.Size() * 0.2f),
                               frame.Tinted(Color::White()), side * 0.6f);
    }
    frame.DrawText(text, Rect::FromMinMax(rect.Min() + Vector2(indent, 0), rect.Max()), style);
    return touch.clicked;
}

bool DebugGui::TextField(std::string& text, const GuiPlace& place, const GuiStyle& style) {
    return DrawField(text, place, style, false);
}

bool DebugGui::TextArea(std::string& text, const GuiPlace& place, const GuiStyle& style) {
    return DrawField(text, place, style, true);
}

bool DebugGui::Slider(float& value, float min, float max, const GuiPlace& place) {
    constexpr float kKnob = 16;
    constexpr float kTrack = 6;
    GuiFrame& frame = GuiFrame::Open();
    const ImGuiID id = frame.MakeId("#slider");
    const Rect rect = frame.Place(place, "", Skin().label, {kLeastFieldWidth, kKnob});
    if (!frame.Note("", rect, true)) return false;
    const GuiTouch touch = frame.Interact(id, rect);
    // Half a knob is kept free at either end, so that the knob's centre can reach both ends of the
    // track without the knob leaving the rectangle. In a width of 200 the track runs from 8 to
    // 192; at the midpoint `filled` is 92, and the knob spans 92 to 108.
    const Rect track = Inset(rect, {kKnob / 2, (rect.height - kTrack) / 2});
    const float before = value;
    if (touch.held) value = Lerp(min, max, InverseLerp(track.x, track.XMax(), ImGui::GetMousePos().x));

    const float filled = track.width * InverseLerp(min, max, value);
    frame.Fill(track, Skin().button.background, kTrack / 2);
    frame.Fill({track.x, track.y, filled, kTrack}, Skin().accent, kTrack / 2);
    frame.Fill({rect.x + filled, rect.Center().y - kKnob / 2, kKnob, kKnob}, Highlight(Color::White(), touch),
               kKnob / 2);
    // Holding the knob still answers false, because only a different value counts as a change.
    return value != before;
}

float DebugGui::TextHeight(std::string_view text, float width, const GuiStyle& style) {
    // Wraps at the width left between the side paddings: 80 for a width of 100 and a padding of
    // 10.
    return GuiText(GuiFrame::Open().fonts, text, style, width - 2 * style.padding.x).Size().y + 2 * style.padding.y;
}

bool DebugGui::HoldsPointer() {
    // `Find` may give null, which means that nothing holds the pointer.
    const GuiFrame* frame = GuiFrame::Find();
    return frame && frame->HoldsPointer();
}

std::optional<Rect> DebugGui::FindWidget(std::string_view text) {
    const GuiFrame* frame = GuiFrame::Find();
    if (!frame) return std::nullopt;
    // Goes backwards because later widgets are in front. A covered match does not end the search,
    // so an earlier widget with the same text can still be the answer.
    for (auto widget = frame->Shown().rbegin(); widget != frame->Shown().rend(); ++widget) {
        if (widget->text != text) continue;
        const GuiFrame::Widget* cover = frame->SolidAt(widget->rect.Center());
        // Only a cover on a layer further in front counts; one on the widget's own layer does not
        // hide it.
        if (!cover || !(widget->layer < cover->layer)) return widget->rect;
    }
    return std::nullopt;
}

bool DebugGui::Covers(Vector2 point) {
    const GuiFrame* frame = GuiFrame::Find();
    return frame && frame->SolidAt(point);
}

}  // namespace platform
