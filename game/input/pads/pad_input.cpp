/*
 * Polls the first pad that is not a keyboard and keeps its state in the shared `padInputData`. A
 * routine looks for the pad at intervals and replaces the whole state when one comes or goes,
 * while `Update` refreshes it each frame through the mapping chosen by the pad's name. Nothing is
 * read until the routine has marked a pad as connected.
 */
#include "game/input/pads/pad_input.h"

#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"

namespace game {
namespace {

constexpr int kConnectedDevice = 1;

PadInputMapping MappingFor(const std::string& padName) {
    const PadInputMapping padMappings[] = {
        {.padName = "MOGA"},
        {.padName = "Amazon Fire Game Controller", .L2 = Key::PadButton8, .R2 = Key::PadButton9},
        {.padName = "NVIDIA Corporation NVIDIA Controller"},
        {.padName = "ASUS Gamepad", .pause = Key::Escape},
    };
    // The first row whose name occurs in the pad's wins, so a longer name must stand before a
    // shorter one that it contains. A pad called "asus gamepad 2" matches the last row and pauses
    // with Escape.
    for (const PadInputMapping& mapping : padMappings) {
        if (ToLower(padName).find(ToLower(mapping.padName)) != std::string::npos) return mapping;
    }
    return {};
}

/// Empty when there is no pad.
std::string FirstJoystickName() {
    for (const auto& pad : Input::Pads()) {
        // Nameless pads are passed over, because an empty result means that there is no pad.
        if (!pad->IsKeyboard() && !pad->Name().empty()) return pad->Name();
    }
    return "";
}

void Track(bool isDown, bool& held, bool& pressed) {
    // This must come before `held` is overwritten, as it compares with the last frame. A button
    // down for three frames gives a press of true, false, false.
    pressed = isDown && !held;
    held = isDown;
}

}  // namespace

void PadInputData::Update() {
    if (!padConnected) return;
    if (!mapping) {
        mapping = MappingFor(padName);
        return;
    }
    ReadAxes(*mapping);
    ReadDPad(*mapping);
    ReadButtons(*mapping);
}

void PadInputData::ReadAxes(const PadInputMapping& map) {
    const auto stick = [&](const std::string& axis, bool flip) {
        const float value = flip ? -Input::Axis(axis) : Input::Axis(axis);
        // Each axis is cut on its own and not rescaled: with a dead zone of 0.05, 0.04 becomes 0
        // and 0.06 stays 0.06.
        return std::abs(value) < map.stickDeadZone ? 0 : value;
    };
    leftStick = {stick(map.leftStickHorizontal, map.flipHorizontalLeftStick),
                 stick(map.leftStickVertical, map.flipVerticalLeftStick)};
    rightStick = {stick(map.rightStickHorizontal, map.flipHorizontalRightStick),
                  stick(map.rightStickVertical, map.flipVerticalRightStick)};
    R2Analog = Input::Axis(map.R2Analog);
    L2Analog = Input::Axis(map.L2Analog);
}

void PadInputData::ReadDPad(const PadInputMapping& map) {
    const Vector2 axes(Input::Axis(map.dPadHorizontal), Input::Axis(map.dPadVertical));
    // Key and axis go into one call, so a pad that reports both for the same push still gives a
    // single press.
    Track(Input::IsHeld(map.dPadLeft) || axes.x < -map.dPadDeadZone, dPadLeft, dPadLeftPress);
    Track(Input::IsHeld(map.dPadRight) || axes.x > map.dPadDeadZone, dPadRight, dPadRightPress);
    Track(Input::IsHeld(map.dPadUp) || axes.y > map.dPadDeadZone, dPadUp, dPadUpPress);
    Track(Input::IsHeld(map.dPadDown) || axes.y < -map.dPadDeadZone, dPadDown, dPadDownPress);
    // Opposite directions cancel out to 0, and a diagonal such as right and up gives (1, 1), which
    // is longer than 1.
    dPadAxis = {static_cast<float>(dPadRight - dPadLeft), static_cast<float>(dPadUp - dPadDown)};
}

void PadInputData::ReadButtons(const PadInputMapping& map) {
    Track(Input::IsHeld(map.leftStickButton), leftStickButton, leftStickButtonPress);
    Track(Input::IsHeld(map.rightStickButton), rightStickButton, rightStickButtonPress);
    Track(Input::IsHeld(map.buttonA), buttonA, buttonAPress);
    Track(Input::IsHeld(map.buttonB), buttonB, buttonBPress);
    Track(Input::IsHeld(map.buttonX), buttonX, buttonXPress);
    Track(Input::IsHeld(map.buttonY), buttonY, buttonYPress);
    Track(Input::IsHeld(map.L1), L1, L1Press);
    Track(Input::IsHeld(map.L2), L2, L2Press);
    Track(Input::IsHeld(map.R1), R1, R1Press);
    Track(Input::IsHeld(map.R2), R2, R2Press);
    Track(Input::IsHeld(map.pause), pause, pausePress);
}

void PadInput::OnFirstFrame() {
    *padInputData = PadInputData();
    StartRoutine(WatchConnection());
}

Routine PadInput::WatchConnection() {
    while (true) {
        CheckConnection();
        co_await RealSeconds(padConnectionCheckInterval);
    }
}

void PadInput::CheckConnection() {
    const std::string name = FirstJoystickName();
    PadInputData& data = *padInputData;
    if (!data.padConnected && !name.empty()) {
        // The fresh value also drops the old mapping, so `Update` chooses one for the new name.
        // The name has to be set after this, or it would be reset.
        data = PadInputData(kConnectedDevice);
        data.padName = name;
        Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
        PadConnected->Raise();
    } else if (data.padConnected && name != data.padName) {
        // A different first pad counts as a loss too. If one pad replaces another between two
        // checks, this check raises `PadDisconnected` and the next one raises `PadConnected`.
        data = PadInputData();
        Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
        PadDisconnected->Raise();
    }
}

bool PadInput::KeepsScreenAwake() const { return Screen::SleepTimeoutValue() == SleepTimeout::NeverSleep; }

REGISTER(PadInput, Component) {
    FIELDS(padConnectionCheckInterval);
    type.Probe("padConnected", &PadInput::IsPadConnected).Probe("screenAwake", &PadInput::KeepsScreenAwake);
}

}  // namespace game
