#pragma once

#include <deque>
#include <map>
#include <optional>
#include <unordered_map>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/ref.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/debug_gui/internal/gui_fonts.h"
#include "platform/debug_gui/internal/gui_layout.h"

namespace platform {

inline ImVec2 ToImGui(Vector2 v) { return {v.x, v.y}; }
inline Rect Inset(const Rect& rect, Vector2 by) { return {rect.Min() + by, rect.Size() - 2 * by}; }

/// Widgets that are drawn together, in an ImGui window that covers the screen.
struct GuiLayer {
    int depth = 0;
    std::optional<int> window;
    bool hidesTouches = false;  ///< From the game, as the phone's own views do.

    /// Whether it is drawn before `other`.
    bool operator<(const GuiLayer& other) const {
        return depth != other.depth ? depth > other.depth : window < other.window;
    }
};

/// What the pointer does to a widget.
struct GuiTouch {
    bool hovered = false;
    bool held = false;
    bool clicked = false;
};

/// The state behind `DebugGui`. ImGui's frame begins with the first widget of an engine frame and ends in its late
/// phase, so the debug GUI costs nothing while nobody draws with it.
class GuiFrame : public Referable {
public:
    /// Something that was drawn and that stops the pointer or has a text.
    struct Widget {
        std::string text;
        Rect rect;  ///< Its visible part.
        GuiLayer layer;
        bool solid;
    };

    /// While it lives, widgets are laid out in a group of their own, and cut off at `clip`.
    class Group {
    public:
        Group(GuiFrame& frame, GuiLayout::Flow flow, const Rect& room, Vector2 origin, bool stretches,
              const std::optional<Rect>& clip);
        Group(const Group&) = delete;
        ~Group();

    private:
        GuiFrame& frame_;
        ImGuiID id_;
        bool clips_;
    };

    /// While it lives, widgets go to another layer.
    class Raised {
    public:
        Raised(GuiFrame& frame, const GuiLayer& layer);
        Raised(const Raised&) = delete;
        ~Raised();

    private:
        GuiFrame& frame_;
        GuiLayer outer_;
    };

    GuiFrame();
    GuiFrame(const GuiFrame&) = delete;
    ~GuiFrame() override;

    /// The frame, open for the widgets of the component whose turn it is.
    static GuiFrame& Open();
    /// Null until somebody has drawn.
    static const GuiFrame* Find();

    void SetDepth(int depth);
    int Depth() const { return layer_.depth; }
    GuiLayout& Layout() { return layouts_.back(); }
    Rect ScreenRect() const;

    /// Stays the same from frame to frame while the widgets of this name come in the same order.
    ImGuiID MakeId(std::string_view name);
    /// The screen rectangle of a widget that shows a text.
    Rect Place(const GuiPlace& place, std::string_view text, const GuiStyle& style, Vector2 leastSize = {});
    /// Records a widget for `DebugGui::FindWidget`; false when none of it can be seen.
    bool Note(std::string_view text, const Rect& rect, bool solid);
    GuiTouch Interact(ImGuiID id, const Rect& rect);
    /// Whether the pointer is over a rectangle with no layer in front of it.
    bool IsPointerOver(const Rect& rect) const;

    void Fill(const Rect& rect, Color fill, float rounding);
    void DrawText(std::string_view text, const Rect& rect, const GuiStyle& style);
    void DrawPicture(const std::shared_ptr<Texture>& texture, const Rect& rect);
    /// A colour for ImGui, tinted by `color`.
    ImU32 Tinted(Color plain) const;

    // Of the last frame.
    const std::vector<Widget>& Shown() const { return shown_; }
    const Widget* SolidAt(Vector2 point) const;
    bool HoldsPointer() const { return holdsPointer_; }

    GuiFonts fonts;
    Color color = Color::White();
    Color contentColor = Color::White();
    ImGuiID editedField = 0;
    std::unordered_map<ImGuiID, float> scrollHeights;  ///< Of the scroll views' contents, when last drawn.

private:
    void Begin();
    void BeginTurn();
    void BeginLayer(const GuiLayer& layer);
    void End();

    // In gui_device.cpp.
    void ConnectDevice();
    void ReadInput();
    void ClaimKeys(bool drawn);
    void Submit();

    ImGuiContext* context_;
    bool open_ = false;
    int turn_ = 0;  ///< The id of the component that is drawing.
    GuiLayer layer_;
    std::map<GuiLayer, ImGuiWindow*> windows_;
    std::deque<GuiLayout> layouts_;
    std::unordered_map<ImGuiID, GuiLayout::Measures> measures_;
    std::unordered_map<ImGuiID, int> nameCounts_;
    std::deque<std::shared_ptr<Texture>> pictures_;  ///< ImGui's texture ids point at these.
    std::vector<Widget> widgets_;
    std::vector<Widget> shown_;
    bool hasKeys_ = false;
    bool holdsPointer_ = false;
};

}  // namespace platform
