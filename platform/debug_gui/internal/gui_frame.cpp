/*
 * Runs at most one ImGui frame within an engine frame, started by the first call of Open and
 * finished by End in the late phase. Each component's turn starts with fresh colours, a fresh
 * layout stack and the default layer. Widgets get their rectangle from Place and their id from
 * MakeId, are recorded by Note and draw into the current layer's window. End turns the recorded
 * widgets into the shown ones, and the next frame uses these to find what the pointer is on.
 */
#include "platform/debug_gui/internal/gui_frame.h"

#include "platform/core/fault.h"
#include "platform/debug_gui/internal/gui_text.h"
#include "platform/scene/component.h"
#include "platform/scene/engine_loop.h"

namespace platform {
namespace {

RunLocal<GuiFrame> instance;

constexpr ImGuiWindowFlags kLayerFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNav |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;

ImRect ToImRect(const Rect& rect) { return {rect.x, rect.y, rect.XMax(), rect.YMax()}; }

}  // namespace

// The id is made before any content, so the group finds the measures that it stored under the same
// id last frame. A new group finds empty ones.
GuiFrame::Group::Group(GuiFrame& frame, GuiLayout::Flow flow, const Rect& room, Vector2 origin, bool stretches,
                       const std::optional<Rect>& clip)
    : frame_(frame), id_(frame.MakeId("#group")), clips_(clip) {
    frame.layouts_.emplace_back(flow, room, origin, stretches, frame.measures_[id_]);
    if (clip) ImGui::PushClipRect(ToImGui(clip->Min()), ToImGui(clip->Max()), true);
}

// Undoes the constructor in reverse. It reads the top of the layout stack, so groups must end in
// the opposite order of their start.
GuiFrame::Group::~Group() {
    if (clips_) ImGui::PopClipRect();
    frame_.measures_[id_] = frame_.Layout().Measured();
    frame_.layouts_.pop_back();
}

// The outer layer is saved before BeginLayer overwrites it. ImGui nests the windows itself, so
// ending this one makes the outer window current again.
GuiFrame::Raised::Raised(GuiFrame& frame, const GuiLayer& layer) : frame_(frame), outer_(frame.layer_) {
    frame.BeginLayer(layer);
}

GuiFrame::Raised::~Raised() {
    ImGui::End();
    frame_.layer_ = outer_;
}

GuiFrame::GuiFrame() : context_(ImGui::CreateContext()) {
    // Without a file name ImGui neither reads nor writes its settings file.
    ImGui::GetIO().IniFilename = nullptr;
    ImGuiStyle& style = ImGui::GetStyle();
    // Layers are placed by screen coordinates, so ImGui may not add margins of its own.
    style.WindowPadding = style.DisplaySafeAreaPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_FrameBg] = {0, 0, 0, 0};
    ConnectDevice();
    // End is called in every engine frame, also when nothing was drawn, since it then has to
    // forget the last frame's widgets and keys.
    Engine::On(Phase::Late).Subscribe(this, &GuiFrame::End);
}

GuiFrame::~GuiFrame() {
    // ImGui locks the atlas during a frame and asserts when a locked one is cleared. This matters
    // when the object goes away with a frame still open.
    context_->IO.Fonts->Locked = false;
    ImGui::DestroyContext(context_);
}

GuiFrame& GuiFrame::Open() {
    const int turn = Hooks::DebugGuiTurn();
    if (turn == 0) Fail("the debug GUI can be drawn only from OnDebugGui");
    GuiFrame& frame = *instance;
    if (frame.open_ && frame.turn_ == turn) return frame;
    if (frame.open_) {
        // Closes the layer that the previous turn left open, so that each ImGui Begin has its End.
        ImGui::End();
    } else {
        frame.Begin();
    }
    frame.turn_ = turn;
    frame.BeginTurn();
    return frame;
}

const GuiFrame* GuiFrame::Find() { return instance.Exists() ? &*instance : nullptr; }

