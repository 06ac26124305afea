/*
 * Turns queued device reports into one frame's keys, fingers, pads, mouse movement and axes. In
 * the engine's input phase ReadFrame saves the last state, then applies reports from the front of
 * the queue until one answers false; that one stays first for the next frame, so none overtakes
 * it. Keys and wheel then stand in for pads and fingers, and pad buttons and axes are read last
 * because they depend on all of these.
 */
#include "platform/input/internal/input_state.h"

#include "platform/core/fault.h"
#include "platform/resources/resources.h"
#include "platform/scene/engine_loop.h"

namespace platform {
namespace {

// Holds only while the pad buttons end the Key enum.
constexpr int kPadButtonCount = kKeyCount - static_cast<int>(Key::PadButton0);

bool IsMouseButton(Key key) { return key >= Key::MouseLeft && key <= Key::MouseMiddle; }

}  // namespace

InputState& InputState::Instance() {
    static RunLocal<InputState> instance;
    return *instance;
}

InputState::InputState() : settings(Resources::Load<InputSettings>("Settings/Input")) {
    if (!settings) settings = std::make_shared<InputSettings>();
    axes.resize(settings->axes.size());
    previousAxes = axes;
    Engine::On(Phase::Input).Subscribe(this, &InputState::ReadFrame);
}

void InputState::ReadFrame() {
    BeginFrame();
    while (!reports.empty() && reports.front()(*this)) reports.pop_front();
    PlayKeyboardPad();
    PlayFingerKeys();
    PlayWheelPinch();
    fingers.EndFrame();
    ReadPadButtons();
    ReadAxes();
}

void InputState::BeginFrame() {
    // Copied before any report runs, since SetKey compares the two to tell whether a key has
    // already changed in this frame.
    wasHeld = held;
    keyChanges.clear();
    typedText.clear();
    mouseMovement = {};
    wheelSteps = 0;
    fingers.BeginFrame();
    pads.BeginFrame();
}

bool InputState::SetKey(Key key, bool down) {
    // A key that was up last frame and is held now refuses a release until the next frame, but
    // lets a repeated press pass.
    if (IsHeld(key) != WasHeld(key) && IsHeld(key) != down) return false;
    // The finger goes first: if it refuses, nothing has been recorded and the whole report can be
    // made again.
    if (key == Key::MouseLeft && !(down ? PlaceFinger(kMouseFinger, mousePosition) : fingers.Lift(kMouseFinger))) {
        return false;
    }
    keyChanges.push_back({key, down});
    const bool taken = IsMouseButton(key) ? Input::IsCovered(mousePosition) : keysTaken;
    // A taken press is listed in keyChanges but not held. A release clears the key even when
    // taken, so it cannot stick.
    if (!down || !taken) held[static_cast<int>(key)] = down;
    return true;
}

bool InputState::MoveMouse(Vector2 position) {
    // A button's change is seen where it happened, so a move after one waits.
    if (std::ranges::any_of(keyChanges, IsMouseButton, &KeyChange::key)) return false;
    if (fingers.IsDown(kMouseFinger) && !fingers.Place(kMouseFinger, position)) return false;
    if (mouseSeen_) mouseMovement += position - mousePosition;
    mousePosition = position;
    mouseSeen_ = true;
    return true;
}

bool InputState::PlaceFinger(int64_t source, Vector2 position) {
    return fingers.Place(source, position, Input::IsCovered(position));
}

bool InputState::ReleaseAll() {
    if (!fingers.CancelAll()) return false;
    pinch_ = {};
    bool all = true;
    for (int i = 0; i < static_cast<int>(Key::PadButton0); ++i) {
        // A refusal does not end the loop, so the other keys still go up. Pad buttons are left out
        // because ReadPadButtons sets them anew.
        if (held[i]) all &= SetKey(static_cast<Key>(i), false);
    }
    return all;
}

bool InputState::AnyHeld(const std::vector<Key>& keys) const {
    return std::ranges::any_of(keys, [this](Key key) { return IsHeld(key); });
}

void InputState::ReadPadButtons() {
    for (int button = 0; button < kPadButtonCount; ++button) {
        // Both enums must keep the same order here: PadButton4 is Action1 + 4, which is
        // LeftBumper.
        const auto control = static_cast<PadControl>(static_cast<int>(PadControl::Action1) + button);
        held[static_cast<int>(Key::PadButton0) + button] = pads.RealValue(control) > 0;
    }
}

void InputState::ReadAxes() {
    previousAxes.swap(axes);
    for (size_t i = 0; i < axes.size(); ++i) {
        const NamedAxis& axis = settings->axes[i];
        const float keys = static_cast<float>(AnyHeld(axis.positive) - AnyHeld(axis.negative));
        // The mouse is added outside the clamp: a key and a stick at 0.5 give 1, and 10 pixels at
        // 0.1 each make it 2.
        axes[i] = Clamp(keys + pads.RealValue(axis.pad), -1.0f, 1.0f) +
                  Dot(mouseMovement, {axis.perMousePixelX, axis.perMousePixelY});
    }
}

int InputState::AxisIndex(std::string_view name) const {
    const auto found = std::ranges::find(settings->axes, name, &NamedAxis::name);
    if (found == settings->axes.end()) Fail("Settings/Input has no axis \"{}\"", name);
    return static_cast<int>(found - settings->axes.begin());
}

}  // namespace platform
