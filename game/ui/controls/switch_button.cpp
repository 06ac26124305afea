/*
 * Gives a button a lasting on or off state and makes the switches of a group exclusive. The first
 * frame and each tap go through SetState, which stores the state, updates the look and raises
 * StateChange. The group listens and turns the previous switch off through SetStateWithoutEvent.
 */
#include "game/ui/controls/switch_button.h"

namespace game {

void SwitchButton::OnFirstFrame() {
    Button::OnFirstFrame();
    SetState(defaultState);
    SetButtonVisualState();
    OnInit();
}

void SwitchButton::SetState(bool state) {
    SetStateWithoutEvent(state);
    OnStateChange();
}

void SwitchButton::SetStateWithoutEvent(bool state) {
    state_ = state;
    SetButtonVisualState();
}

// A switch that is not interactable still turns: only the base's release, and so `ButtonUp`, is withheld.
void SwitchButton::HandleColliderTouchUp(ObserverTouch& touch) {
    Button::HandleColliderTouchUp(touch);
    SetState(!state_);
}

// The base's animations are called by qualified name because this class overrides them with empty
// bodies, which keeps a mere press from changing the look.
void SwitchButton::SetButtonVisualState() { state_ ? Button::AnimateDown() : Button::AnimateCancel(); }

void SwitchButton::OnStateChange() { StateChange.Raise(state_, *this); }

void SwitchButtonGroup::OnCreate() {
    if (buttons.empty()) buttons = Owner().GetAllInChildren<SwitchButton>();
    for (const auto& button : buttons) {
        button->StateChange.Subscribe(this, &SwitchButtonGroup::HandleStateChange);
        button->Init.Subscribe(this, &SwitchButtonGroup::HandleInit);
        // Only the first switch that defaults to on keeps that default: off, on, on becomes off,
        // on, off.
        if (currentButton_) {
            button->defaultState = false;
        } else if (button->defaultState) {
            currentButton_ = button;
        }
    }
}

void SwitchButtonGroup::HandleInit(SwitchButton& button) {
    // A switch that starts on takes the group over, so of several the last to start wins.
    if (!button.State()) return;
    for (const auto& each : buttons) {
        if (each) each->SetStateWithoutEvent(false);
    }
    button.SetStateWithoutEvent(true);
    currentButton_ = button;
}

void SwitchButtonGroup::HandleStateChange(bool state, SwitchButton& button) {
    const bool isCurrent = currentButton_ == &button;
    if (state && !isCurrent) {
        if (currentButton_) currentButton_->SetStateWithoutEvent(false);
        currentButton_ = button;
    } else if (!state && isCurrent && !allowButtonDisabling) {
        // The switch is already off here, so it is turned on again. That raises a nested report
        // with state true for the current button, which matches neither branch, and the recursion
        // ends.
        button.SetState(true);
    }
}

REGISTER(SwitchButton, Button) { FIELDS(defaultState).Probe("state", &SwitchButton::State); }
REGISTER(SwitchButtonGroup, Component) { FIELDS(buttons, allowButtonDisabling); }

}  // namespace game
