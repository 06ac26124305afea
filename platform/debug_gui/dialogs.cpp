// The cards by which the debug GUI stands in for a phone's own dialogs and views.

#include <limits>

#include "platform/debug_gui/internal/gui_frame.h"
#include "platform/debug_gui/internal/gui_text.h"

namespace platform {
namespace {

// Lower depths are in front, so no depth can go before a dialog's, and a banner comes just behind
// it.
constexpr int kDialogDepth = std::numeric_limits<int>::min();
constexpr int kBannerDepth = kDialogDepth + 1;
constexpr Vector2 kDesignedScreen(640, 720);  ///< Lengths below are pixels on a screen at least this large.

constexpr Color kPaper = Color::FromRgb(0xf8fafc);
constexpr Color kInk = Color::FromRgb(0x141a24);
constexpr Color kFaintInk = Color::FromRgb(0x566176);
constexpr Color kWell = Color::FromRgb(0xe4e9f1);
constexpr Color kBackdrop = Color::FromRgb(0x10151e);

/// The styles of a card's parts, for one size of screen.
struct CardLook {
    explicit CardLook(float scale) : scale(scale) {
        // Font sizes are rounded to whole pixels after scaling: at 0.75, a size of 16 becomes 12.
        const auto points = [&](float size) { return RoundToInt(size * scale); };
        badge = {.fontSize = points(12),
                 .textColor = Color::FromRgb(0x7a4b00),
                 .background = Color::FromRgb(0xffe2a8),
                 .alignment = Anchor::Center,
                 .bold = true,
                 .padding = Vector2(9, 3) * scale,
                 .rounding = 10 * scale};
        title = {.fontSize = points(22), .textColor = kInk, .wordWrap = true, .bold = true};
        message = {.fontSize = points(16), .textColor = kFaintInk, .wordWrap = true};
        field = {.fontSize = points(16),
                 .textColor = kInk,
                 .background = kWell,
                 .alignment = Anchor::Left,
                 .padding = Vector2(12, 0) * scale,
                 .rounding = 8 * scale};
        // The copies are made in this order on purpose: `button` takes the field's size,
        // background and padding, and `mainButton` then takes the bold, centred result.
        button = field;
        button.alignment = Anchor::Center;
        button.bold = true;
        mainButton = button;
        mainButton.textColor = Color::White();
        mainButton.background = DebugGui::Skin().accent;
    }

    float scale;
    GuiStyle badge, title, message, field, button, mainButton;
};

// Measured without wrapping, and with the padding of both sides.
Vector2 NaturalSize(GuiFrame& frame, std::string_view text, const GuiStyle& style) {
    return GuiText(frame.fonts, text, style, kInfinity).Size() + 2 * style.padding;
}

/// Where the parts of a dialog go, from the top left of its content.
struct CardPlan {
    // Everything is measured before anything is drawn, since the paper behind the card needs the
    // final `height`.
    CardPlan(GuiFrame& frame, const DialogCard& card, const CardLook& look, Vector2 room) {
        const float gap = 10 * look.scale;
        const float control = 46 * look.scale;
        // Puts a part below the last one, with a gap unless it is the first. At scale 1, a part 46
        // high after one of 20 starts at 30, and `height` becomes 76.
        const auto stack = [&](float width, float partHeight) {
            const Rect rect(0, height > 0 ? height + gap : 0, width, partHeight);
            height = rect.YMax();
            return rect;
        };
        const float count = static_cast<float>(card.buttons.size());
        // The width of each button when they stand in one row: two in a room of 440 with a gap of
        // 10 get 215 each. `Max` keeps a card without buttons from dividing by zero.
        const float share = (room.x - gap * (count - 1)) / Max(count, 1.0f);
        // One text too wide for its share is enough to give every button a row of its own.
        const bool sideBySide = std::ranges::all_of(
            card.buttons, [&](const std::string& text) { return NaturalSize(frame, text, look.button).x <= share; });

        const Vector2 badgeSize = NaturalSize(frame, card.badge, look.badge);
        if (!card.badge.empty()) badge = stack(badgeSize.x, badgeSize.y);
        if (!card.title.empty()) title = stack(room.x, DebugGui::TextHeight(card.title, room.x, look.title));
        if (!card.message.empty()) {
            const float rows = static_cast<float>(card.fields.size()) + (sideBySide ? 1 : count);
            // What the message may take so that the fields and buttons still fit. The two gaps are
            // the one above the message and the extra one above the buttons. With 648 of room, 60
            // used, one field and one row of buttons at scale 1, that is 648 - 60 - 20 - 2 * 56 =
            // 456. It never falls below one control's height, so on a very low screen the card can
            // outgrow the room.
            const float left = Max(room.y - height - 2 * gap - rows * (control + gap), control);
            message = stack(room.x, Min(DebugGui::TextHeight(card.message, room.x, look.message), left));
        }
        for (size_t i = 0; i < card.fields.size(); ++i) fields.push_back(stack(room.x, control));
        height += gap;
        for (size_t i = 0; i < card.buttons.size(); ++i) {
            // Only the first button of a shared row goes through `stack`, so the row adds to
            // `height` once.
            if (sideBySide && i > 0) {
                buttons.emplace_back(buttons.back().XMax() + gap, buttons.back().y, share, control);
            } else {
                buttons.push_back(stack(sideBySide ? share : room.x, control));
            }
        }
    }

