/*
 * Translates SDL's events into `InputFeed` reports. `Handle` deals with the keyboard and the mouse
 * and passes the rest to `HandlePad`, which opens and closes pads and shapes their axes. Tables
 * map SDL's codes to the engine's keys and controls, and codes without an entry become `Key::None`
 * or are passed over. `pads_` holds the open pads by SDL's instance id, the same id that
 * `InputFeed` is given, so reports from several pads stay apart.
 */
#include "platform/desktop/window_input_internal.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"

namespace platform::desktop {
namespace {

// Dead zones are shares of the full travel, from 0 to 1.
constexpr float kStickDeadZone = 0.18f;
constexpr float kTriggerDeadZone = 0.06f;

/// Keys that follow each other in both numberings.
struct KeyRun {
    // A run covers `count` codes from `first` on. SDL puts 0 after 9, so a run of ten that starts
    // at 1 ends with 0.
    SDL_Scancode first;
    Key key;
    int count = 1;
};

// Keys go by their place, not their cap, so WASD is under the left hand on every layout.
constexpr KeyRun kKeys[] = {
    {SDL_SCANCODE_A, Key::A, 26},           {SDL_SCANCODE_1, Key::Digit1, 10},
    {SDL_SCANCODE_KP_1, Key::Keypad1, 10},  {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},       {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},           {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_APPLICATION, Key::Menu},  {SDL_SCANCODE_RETURN, Key::Return},
    {SDL_SCANCODE_KP_ENTER, Key::Return},   {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},      {SDL_SCANCODE_LCTRL, Key::Control},
    {SDL_SCANCODE_RCTRL, Key::Control},     {SDL_SCANCODE_LALT, Key::Alt},
};

// The d-pad is absent because its four buttons make two axes, which `HandlePadButton` works out
// itself.
constexpr std::pair<SDL_GameControllerButton, PadControl> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadControl::Action1},
    {SDL_CONTROLLER_BUTTON_B, PadControl::Action2},
    {SDL_CONTROLLER_BUTTON_X, PadControl::Action3},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::Action4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightBumper},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadControl::LeftStickButton},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadControl::RightStickButton},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Command},
};

struct PadAxis {
    SDL_GameControllerAxis axis;
    PadControl control;
    float deadZone;
    // SDL's sticks read positive when pulled down; -1 turns that round so that up is positive.
    float sign = 1;
};

constexpr PadAxis kPadAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadControl::LeftStickX, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_LEFTY, PadControl::LeftStickY, kStickDeadZone, -1},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadControl::RightStickX, kStickDeadZone},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadControl::RightStickY, kStickDeadZone, -1},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadControl::LeftTrigger, kTriggerDeadZone},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadControl::RightTrigger, kTriggerDeadZone},
};

Key KeyAt(SDL_Scancode place) {
    for (const KeyRun& run : kKeys) {
        // D lies 3 places after A, so it becomes `Key::A` + 3. A place before the run gives a
        // negative offset and is passed over.
        const int offset = place - run.first;
        if (offset >= 0 && offset < run.count) return static_cast<Key>(static_cast<int>(run.key) + offset);
    }
    return Key::None;
}

Key MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::MouseLeft;
        case SDL_BUTTON_RIGHT: return Key::MouseRight;
        case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
        // `InputFeed::SetKey` drops `Key::None`, so further mouse buttons have no effect.
        default: return Key::None;
    }
}

/// From shares of the window, counted from its top left.
Vector2 ScreenPoint(Vector2 share) { return Vector2(share.x, 1 - share.y) * Screen::Size(); }

/// Exactly 0 inside the dead zone, and rising from there without a jump.
float ShapeAxis(Sint16 reading, float deadZone) {
    // With a dead zone of 0.18, a share of 0.59 gives 0.41 / 0.82 = 0.5, and -0.59 gives -0.5. The
    // lowest reading, -32768, comes out just beyond -1, which the clamp cuts back.
    const float share = static_cast<float>(reading) / SDL_JOYSTICK_AXIS_MAX;
    return std::copysign(Clamp01((std::abs(share) - deadZone) / (1 - deadZone)), share);
}

}  // namespace

WindowInput::~WindowInput() {
    // This runs before the members are destroyed, so the pads are closed while `controllers_`
    // still keeps SDL's subsystem running.
    for (const auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void WindowInput::Handle(const SDL_Event& event, Vector2 windowSize) {
    // Half a unit is added to aim at the middle of the spot. In a window 720 high, the bottom row,
    // y = 719, gives a share of 719.5 / 720, which stays just inside the screen once it is
    // flipped.
    const auto moveMouse = [&](int x, int y) {
        InputFeed::MoveMouse(ScreenPoint(Vector2(x + 0.5f, y + 0.5f) / windowSize));
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        // SDL sends further downs while a key is held; they are passed on as repeats.
        case SDL_KEYUP: return InputFeed::SetKey(KeyAt(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
        case SDL_MOUSEMOTION: return moveMouse(event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position is reported first, so the press lands where the click was made and not
            // where the mouse was last seen.
            moveMouse(event.button.x, event.button.y);
            return InputFeed::SetKey(MouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        case SDL_MOUSEWHEEL: return InputFeed::TurnWheel(event.wheel.preciseY);
        default: return HandlePad(event);
    }
}

void WindowInput::Rumble(int milliseconds) {
    constexpr Uint16 kStrength = 0x9000;
    // SDL takes an unsigned duration, in which a negative number would become a huge one.
    for (const auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, kStrength, kStrength, Max(milliseconds, 0));
}

void WindowInput::HandlePad(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the other pad events it is the instance
            // id. The id is therefore asked of the opened pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                const char* name = SDL_GameControllerName(pad);
                pads_[id] = pad;
                // SDL may know no name for a pad, and a string cannot be made from null.
                InputFeed::ConnectPad(id, name ? name : "Game pad");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // An id that is not in the map yields an empty entry, so a pad that was not opened is
            // neither closed nor reported.
            if (const auto entry = pads_.extract(event.cdevice.which)) {
                SDL_GameControllerClose(entry.mapped());
                InputFeed::DisconnectPad(entry.key());
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandlePadButton(event.cbutton); break;
        case SDL_CONTROLLERAXISMOTION:
            for (const PadAxis& axis : kPadAxes) {
                if (axis.axis != event.caxis.axis) continue;
                // A left stick pushed fully up reads -32768, is shaped to -1, and is reported as
                // 1.
                const float value = axis.sign * ShapeAxis(event.caxis.value, axis.deadZone);
                InputFeed::SetPadControl(event.caxis.which, axis.control, value);
            }
            break;
    }
}

void WindowInput::HandlePadButton(const SDL_ControllerButtonEvent& event) {
    for (const auto& [button, control] : kPadButtons) {
        if (button == event.button) return InputFeed::SetPadControl(event.which, control, event.state);
    }
    // Any button outside the table gets here. Both d-pad axes are worked out afresh from what is
    // held now: right alone gives 1, and right with left gives 0. For a button that is not on the
    // d-pad this just repeats the current values.
    const auto found = pads_.find(event.which);
    if (found == pads_.end()) return;
    const auto held = [&](SDL_GameControllerButton button) -> float {
        return SDL_GameControllerGetButton(found->second, button);
    };
    InputFeed::SetPadControl(event.which, PadControl::DPadX,
                             held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    InputFeed::SetPadControl(event.which, PadControl::DPadY,
                             held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
}

}  // namespace platform::desktop