// The order matters: fonts can be rebuilt only before NewFrame locks the atlas, and NewFrame works
// from the input that ReadInput has stored.
void GuiFrame::Begin() {
    fonts.Refresh();
    ReadInput();
    ImGui::NewFrame();
    open_ = true;

    // Every layer covers the screen, so ImGui cannot tell which one the pointer is on. An open text area it can.
    const ImGuiWindow* hovered = context_->HoveredWindow;
    if (!hovered || !(hovered->Flags & ImGuiWindowFlags_ChildWindow)) {
        const Widget* front = SolidAt({context_->IO.MousePos.x, context_->IO.MousePos.y});
        // The shown widgets belong to layers of the last drawn frame, whose windows are still in
        // windows_. Hence the map is cleared only afterwards.
        context_->HoveredWindow = front ? windows_.at(front->layer) : nullptr;
    }
    windows_.clear();
    nameCounts_.clear();
    pictures_.clear();
}

// One component's tint, depth or unfinished layout does not carry over into the next one's turn.
// The outermost column has no measures, so it learns nothing from frame to frame.
void GuiFrame::BeginTurn() {
    color = contentColor = Color::White();
    layouts_.clear();
    const Rect room = Inset(ScreenRect(), Vector2::One() * GuiLayout::kGap);
    layouts_.emplace_back(GuiLayout::Flow::Column, room, Vector2(), false, GuiLayout::Measures());
    BeginLayer({});
}

void GuiFrame::BeginLayer(const GuiLayer& layer) {
    layer_ = layer;
    // ImGui knows a window by its name, so turns that use the same depth and window number draw
    // into the same window: depth 0 is "0 ", and window 3 at that depth is "0 3".
    const std::string name = fmt::format("{} {}", layer.depth, layer.window ? std::to_string(*layer.window) : "");
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(context_->IO.DisplaySize);
    ImGui::Begin(name.c_str(), nullptr, kLayerFlags);
    windows_[layer] = ImGui::GetCurrentWindow();
}

void GuiFrame::SetDepth(int depth) {
    // Groups have clips on the current ImGui window, which would be left behind if that window
    // were swapped inside them. The layout itself goes on where it was.
    if (layouts_.size() > 1) Fail("the depth of the debug GUI cannot change inside a row, an area or a window");
    ImGui::End();
    BeginLayer({depth});
}

void GuiFrame::End() {
    const bool drawn = std::exchange(open_, false);
    shown_ = std::exchange(widgets_, {});
    holdsPointer_ = drawn && context_->ActiveId != 0 && context_->IO.MouseDown[0];
    if (drawn) {
        ImGui::End();
        ImGui::EndFrame();
        // The map starts with the greatest depth, and each window is put in front of those before
        // it. Depths 5, 0 and -1 thus end with -1 on top.
        for (const auto& [layer, window] : windows_) ImGui::BringWindowToDisplayFront(window);
        ImGui::Render();
        // A stable sort keeps the drawing order within a layer, so that later entries are always
        // further in front, as SolidAt expects.
        std::ranges::stable_sort(shown_, std::less(), &Widget::layer);
        Submit();
    }
    ClaimKeys(drawn);
}

Rect GuiFrame::ScreenRect() const { return {0, 0, context_->IO.DisplaySize.x, context_->IO.DisplaySize.y}; }

// Hashes the name with the component's id, then with how often that name came before in this
// frame. The second "OK" of a component gets count 1; a new "OK" ahead of it would shift its id,
// and with it any state kept under that id.
ImGuiID GuiFrame::MakeId(std::string_view name) {
    const ImGuiID named = ImHashData(name.data(), name.size(), static_cast<ImU32>(turn_));
    const int count = nameCounts_[named]++;
    return ImHashData(&count, sizeof count, named);
}

// A given rectangle is moved by the group's origin and takes no part in the flow, but still counts
// towards the used size. Otherwise the text is measured unbroken, and again for its height only if
// it got less width than that. A set height beats the least heights, while maxHeight caps both:
// height 50 with maxHeight 40 gives 40.
Rect GuiFrame::Place(const GuiPlace& place, std::string_view text, const GuiStyle& style, Vector2 leastSize) {
    GuiLayout& layout = Layout();
    if (const Rect* given = std::get_if<Rect>(&place)) {
        const Rect rect(layout.Origin() + given->Min(), given->Size());
        layout.Include(rect);
        return rect;
    }
    const GuiSize& size = std::get<GuiSize>(place);
    Vector2 natural = GuiText(fonts, text, style, kInfinity).Size() + 2 * style.padding;
    const float width = layout.TakeWidth(size, Max(natural.x, leastSize.x));
    if (width < natural.x) natural.y = DebugGui::TextHeight(text, width, style);
    const float height = size.height > 0 ? size.height : Max(natural.y, Max(size.minHeight, leastSize.y));
    return layout.Place({width, size.maxHeight > 0 ? Min(height, size.maxHeight) : height});
}

