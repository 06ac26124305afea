#include "game/input/steering/steering_choices.h"

#include <algorithm>

#include "game/input/pads/input_manager.h"
#include "game/input/player_input.h"
#include "game/input/steering/steering_options_manager.h"

namespace game {

void SteeringChoiceCommand::Show(bool chosen) {
    chosen_ = button->defaultState = chosen;
    button->SetStateWithoutEvent(chosen);
}

void SteeringChoiceCommand::HandleButtonStateChange(bool state, SwitchButton&) {
    // A switch also reports the state that it starts in, which is no choice of the player's.
    const bool isTap = state != chosen_;
    if (isTap && SteeringButtonsControll::Instance()) Choose();
    Show(chosen_);
}

void SetSteeringLayoutHandCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    if (const auto controll = SteeringButtonsControll::Instance()) {
        controll->SteeringHandChanged.Subscribe(this, [this](SteeringHand hand) { Show(hand == handValue); });
        controll->SteeringHandSet.Subscribe(this, [this](SteeringHand hand) { Show(hand == handValue); });
    }
}

void SetSteeringLayoutHandCommand::Choose() { SteeringButtonsControll::Instance()->SetSteeringHand(handValue); }

void SetSteeringLayoutTypeCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    if (const auto controll = SteeringButtonsControll::Instance()) {
        controll->SteeringTypeChanged.Subscribe(this, [this](int type) { Show(type == typeValue); });
        // A level that starts with a pad or the keyboard in use shows their layout and changes no choice, so the
        // stored choice comes only with this.
        controll->SteeringTypeSet.Subscribe(this, [this](int type) { Show(type == typeValue); });
    }
}

void SetSteeringLayoutTypeCommand::Choose() {
    InputManager::PutKeyboardAside();
    SteeringButtonsControll::Instance()->SetSteeringType(typeValue);
}

void ChangeSteeringLayoutButtonCommand::HandlePressed(Button&) {
    direction == ChangeDirection::Increase ? steeringControll->IncreaseState() : steeringControll->DecreaseState();
}

void WheelSensitivitySlider::OnCreate() {
    if (const auto manager = SteeringOptionsManager::Instance()) {
        manager->SteeringSetupLoaded.Subscribe(this, [this] { PrefSlider::OnFirstFrame(); });
    }
}

std::string WheelSensitivitySlider::PrefName() const {
    const auto manager = SteeringOptionsManager::Instance();
    const SteeringSetup* setup = manager ? manager->CurrentSteeringSetup() : nullptr;
    return setup ? PrefSlider::PrefName() + EnumName(setup->setupName) : "";
}

void WheelSensitivitySlider::UpdatePrefValue(float value) {
    PrefSlider::UpdatePrefValue(value);
    PlayerInput& input = PlayerInput::Instance();
    input.SetSteeringSensitivity(Lerp(input.maxSteerSensitivity, input.minSteerSensitivity, value));
}

void ShowElementWithSteeringSetup::OnCreate() {
    if (const auto manager = SteeringOptionsManager::Instance()) {
        manager->SteeringSetupSet.Subscribe(this, &ShowElementWithSteeringSetup::Apply);
    }
    Apply();
}

void ShowElementWithSteeringSetup::OnDestroy() {
    if (const auto manager = SteeringOptionsManager::Instance()) manager->SteeringSetupSet.UnsubscribeAll(this);
}

void ShowElementWithSteeringSetup::Apply() {
    const auto manager = SteeringOptionsManager::Instance();
    const SteeringSetup* setup = manager ? manager->CurrentSteeringSetup() : nullptr;
    const bool listed = setup && std::ranges::find(setups, setup->setupName) != setups.end();
    Owner().SetActive(listed == stateWithSetup);
}

REGISTER(SetSteeringLayoutHandCommand, SwitchButtonCommand) { FIELDS(handValue); }
REGISTER(SetSteeringLayoutTypeCommand, SwitchButtonCommand) { FIELDS(typeValue); }
REGISTER_ENUM(ChangeSteeringLayoutButtonCommand::ChangeDirection, Increase, Decrease);
REGISTER(ChangeSteeringLayoutButtonCommand, ButtonCommand) { FIELDS(steeringControll, direction); }
REGISTER(WheelSensitivitySlider, PrefSlider) {}
REGISTER(ShowElementWithSteeringSetup, Component) { FIELDS(setups, stateWithSetup); }

}  // namespace game
