#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug_gui/gui_style.h"

namespace platform {

class Texture;

/// What `DebugGui::Dialog` and `DebugGui::Banner` show. Empty members are left out.
struct DialogCard {
    /// A line of text that the player may edit.
    struct Field {
        std::string placeholder;
        std::string text;
    };

    std::string badge;  ///< A small tag above the title, such as "simulated".
    std::string title;
    std::string message;
    std::vector<Field> fields;
    std::vector<std::string> buttons;  ///< The last one is the main one.
    bool opaque = false;               ///< Hides the game instead of dimming it, as a full-screen view does.
    Vector2 scroll;                    ///< Of a message that is too long for the screen; keep it between frames.
};

/// The immediate-mode GUI of the developer tools, drawn over everything else. Call it from `Component::OnDebugGui`,
/// which runs once a frame, also with nothing to draw on. Lengths are screen pixels, from the top left.
///
///     void OnDebugGui() override {
///         if (DebugGui::Button("Reset", Rect(10, 10, 120, 40))) Reset();
///         DebugGui::Row([&] {
///             DebugGui::Label("Name", GuiSize{.width = 80});
///             DebugGui::TextField(name);
///         });
///     }
class DebugGui {
public:
    using Content = std::function<void()>;

    /// May be read and changed at any time; changes last for the run.
    static GuiSkin& Skin();

    // The depth, the colours and the layout start afresh for each component.

    /// What has the lower depth is in front, and gets the clicks.
    static void SetDepth(int depth);
    static int Depth();
    /// Tints everything that follows.
    static void SetColor(Color color);
    /// Tints the texts that follow.
    static void SetContentColor(Color color);

    static void Label(std::string_view text, const GuiPlace& place = {}, const GuiStyle& style = Skin().label);
    static void Box(std::string_view text, const GuiPlace& place = {}, const GuiStyle& style = Skin().box);
    static void Picture(const std::shared_ptr<Texture>& texture, const GuiPlace& place);
    /// True in the frame in which it is clicked.
    static bool Button(std::string_view text, const GuiPlace& place = {}, const GuiStyle& style = Skin().button);
    /// True for as long as it is held.
    static bool RepeatButton(std::string_view text, const GuiPlace& place = {}, const GuiStyle& style = Skin().button);

    // These edit the value in place, and answer whether they changed it.

    static bool Toggle(bool& value, std::string_view text, const GuiPlace& place = {},
                       const GuiStyle& style = Skin().toggle);
    static bool TextField(std::string& text, const GuiPlace& place = {}, const GuiStyle& style = Skin().textField);
    static bool TextArea(std::string& text, const GuiPlace& place = {}, const GuiStyle& style = Skin().textArea);
    static bool Slider(float& value, float min, float max, const GuiPlace& place = {});

    /// Leaves a gap in the layout.
    static void Space(float pixels);
    /// Lays the content out side by side; what has no width of its own shares the spare room.
    static void Row(const Content& content);
    /// Lays the content out from top to bottom in a rectangle, and cuts it off there.
    static void Area(const Rect& rect, const Content& content, const GuiStyle& style = {});
    /// An area that scrolls up and down by `scroll.y`, which it keeps within the content. Laid out with no height, it
    /// takes the room that its neighbours leave.
    static void ScrollView(Vector2& scroll, const GuiPlace& place, const Content& content,
                           const GuiStyle& scrollbar = Skin().verticalScrollbar);
    /// A titled area in front of the rest of its depth. Dragging it moves `rect`.
    static void Window(int id, Rect& rect, std::string_view title, const Content& content,
                       const GuiStyle& style = Skin().window);

    /// A card in the middle of the screen, in front of everything, that takes all clicks. It grows with the screen.
    /// Answers the index of the button that was clicked in this frame.
    static std::optional<int> Dialog(DialogCard& card);
    /// A strip with the card's badge and title, in front of all but dialogs. True in the frame in which it is clicked.
    static bool Banner(const DialogCard& card, const Rect& rect);

    /// The height that a text needs at a width.
    static float TextHeight(std::string_view text, float width, const GuiStyle& style);

    // These tell of the last frame, and may be called from anywhere.

    /// Whether a widget is being pressed or dragged.
    static bool HoldsPointer();
    /// The visible part of the frontmost widget with this text (for an empty field of a dialog, its placeholder),
    /// unless something in front covers its middle.
    static std::optional<Rect> FindWidget(std::string_view text);
    /// Whether a click at this point would go to the debug GUI.
    static bool Covers(Vector2 point);
};

}  // namespace platform
