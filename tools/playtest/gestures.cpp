/*
 * Turns places and movements that a script asks for into mouse and key input, spread over the
 * frames that the player runs. TakePlace settles on a point of the screen, which Tap and Drag then
 * use. Input is set between frames, so frames are run between moving, pressing and releasing to
 * let the game see them one after the other. Points are in pixels from the bottom left.
 */
#include "tools/playtest/gestures.h"

#include "platform/core/text.h"
#include "platform/debug_gui/debug_gui.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "tools/playtest/objects.h"

namespace tools {
namespace {

constexpr double kPatience = 3;  // Seconds that a window gets to slide in.
constexpr double kPressSeconds = 0.05, kRestSeconds = 0.25;
// How far a place may shift between two checks and still count as at rest.
constexpr float kRestingPixels = 0.5f;

Observation CanClickWidget(const std::string& text, Vector2& point) {
    const std::optional<Rect> widget = DebugGui::FindWidget(text);
    if (!widget) return {false, fmt::format("no widget \"{}\" is in view", text)};
    // The widget's y counts down from the top, a point's y up from the bottom: on a screen 720
    // high, a centre at 100 becomes 620.
    point = {widget->Center().x, Screen::Size().y - widget->Center().y};
    return {true, fmt::format("the widget is at {:.0f}", point)};
}

Observation CanTouchNext(Words& words, Vector2& point) {
    if (words.Accept("widget")) return CanClickWidget(words.Text("the widget's text"), point);
    return CanTouch(words.Text("an object or a point"), point);
}

const Condition kTouchable("touchable", "OBJECT | widget TEXT", "A finger could touch it now.",
                           [](Player&, Words& words) {
                               Vector2 point;
                               return CanTouchNext(words, point);
                           });

}  // namespace

std::optional<Vector2> ParsePoint(std::string_view word) {
    const std::vector<std::string> parts = Split(word, ',');
    if (parts.size() != 2) return std::nullopt;
    Vector2 point;
    for (int axis : {0, 1}) {
        // A part may be pixels or a percentage on its own, so "50%,360" is a point too. On a
        // screen 1280 wide, 50% gives 640. The bounds are left to the caller, since an offset may
        // be negative.
        const std::optional<float> number = TryParseFloat(TrimEnd(parts[axis], "%"));
        if (!number) return std::nullopt;
        point[axis] = parts[axis].ends_with('%') ? *number / 100 * Screen::Size()[axis] : *number;
    }
    return point;
}

Vector2 TakePlace(Player& player, Words& words) {
    player.Launch();
    // Peek leaves the word in the line. If it is no point, CanTouchNext still finds it there.
    if (const std::optional<Vector2> point = ParsePoint(words.Peek())) {
        words.Text("a point");
        if (!Rect({}, Screen::Size()).Contains(*point)) Fail("{} is off screen", *point);
        return *point;
    }
    Vector2 point;
    std::optional<Vector2> before;
    const auto isFreeAndAtRest = [&] {
        // A copy, so every try reads the same words. `words` itself moves on just once, in the
        // last check below.
        Words place = words;
        Observation observation = CanTouchNext(place, point);
        // The first try has nothing to compare with and never counts as at rest, so at least one
        // frame runs before a place is accepted.
        const bool atRest = before && Distance(*before, point) < kRestingPixels;
        before = point;
        observation.holds &= atRest;
        return observation;
    };
    // The result is not needed, as the check below decides. That one stands outside TryUntil, so
    // an object that is still missing then reaches the caller as Absent.
    player.TryUntil(isFreeAndAtRest, kPatience);
    // What never comes to rest is touched on the move.
    if (const Observation observation = CanTouchNext(words, point); !observation.holds) Fail("{}", observation.seen);
    return point;
}

void Glide(Player& player, double seconds, const std::function<void(float)>& place) {
    // At least one frame, so that a movement of no duration still reaches 1. Four frames give
    // 0.25, 0.5, 0.75 and 1.
    const int frames = Max(player.FramesIn(seconds), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        place(static_cast<float>(frame) / frames);
        player.Step();
    }
}

void Tap(Player& player, Vector2 point) {
    InputFeed::MoveMouse(point);
    // The game sees the pointer arrive before the button goes down, not both in one frame.
    player.Step();
    InputFeed::SetKey(Key::MouseLeft, true);
    player.Wait(kPressSeconds);
    InputFeed::SetKey(Key::MouseLeft, false);
    player.Step(2);
}

void Drag(Player& player, Vector2 from, Vector2 to, double seconds, Release release) {
    InputFeed::MoveMouse(from);
    player.Step();
    InputFeed::SetKey(Key::MouseLeft, true);
    player.Step();
    Glide(player, seconds, [&](float done) { InputFeed::MoveMouse(Lerp(from, to, done)); });
    // Holding still at the end leaves no speed in the finger when it lifts. Without the wait, the
    // release follows right on the last movement, as in a fling.
    if (release == Release::AtRest) player.Wait(kRestSeconds);
    InputFeed::SetKey(Key::MouseLeft, false);
    player.Step(2);
}

void TapKey(Player& player, Key key) {
    InputFeed::SetKey(key, true);
    player.Wait(kPressSeconds);
    InputFeed::SetKey(key, false);
    player.Step(2);
}

}  // namespace tools
