#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/input/key.h"
#include "platform/input/pad.h"
#include "platform/input/touch.h"

namespace platform {

/// What the player is doing in this frame. It changes only at the start of a frame, and nothing is lost: a press that
/// is shorter than a frame shows as down in one frame and up in the next. `InputFeed` is the other side.
class Input {
public:
    /// Raised at the start of a frame, when `Pads()` and `ActivePad()` already show the change.
    static inline StaticEvent<const std::shared_ptr<const Pad>&> PadConnected;
    static inline StaticEvent<const std::shared_ptr<const Pad>&> PadDisconnected;
    /// Null when the last pad has gone.
    static inline StaticEvent<const std::shared_ptr<const Pad>&> ActivePadChanged;

    // ---- Fingers. The left mouse button is one, and the wheel is two that pinch.

    static const std::vector<Touch>& Touches();
    /// While it is off, a finger that comes down beside another is ignored until it lifts. It starts on.
    static void SetMultiTouchEnabled(bool enabled);

    // ---- Keys, mouse buttons and numbered pad buttons

    static bool IsHeld(Key key);
    static bool WentDown(Key key);
    static bool WentUp(Key key);

    /// Pixels from the bottom left of the screen.
    static Vector2 MousePosition();
    /// The device's acceleration in units of gravity: x to the right of the screen, y to its top, z out of it.
    static Vector3 Acceleration();

    // ---- Pads

    /// In the order in which they came.
    static const std::vector<std::shared_ptr<const Pad>>& Pads();
    /// The pad that was connected or used last; null when there is none.
    static std::shared_ptr<const Pad> ActivePad();
    /// Where the d-pad and the left stick together push, as one step of a grid: (±1, 0), (0, ±1), or zero near rest.
    static Vector2 PadDirection(const Pad& pad);

    // ---- Axes by the names that Settings/Input gives them, unsmoothed. An unknown name is a fault.

    static float Axis(std::string_view name);
    /// An axis used as a button is held while it is not 0.
    static bool IsButtonHeld(std::string_view name) { return Axis(name) != 0; }
    static bool ButtonWentDown(std::string_view name);

    // ---- For what is drawn over the game and reads input first: the debug GUI and the phone's dialogs.

    /// Every key and mouse button that changed in this frame, in order, also while the keys are taken. A held key
    /// repeats as further downs.
    static const std::vector<KeyChange>& KeyChanges();
    /// The characters typed in this frame, as UTF-8.
    static const std::string& TypedText();
    /// Notches that the wheel has turned in this frame; away from the player is positive.
    static float WheelSteps();
    /// While the keys are taken, the game sees none go down.
    static void SetKeysTaken(bool taken);
    /// A finger that comes down where `covers` answers true is hidden from `Touches()` until it lifts.
    static void SetCover(std::function<bool(Vector2)> covers);
    static bool IsCovered(Vector2 position);
};

}  // namespace platform
