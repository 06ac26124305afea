#pragma once

#include "platform/input/key.h"
#include "tools/playtest/player.h"

// What a hand does, in frames of input. Taps and drags are made with the mouse, as a player's are.

namespace tools {

/// Takes a place from a line: a point ("640,360" in pixels, "50%,20%" of the screen, from the bottom left),
/// `widget TEXT`, or an object. Waits a little for it to be free and at rest, and fails when it cannot be touched.
Vector2 TakePlace(Player& player, Words& words);

/// Reads a point or an offset, as above; nothing when the word is not one.
std::optional<Vector2> ParsePoint(std::string_view word);

/// Runs frames, and before each calls `place` with how far the movement has got, up to 1.
void Glide(Player& player, double seconds, const std::function<void(float)>& place);

void Tap(Player& player, Vector2 point);

/// Whether a drag comes to rest before the finger lifts.
enum class Release { AtRest, Moving };
void Drag(Player& player, Vector2 from, Vector2 to, double seconds, Release release);

void TapKey(Player& player, Key key);

}  // namespace tools
