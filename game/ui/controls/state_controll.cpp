/*
 * Turns touches into steps of a whole number and reports each step. Touch-down notes where the
 * finger landed; the end of a move, or the release if there was none, calls Step, which picks the
 * direction. IncreaseState and DecreaseState stop or wrap at the ends of the range, and ChangeTo
 * keeps the old state for the report.
 */
#include "game/ui/controls/state_controll.h"

#include "game/ui/touch/drag_observer.h"
#include "platform/render/camera.h"

namespace game {

void StateControll::OnFirstFrame() {
    TouchSurface::OnFirstFrame();
    ResetState();
}

void StateControll::IncreaseState() {
    // With a range of 0 to 2, state 2 goes to 0 if rotation is allowed; otherwise nothing changes
    // and no event is raised.
    if (state_ < maxState) return ChangeTo(state_ + 1);
    if (allowRotateState) ChangeTo(minState);
}

void StateControll::DecreaseState() {
    if (state_ > minState) return ChangeTo(state_ - 1);
    if (allowRotateState) ChangeTo(maxState);
}

void StateControll::ResetState() {
    state_ = lastState_ = defaultState;
    OnStateChange();
}

void StateControll::ChangeTo(int state) {
    lastState_ = std::exchange(state_, state);
    OnStateChange();
}

Vector3 StateControll::GetRelativePosition() const {
    return DragObserver::Instance()->Cam()->WorldToScreenPoint(Owner().Position());
}

void StateControll::HandleColliderTouchDown(ObserverTouch& touch) {
    wasMoving_ = false;
    touchDownPosition_ = touch.position;
}

void StateControll::HandleColliderEndMove(ObserverTouch& touch) {
    wasMoving_ = true;
    Step(touch);
}

void StateControll::HandleColliderTouchUp(ObserverTouch& touch) {
    // A move has already made its step in HandleColliderEndMove, and another here would count the
    // gesture twice.
    if (!wasMoving_) Step(touch);
}

void StateControll::Step(const ObserverTouch& touch) {
    const int along = static_cast<int>(axis);
    const float end = touch.position[along];
    const float slide = end - touchDownPosition_[along];
    // With a minimum of 5, a touch from 100 to 103 is a tap, and the side of the control that 103
    // lies on decides; a touch from 100 to 110 steps up.
    if (std::abs(slide) < minimumSlideDistance) {
        end > GetRelativePosition()[along] ? IncreaseState() : DecreaseState();
    } else if (slide != 0) {
        slide > 0 ? IncreaseState() : DecreaseState();
    }
}

void EnablingStateControll::OnStateChange() {
    for (const auto& shown : states) shown->SetActive(false);
    At(states, State())->SetActive(true);
    // Comes last, so that handlers of StateChange find the right object already shown.
    StateControll::OnStateChange();
}

REGISTER_ENUM(StateControll::Axis, x, y, z);
REGISTER(StateControll, TouchSurface) {
    FIELDS(maxState, minState, axis, defaultState, allowRotateState, minimumSlideDistance);
    type.Probe("state", &StateControll::State);
}
REGISTER(EnablingStateControll, StateControll) { FIELDS(states); }

}  // namespace game
