// What a desktop has in place of a phone's controls: keys for a pad, keys for fingers, and the wheel for a pinch.

#include "platform/input/internal/input_state.h"
#include "platform/input/touch_targets.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"

namespace platform {
namespace {

constexpr float kPinchStartSpread = 120;  // Pixels.
// The least spread is above 0, so the two fingers cannot meet or change sides.
constexpr float kPinchLeastSpread = 8;
constexpr float kPinchPixelsPerSecond = 240;
constexpr float kPinchLingerSeconds = 0.25f;  // The fingers stay this long for the wheel's next notch.

// Goes through the names in order and passes over a control that is absent or cannot be touched
// now, so earlier names have priority.
std::optional<Vector2> FirstTouchablePoint(const std::vector<std::string>& controls) {
    for (const std::string& name : controls) {
        const Ref<Object> control = Find::Named(name);
        if (!control) continue;
        if (const TouchAim aim = AimAt(*control)) return aim.point;
    }
    return std::nullopt;
}

Vector2 PinchFingerPosition(int finger, Vector2 centre, float spread) {
    // Finger 0 is the left one: a centre at x 500 and a spread of 120 give 440 and 560.
    return centre + Vector2::Right() * (finger == 0 ? -spread / 2 : spread / 2);
}

}  // namespace

void InputState::PlayKeyboardPad() {
    std::array<float, kPadControlCount> values{};
    for (const PadKeys& binding : settings->padKeys) {
        if (!AnyHeld(binding.keys)) continue;
        // Repeated in each frame with a bound key held; Connect returns at once when the pad is
        // there. Until the first such key there is no keyboard pad, and the Set calls below do
        // nothing.
        pads.Connect(Pad::kKeyboardId, "Keyboard");
        // Opposite keys add up to rest: -1 and 1 give 0.
        values[static_cast<int>(binding.control)] += binding.value;
    }
    // Starts at 1 to pass over None. Controls without a held key are set to 0, which is how they
    // are released.
    for (int control = 1; control < kPadControlCount; ++control) {
        pads.Set(Pad::kKeyboardId, static_cast<PadControl>(control), Clamp(values[control], -1.0f, 1.0f));
    }
}

void InputState::PlayFingerKeys() {
    int64_t source = kFirstKeyFinger;
    for (const FingerKey& binding : settings->fingerKeys) {
        if (!IsHeld(binding.key)) {
            fingers.Lift(source);
        } else if (!WasHeld(binding.key)) {
            // The point is looked up only in the frame of the press, so the finger stays where it
            // landed, and a key that found nothing has to be pressed again.
            if (const auto point = FirstTouchablePoint(binding.controls)) PlaceFinger(source, *point);
        }
        // Counts down for idle bindings too, so a binding keeps its finger from frame to frame:
        // the first has -4, the second -5.
        --source;
    }
}

bool InputState::CanPinchAt(Vector2 centre) const {
    for (int finger : {0, 1}) {
        const Vector2 position = PinchFingerPosition(finger, centre, kPinchStartSpread);
        if (Input::IsCovered(position)) return false;
        const Ref<Object> touched = TouchedAt(position);
        // A point that touches nothing is fine; an object there must be one of the named surfaces,
        // or the pinch would work some other control.
        if (touched && std::ranges::count(settings->pinchSurfaces, touched->Name()) == 0) return false;
    }
    return true;
}

void InputState::PlayWheelPinch() {
    if (pinch_.running) {
        // Idle time counts only once the fingers have reached the wanted spread. From 120 to 160
        // pixels takes a sixth of a second at 240 a second, and the linger starts after that.
        pinch_.idleSeconds = pinch_.spread == pinch_.wantedSpread ? pinch_.idleSeconds + Time::RealDelta() : 0;
        pinch_.spread = MoveTowards(pinch_.spread, pinch_.wantedSpread, kPinchPixelsPerSecond * Time::RealDelta());
    } else if (wheelSteps != 0 && !fingers.IsDown(kMouseFinger) && CanPinchAt(mousePosition)) {
        pinch_ = {true, mousePosition, kPinchStartSpread, kPinchStartSpread};
    } else {
        return;
    }
    pinch_.wantedSpread = Max(pinch_.wantedSpread + wheelSteps * settings->pinchPixelsPerStep, kPinchLeastSpread);
    pinch_.running = pinch_.idleSeconds < kPinchLingerSeconds;
    for (int finger : {0, 1}) {
        if (pinch_.running) {
            // The fingers come down at the starting spread, because the wheel has changed only
            // wantedSpread so far; the movement begins in the next frame.
            fingers.Place(kPinchFingers[finger], PinchFingerPosition(finger, pinch_.centre, pinch_.spread));
        } else {
            fingers.Lift(kPinchFingers[finger]);
        }
    }
}

}  // namespace platform
