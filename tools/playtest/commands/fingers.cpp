// Touching the screen.

#include "platform/input/input_feed.h"
#include "tools/playtest/gestures.h"

namespace tools {
namespace {

// Used when the line has no "in TIME".
constexpr double kDragSeconds = 0.5, kFlickSeconds = 0.1, kPinchSeconds = 0.5;
constexpr float kPinchLeastSpread = 80;  // Pixels.

/// A finger that a script has put down, under the words by which it named the place.
struct HeldFinger {
    // Stays as first given, even after the finger slides elsewhere, so `slide` and `lift` go on
    // using the word from `press`.
    std::string name;
    int64_t source = 0;
    Vector2 position;
};

// Source numbers only go up and are shared by `press` and `pinch`, so a new finger never takes the
// number of one that is still held.
struct Hand {
    std::vector<HeldFinger> held;
    int64_t nextSource = 0;
};

RunLocal<Hand> hand;

// When two fingers were pressed under the same name, the one pressed first is found. The iterator
// holds only until `held` is next changed.
std::vector<HeldFinger>::iterator TakeHeld(Words& words) {
    const std::string name = words.Text("what is held");
    const auto finger = std::ranges::find(hand->held, name, &HeldFinger::name);
    if (finger == hand->held.end()) Fail("no finger was pressed on {}", name);
    return finger;
}

/// "by DX,DY", or "to" a point or an object.
Vector2 TakeDestination(Player& player, Words& words, Vector2 from) {
    if (words.Accept("to")) return TakePlace(player, words);
    words.Require("by");
    const std::optional<Vector2> offset = ParsePoint(words.Text("an offset"));
    if (!offset) Fail("an offset is written 100,0 or -20%,0");
    return from + *offset;
}

double TakeSeconds(const Player& player, Words& words, double otherwise) {
    return words.Accept("in") ? words.Duration(player.frameSeconds) : otherwise;
}

// The words are read in the order in which they are written: place, destination, time. The
// destination needs `from`, since "by" counts from there.
void Swipe(Player& player, Words& words, double usualSeconds, Release release) {
    const Vector2 from = TakePlace(player, words);
    const Vector2 to = TakeDestination(player, words, from);
    Drag(player, from, to, TakeSeconds(player, words, usualSeconds), release);
}

void Press(Player& player, Words& words) {
    // Noted before `TakePlace` uses the word up; it becomes the name of the finger if it stays
    // down.
    const std::string name(words.Peek());
    const Vector2 point = TakePlace(player, words);
    // A drag from the point to itself stands in for a press that lasts. It needs "for", because
    // nothing is kept in `hand` that `lift` could let go of later.
    if (name == "widget") {  // The debug GUI follows the mouse, and no other finger.
        words.Require("for");
        return Drag(player, point, point, words.Duration(player.frameSeconds), Release::Moving);
    }
    const int64_t source = hand->nextSource++;
    InputFeed::PlaceFinger(source, point);
    if (words.Accept("for")) {
        player.Wait(words.Duration(player.frameSeconds));
        InputFeed::LiftFinger(source);
    } else {
        hand->held.push_back({name, source, point});
    }
    player.Step();
}

void Slide(Player& player, Words& words) {
    HeldFinger& finger = *TakeHeld(words);
    const Vector2 from = finger.position;
    // The new place is stored before the glide starts, so the lambda reads it as the goal, and the
    // next `slide ... by` counts from it. `from` has to be a copy for that reason.
    finger.position = TakeDestination(player, words, from);
    Glide(player, TakeSeconds(player, words, kDragSeconds),
          [&](float done) { InputFeed::PlaceFinger(finger.source, Lerp(from, finger.position, done)); });
}

void Lift(Player& player, Words& words) {
    if (words.AtEnd()) {
        // The exchange empties the list and hands over the old one in a single step, so no lifted
        // finger stays on record.
        for (const HeldFinger& finger : std::exchange(hand->held, {})) InputFeed::LiftFinger(finger.source);
    } else {
        const auto finger = TakeHeld(words);
        // Lifted before the erase, which ends the iterator that the source is read through.
        InputFeed::LiftFinger(finger->source);
        hand->held.erase(finger);
    }
    player.Step();
}

void Pinch(Player& player, Words& words) {
    const Vector2 centre = TakePlace(player, words);
    words.Require("by");
    const float change = words.Number();
    // The spread never goes under 80 pixels: by 100 it runs from 80 to 180, and by -100 from 180
    // to 80.
    const float start = kPinchLeastSpread + Max(-change, 0.0f);
    const int64_t left = hand->nextSource++, right = hand->nextSource++;
    const auto place = [&](float done) {
        // Half the spread goes to each side, so the centre stays put while the fingers move.
        const Vector2 half = Vector2::Right() * (start + change * done) / 2;
        InputFeed::PlaceFinger(left, centre - half);
        InputFeed::PlaceFinger(right, centre + half);
    };
    // Both fingers go down at the starting spread and stay there for a frame before they move.
    place(0);
    player.Step();
    Glide(player, TakeSeconds(player, words, kPinchSeconds), place);
    InputFeed::LiftFinger(left);
    InputFeed::LiftFinger(right);
    player.Step();
}

void TurnWheel(Player& player, Words& words) {
    // The mouse is moved first, so that the wheel turns over the place named.
    InputFeed::MoveMouse(TakePlace(player, words));
    words.Require("by");
    InputFeed::TurnWheel(words.Number());
    player.Step();
}

const Command kTap("tap", "PLACE", "Touches an object, a point or `widget TEXT`, and lets go.",
                   [](Player& player, Words& words) { Tap(player, TakePlace(player, words)); });
const Command kDrag("drag", "PLACE by DX,DY|to PLACE [in TIME]", "Drags, rests and lets go.",
                    [](Player& player, Words& words) { Swipe(player, words, kDragSeconds, Release::AtRest); });
const Command kFlick("flick", "PLACE by DX,DY|to PLACE [in TIME]", "Drags fast and lets go on the move.",
                     [](Player& player, Words& words) { Swipe(player, words, kFlickSeconds, Release::Moving); });
const Command kPress("press", "PLACE [for TIME]", "Puts one more finger down, for a time or until `lift`.", &Press);
const Command kSlide("slide", "PLACE by DX,DY|to PLACE [in TIME]", "Moves the finger that was pressed there.", &Slide);
const Command kLift("lift", "[PLACE]", "Lifts the finger that was pressed there, or all.", &Lift);
const Command kPinch("pinch", "PLACE by PIXELS [in TIME]", "Spreads two fingers; below 0, closes them.", &Pinch);
const Command kWheel("wheel", "PLACE by NOTCHES", "Turns the mouse wheel there.", &TurnWheel);

}  // namespace
}  // namespace tools
