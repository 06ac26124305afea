/*
 * Finds the control behind each named channel and reads its value. Channels remember what they
 * found, so registering a control clears them all; otherwise a replacement under the same name
 * would go unread.
 */
#include "game/input/player_input.h"

namespace game {

PlayerInput& PlayerInput::Instance() {
    static RunLocal<PlayerInput> instance;
    return *instance;
}

void PlayerInput::RegisterControll(InputControll& controll) {
    controlls_[controll.name] = controll;
    ResetDefinedControls();
}

void PlayerInput::ResetDefinedControls() {
    for (Channel* channel :
         {&steer_, &throttle_, &brakes_, &handBrake_, &cyclicUpDown_, &cyclicLeftRight_, &tailRotor_}) {
        channel->cached = nullptr;
    }
}

float PlayerInput::ReadDevice(Channel& channel) {
    // A failed search is not remembered: the name is looked up again at each reading until a
    // control registers.
    if (!channel.cached) {
        if (const Ref<InputControll>* found = controlls_.Find(channel.name)) channel.cached = *found;
    }
    return channel.cached ? channel.cached->Value() : 0;
}

void PlayerInput::GearUp() {
    Log::Error("gear up function called");
    ActionInputRegistered.Raise(InputActions::GearUp, {});
}

void PlayerInput::GearDown() { ActionInputRegistered.Raise(InputActions::GearDown, {}); }

REGISTER_ENUM(InputActions, GearUp, GearDown, Handbrake, Engine);

}  // namespace game
