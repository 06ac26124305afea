/*
 * Connects a command to the switch or state control that it follows: creation finds the control
 * and subscribes, and each change then reaches a virtual handler.
 */
#include "game/ui/controls/control_commands.h"

namespace game {

void SwitchButtonCommand::OnCreate() {
    if (!button) button = Owner().GetInChildren<SwitchButton>();
    if (!button) Fail("a switch command needs a SwitchButton on its object or below it");
    // Subscribing at creation, not on the first frame, lets the command hear the state that the
    // switch raises on its own first frame.
    button->StateChange.Subscribe(this, &SwitchButtonCommand::HandleButtonStateChange);
}

void SwitchObjectCommand::HandleButtonStateChange(bool state, SwitchButton&) {
    stateOn->SetActive(state);
    stateOff->SetActive(!state);
}

void StateControlCommand::OnCreate() {
    controll = Owner().Get<StateControll>();
    if (!controll) Fail("a state command needs a StateControll on its object");
    controll->StateChange.Subscribe(this, &StateControlCommand::HandleControllStateChange);
}

REGISTER(SwitchButtonCommand, Component) { FIELDS(button); }
REGISTER(SwitchObjectCommand, SwitchButtonCommand) { FIELDS(stateOn, stateOff); }
REGISTER(StateControlCommand, Component) {}

}  // namespace game
