/*
 * Registers each named control with `PlayerInput` on creation and again on every enable, and
 * builds bare controls for widgets.
 */
#include "game/input/input_controll.h"

#include "game/input/player_input.h"

namespace game {

void InputControll::OnCreate() {
    // Filled in before registering, so an unnamed control goes in under its object's name.
    if (name.empty()) name = Owner().Name();
    PlayerInput::Instance().RegisterControll(*this);
}

void InputControll::OnEnable() { PlayerInput::Instance().RegisterControll(*this); }

AnalogInputHelper& AnalogInputHelper::AddTo(Object& object, std::string_view name) {
    return object.Add<AnalogInputHelper>([&](AnalogInputHelper& helper) { helper.name = name; });
}

REGISTER(InputControll, Component) { FIELDS(name).Probe("value", &InputControll::Value); }
REGISTER(AnalogInputHelper, InputControll) {}

}  // namespace game
