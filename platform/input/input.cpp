/*
 * Answers the game's questions about input from the one shared `InputState`. Reads return what
 * that state holds for the current frame and do not alter it. The setters for multi-touch, taken
 * keys and the cover write to it at once, without going through the queue that `InputFeed` fills.
 */
#include "platform/input/input.h"

#include "platform/input/internal/input_state.h"

namespace platform {
namespace {

InputState& State() { return InputState::Instance(); }

}  // namespace

const std::vector<Touch>& Input::Touches() { return State().fingers.Touches(); }
void Input::SetMultiTouchEnabled(bool enabled) { State().fingers.multiTouchEnabled = enabled; }

bool Input::IsHeld(Key key) { return State().IsHeld(key); }
// Compares this frame with the one before, so the answer is the same however often it is asked
// within a frame.
bool Input::WentDown(Key key) { return State().IsHeld(key) && !State().WasHeld(key); }
bool Input::WentUp(Key key) { return !State().IsHeld(key) && State().WasHeld(key); }

Vector2 Input::MousePosition() { return State().mousePosition; }
Vector3 Input::Acceleration() { return State().acceleration; }

const std::vector<std::shared_ptr<const Pad>>& Input::Pads() { return State().pads.All(); }
std::shared_ptr<const Pad> Input::ActivePad() { return State().pads.Active(); }

float Input::Axis(std::string_view name) { return State().axes[State().AxisIndex(name)]; }

bool Input::ButtonWentDown(std::string_view name) {
    const int index = State().AxisIndex(name);
    // A press is a step from 0 to something else; a swing from -1 straight to 1 is none.
    return State().axes[index] != 0 && State().previousAxes[index] == 0;
}

const std::vector<KeyChange>& Input::KeyChanges() { return State().keyChanges; }
const std::string& Input::TypedText() { return State().typedText; }
float Input::WheelSteps() { return State().wheelSteps; }
void Input::SetKeysTaken(bool taken) { State().keysTaken = taken; }
void Input::SetCover(std::function<bool(Vector2)> covers) { State().covers = std::move(covers); }
// With no cover set, nothing is covered; calling an empty function would throw.
bool Input::IsCovered(Vector2 position) { return State().covers && State().covers(position); }

Vector2 Input::PadDirection(const Pad& pad) {
    constexpr float kStickThreshold = 0.5f;
    // The sources add up, so a d-pad at 1 and a stick at -1 cancel out. A push of (0.6, -0.3) is
    // about 0.67 long and gives (1, 0); an exact diagonal goes to the vertical.
    const Vector2 push(pad.Value(PadControl::DPadX) + pad.Value(PadControl::LeftStickX),
                       pad.Value(PadControl::DPadY) + pad.Value(PadControl::LeftStickY));
    if (push.Length() < kStickThreshold) return {};
    return std::abs(push.x) > std::abs(push.y) ? Vector2(Sign(push.x), 0) : Vector2(0, Sign(push.y));
}

}  // namespace platform