    Rect badge, title, message;
    std::vector<Rect> fields, buttons;
    float height = 0;
};

void DrawPaper(GuiFrame& frame, const Rect& rect, float rounding) {
    constexpr int kShadowSteps = 4;
    for (int step = 1; step <= kShadowSteps; ++step) {
        // Each step reaches further out and lies a little lower. The faint layers overlap, so the
        // shadow is darkest near the paper: a rounding of 18 gives reaches from 2.16 to 8.64.
        const float reach = rounding * 0.12f * static_cast<float>(step);
        frame.Fill(Inset({rect.Min() + Vector2(0, reach / 2), rect.Size()}, {-reach, -reach}),
                   Color::Black().WithAlpha(0.06f), rounding + reach);
    }
    frame.Fill(rect, kPaper, rounding);
}

void DrawFields(DialogCard& card, const CardPlan& plan, const CardLook& look) {
    GuiStyle hint = look.field;
    hint.background = Color::Clear();
    hint.textColor = kFaintInk.WithAlpha(0.7f);
    for (size_t i = 0; i < card.fields.size(); ++i) {
        DebugGui::TextField(card.fields[i].text, plan.fields[i], look.field);
        // Checked after the field has run, so the hint goes in the same frame as the first typed
        // letter. Its clear background leaves the field's own visible.
        if (card.fields[i].text.empty()) DebugGui::Label(card.fields[i].placeholder, plan.fields[i], hint);
    }
}

}  // namespace

std::optional<int> DebugGui::Dialog(DialogCard& card) {
    GuiFrame& frame = GuiFrame::Open();
    const GuiFrame::Raised raised(frame, {.depth = kDialogDepth, .hidesTouches = true});
    const Rect screen = frame.ScreenRect();
    // The tighter side of the screen decides: 1280 by 720 gives 1, not 2. Below 0.75 the texts
    // would become too small, so the scale stops there.
    const CardLook look(Max(Min(screen.width / kDesignedScreen.x, screen.height / kDesignedScreen.y), 0.75f));
    const Vector2 margin = Vector2(26, 24) * look.scale;
    // Two of the three margins are the paper's own border; the third is split between the two
    // sides of the screen.
    const Vector2 room = Min(Vector2(440 * look.scale, kInfinity), screen.Size() - 3 * margin);
    const CardPlan plan(frame, card, look, room);
    const Vector2 size(room.x, plan.height);
    const Rect content(screen.Center() - size / 2, size);

    // Noted before the card's widgets, so that they come in front of it while the rest of the
    // screen still belongs to the dialog.
    frame.Note("", screen, true);
    frame.Fill(screen, kBackdrop.WithAlpha(card.opaque ? 1 : 0.6f), 0);
    DrawPaper(frame, Inset(content, -margin), 18 * look.scale);
    // The plan counts from zero, and this group's origin moves its rectangles to the card's place
    // on the screen.
    const GuiFrame::Group group(frame, GuiLayout::Flow::Column, content, content.Min(), true, std::nullopt);
    Label(card.badge, plan.badge, look.badge);
    Label(card.title, plan.title, look.title);
    // One pixel more at the top and bottom keeps a message that just fits from getting a scrollbar
    // through rounding.
    ScrollView(card.scroll, Inset(plan.message, {0, -1}), [&] { Label(card.message, {}, look.message); });
    DrawFields(card, plan, look);

    std::optional<int> clicked;
    for (size_t i = 0; i < card.buttons.size(); ++i) {
        const GuiStyle& style = i + 1 == card.buttons.size() ? look.mainButton : look.button;
        // The loop goes on after a click, so the remaining buttons are still drawn in that frame.
        if (Button(card.buttons[i], plan.buttons[i], style)) clicked = static_cast<int>(i);
    }
    return clicked;
}

bool DebugGui::Banner(const DialogCard& card, const Rect& rect) {
    GuiFrame& frame = GuiFrame::Open();
    const GuiFrame::Raised raised(frame, {.depth = kBannerDepth, .hidesTouches = true});
    // A strip 56 high has scale 1; from 84 up it stays at 1.5, and from 42 down at 0.75.
    const CardLook look(Clamp(rect.height / 56, 0.75f, 1.5f));
    const float margin = 12 * look.scale;
    // Noting the title over the whole strip lets `FindWidget` find the banner by it.
    frame.Note(card.title, rect, true);
    const GuiTouch touch = frame.Interact(frame.MakeId("#banner"), rect);
    DrawPaper(frame, rect, 10 * look.scale);

    Rect rest = Inset(rect, {margin, 0});
    if (!card.badge.empty()) {
        const Vector2 size = NaturalSize(frame, card.badge, look.badge);
        const Rect badge({rest.x, rest.Center().y - size.y / 2}, size);
        frame.Fill(badge, look.badge.background, look.badge.rounding);
        frame.DrawText(card.badge, badge, look.badge);
        // The title gets what is left to the right of the badge, or the whole inner width without
        // one.
        rest = Rect::FromMinMax({badge.XMax() + margin, rest.y}, rest.Max());
    }
    GuiStyle title = look.message;
    title.textColor = kInk;
    title.alignment = Anchor::Left;
    frame.DrawText(card.title, rest, title);
    return touch.clicked;
}

}  // namespace platform
