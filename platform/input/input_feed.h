#pragma once

#include <string>

#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/math/vector.h"

namespace platform {

/// How input gets into a run: the window and play scripts both report here between frames, and `Input` shows it from
/// the next frame on, in order. Positions are pixels from the bottom left of the screen.
class InputFeed {
public:
    /// A key or a mouse button. A down for a key that is held is a repeat.
    static void SetKey(Key key, bool down);
    static void Type(std::string text);

    static void MoveMouse(Vector2 position);
    static void TurnWheel(float steps);

    /// Puts a finger down or moves it. `source` is any number from 0 up by which the caller tells its fingers apart.
    static void PlaceFinger(int64_t source, Vector2 position);
    static void LiftFinger(int64_t source);

    static void SetAcceleration(Vector3 gravities);

    /// `id` is any number from 0 up by which the caller tells its pads apart.
    static void ConnectPad(int id, std::string name);
    static void DisconnectPad(int id);
    static void SetPadControl(int id, PadControl control, float value);

    /// Lets go of every key and cancels every finger, as when the window loses the focus.
    static void ReleaseAll();
};

}  // namespace platform
