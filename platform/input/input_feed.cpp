/*
 * Turns each call into a closure on the queue in `InputState`, to be applied later and in order.
 * Nothing in the input state but that queue changes here. A closure answers whether it could be
 * applied; false means that it has to wait, as when a finger has already changed in this frame.
 */
#include "platform/input/input_feed.h"

#include "platform/input/internal/input_state.h"

namespace platform {
namespace {

/// Queues a report. One that answers nothing never has to wait.
template <class Apply>
void Report(Apply apply) {
    // The queue holds functions that return bool, so a report without an answer is wrapped to
    // return true.
    InputState::Instance().reports.emplace_back([apply = std::move(apply)](InputState& state) {
        if constexpr (std::is_void_v<decltype(apply(state))>) {
            apply(state);
            return true;
        } else {
            return apply(state);
        }
    });
}

}  // namespace

void InputFeed::SetKey(Key key, bool down) {
    // The window reports keys without a counterpart as `Key::None`; they end here.
    if (key != Key::None) Report([=](InputState& state) { return state.SetKey(key, down); });
}

void InputFeed::Type(std::string text) {
    // Text is appended, so several reports in one frame add up.
    Report([text = std::move(text)](InputState& state) { state.typedText += text; });
}

void InputFeed::MoveMouse(Vector2 position) {
    Report([=](InputState& state) { return state.MoveMouse(position); });
}

void InputFeed::TurnWheel(float steps) {
    Report([=](InputState& state) { state.wheelSteps += steps; });
}

void InputFeed::PlaceFinger(int64_t source, Vector2 position) {
    Report([=](InputState& state) { return state.PlaceFinger(source, position); });
}

void InputFeed::LiftFinger(int64_t source) {
    // A finger that came down in this frame answers false, which keeps a short tap visible.
    Report([=](InputState& state) { return state.fingers.Lift(source); });
}

void InputFeed::SetAcceleration(Vector3 gravities) {
    Report([=](InputState& state) { state.acceleration = gravities; });
}

void InputFeed::ConnectPad(int id, std::string name) {
    Report([id, name = std::move(name)](InputState& state) { state.pads.Connect(id, name); });
}

void InputFeed::DisconnectPad(int id) {
    Report([=](InputState& state) { state.pads.Disconnect(id); });
}

void InputFeed::SetPadControl(int id, PadControl control, float value) {
    Report([=](InputState& state) { return state.pads.Set(id, control, value); });
}

void InputFeed::ReleaseAll() {
    // It queues like the rest, so presses reported earlier still come first.
    Report([](InputState& state) { return state.ReleaseAll(); });
}

}  // namespace platform
