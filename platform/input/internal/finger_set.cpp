/*
 * Tracks fingers from touch to lift, and allows each one change of phase per frame. `BeginFrame`
 * settles the last frame's phases, `Place` and `Lift` then apply reports, and `EndFrame` copies
 * the visible fingers into `touches_`. `Place` and `Lift` return false when a change must wait for
 * a later frame.
 */
#include "platform/input/internal/finger_set.h"

#include <algorithm>

namespace platform {

void FingerSet::BeginFrame() {
    // A lifted finger stays for the frame that shows its end and goes here.
    std::erase_if(fingers_, [](const Finger& finger) { return !finger.touch.IsDown(); });
    for (Finger& finger : fingers_) {
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = {};
    }
}

bool FingerSet::Place(int64_t source, Vector2 position, bool hidden) {
    const auto found = std::ranges::find(fingers_, source, &Finger::source);
    if (found == fingers_.end()) {
        // With no fingers `all_of` is true, so the first one is visible even without multi-touch.
        const bool oneTooMany = !multiTouchEnabled && !std::ranges::all_of(fingers_, &Finger::hidden);
        fingers_.push_back({source, hidden || oneTooMany, {.fingerId = FreeFingerId(), .position = position}});
        return true;
    }
    Touch& touch = found->touch;
    if (touch.IsDown() && position == touch.position) return true;
    // A finger that began or ended in this frame cannot move as well.
    if (touch.phase != TouchPhase::Stationary && touch.phase != TouchPhase::Moved) return false;
    // Moves within a frame add up: from 10 to 14 to 20 gives 10.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    touch.phase = TouchPhase::Moved;
    return true;
}

bool FingerSet::Lift(int64_t source, TouchPhase phase) {
    const auto found = std::ranges::find(fingers_, source, &Finger::source);
    if (found == fingers_.end() || !found->touch.IsDown()) return true;
    if (found->touch.phase != TouchPhase::Stationary) return false;
    found->touch.phase = phase;
    return true;
}

bool FingerSet::CancelAll() {
    bool all = true;
    // `&=` does not stop at the first false, so each finger gets its turn.
    for (const Finger& finger : fingers_) all &= Lift(finger.source, TouchPhase::Canceled);
    return all;
}

void FingerSet::EndFrame() {
    touches_.clear();
    for (const Finger& finger : fingers_) {
        if (!finger.hidden) touches_.push_back(finger.touch);
    }
}

bool FingerSet::IsDown(int64_t source) const {
    const auto found = std::ranges::find(fingers_, source, &Finger::source);
    return found != fingers_.end() && found->touch.IsDown();
}

int FingerSet::FreeFingerId() const {
    int id = 0;
    // Hidden fingers block no id; with 0 and 2 visible, the next is 1.
    const auto hasId = [&](const Finger& finger) { return !finger.hidden && finger.touch.fingerId == id; };
    while (std::ranges::any_of(fingers_, hasId)) ++id;
    return id;
}

}  // namespace platform