bool GuiFrame::Note(std::string_view text, const Rect& rect, bool solid) {
    ImRect visible = ToImRect(rect);
    visible.ClipWithFull(ImGui::GetCurrentWindow()->ClipRect);
    if (visible.GetWidth() <= 0 || visible.GetHeight() <= 0) return false;
    widgets_.push_back(
        {std::string(text), {visible.Min.x, visible.Min.y, visible.GetWidth(), visible.GetHeight()}, layer_, solid});
    return true;
}

// Searches from the end, where the frontmost widgets are. The result points into shown_ and is
// valid until the next End.
const GuiFrame::Widget* GuiFrame::SolidAt(Vector2 point) const {
    const auto found = std::find_if(shown_.rbegin(), shown_.rend(),
                                    [&](const Widget& widget) { return widget.solid && widget.rect.Contains(point); });
    return found == shown_.rend() ? nullptr : &*found;
}

GuiTouch GuiFrame::Interact(ImGuiID id, const Rect& rect) {
    GuiTouch touch;
    // ImGui drops an active id that no widget claims during a frame, and these widgets are not
    // registered with it in any other way.
    ImGui::KeepAliveID(id);
    touch.clicked = ImGui::ButtonBehavior(ToImRect(rect), id, &touch.hovered, &touch.held);
    return touch;
}

bool GuiFrame::IsPointerOver(const Rect& rect) const {
    return context_->HoveredWindow == context_->CurrentWindow &&
           ImGui::IsMouseHoveringRect(ToImGui(rect.Min()), ToImGui(rect.Max()));
}

ImU32 GuiFrame::Tinted(Color plain) const {
    const Color tinted = plain * color;
    return ImGui::ColorConvertFloat4ToU32({tinted.r, tinted.g, tinted.b, tinted.a});
}

void GuiFrame::Fill(const Rect& rect, Color fill, float rounding) {
    ImGui::GetWindowDrawList()->AddRectFilled({Round(rect.x), Round(rect.y)}, {Round(rect.XMax()), Round(rect.YMax())},
                                              Tinted(fill), rounding);
}

void GuiFrame::DrawText(std::string_view text, const Rect& rect, const GuiStyle& style) {
    const Rect inner = Inset(rect, style.padding);
    const GuiText lines(fonts, text, style, inner.width);
    const Vector2 anchor = AnchorFraction(style.alignment);
    // A text that is too large shows its beginning, but may use the padding first.
    const float top = Max(inner.y + (inner.height - lines.Size().y) * (1 - anchor.y), rect.y);
    const ImVec4 clip = ToImRect(rect).ToVec4();
    for (const GuiText::Run& run : lines.Runs()) {
        const float left = Max(inner.x + (inner.width - lines.LineWidth(run.line)) * anchor.x, rect.x);
        const ImVec2 at(left + run.x, top + lines.LineHeight() * static_cast<float>(run.line));
        ImGui::GetWindowDrawList()->AddText(run.face.font, run.face.lineHeight, at, Tinted(run.color * contentColor),
                                            run.text.data(), run.text.data() + run.text.size(), 0, &clip);
    }
}

void GuiFrame::DrawPicture(const std::shared_ptr<Texture>& texture, const Rect& rect) {
    // ImGui keeps the address of the stored pointer until the frame is submitted, and a deque does
    // not move its elements as it grows. The v coordinates are swapped to turn the picture upright
    // in coordinates that start at the top.
    ImGui::GetWindowDrawList()->AddImage(&pictures_.emplace_back(texture), ToImGui(rect.Min()), ToImGui(rect.Max()),
                                         {0, 1}, {1, 0}, Tinted(Color::White()));
}

}  // namespace platform
