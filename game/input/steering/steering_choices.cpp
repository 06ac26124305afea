/*
 * Ties the steering widgets to `SteeringButtonsControll`, `SteeringOptionsManager` and
 * `PlayerInput`. The hand and type switches take their starting state from the first value
 * announced, follow later changes silently, and pass on a choice only when switched on. The slider
 * stores a value for each steering setup and turns it into a sensitivity within the vehicle's
 * range. The last component shows or hides its owner according to the current setup.
 */
#include "game/input/steering/steering_choices.h"

#include <algorithm>

#include "game/input/pads/input_manager.h"
#include "game/input/player_input.h"
#include "game/input/steering/steering_options_manager.h"

namespace game {

// Sets the state without its event, which would otherwise be taken for the player's choice. `Init`
// is raised last, so its listeners see both the default and the state in place.
void SteeringChoiceCommand::StartFrom(bool chosen) {
    button->defaultState = chosen;
    button->SetStateWithoutEvent(chosen);
    button->Init.Raise(*button);
}

void SteeringChoiceCommand::Follow(bool chosen) {
    if (button->State() != chosen) button->SetStateWithoutEvent(chosen);
}

void SteeringChoiceCommand::HandleButtonStateChange(bool state, SwitchButton&) {
    // Being switched off chooses nothing; only the switch that comes on speaks. The test for an
    // instance also covers `Choose`, which uses it unchecked.
    if (state && SteeringButtonsControll::Instance()) Choose();
}

void SetSteeringLayoutHandCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    if (const auto controll = SteeringButtonsControll::Instance()) {
        controll->SteeringHandSet.Subscribe(this, &SetSteeringLayoutHandCommand::HandleHandSet);
    }
}

void SetSteeringLayoutHandCommand::OnDestroy() {
    if (const auto controll = SteeringButtonsControll::Instance()) {
        // Which of the two subscriptions is live depends on whether the first hand has been
        // announced, so both are dropped.
        controll->SteeringHandSet.Unsubscribe(this, &SetSteeringLayoutHandCommand::HandleHandSet);
        controll->SteeringHandChanged.Unsubscribe(this, &SetSteeringLayoutHandCommand::HandleHandChanged);
    }
}

void SetSteeringLayoutHandCommand::HandleHandSet(SteeringHand hand) {
    const auto controll = SteeringButtonsControll::Instance();
    // Only the first announcement sets the starting state. Later ones would overwrite the button's
    // default, so from here on the switch listens for changes alone.
    controll->SteeringHandSet.Unsubscribe(this, &SetSteeringLayoutHandCommand::HandleHandSet);
    StartFrom(hand == handValue);
    controll->SteeringHandChanged.Subscribe(this, &SetSteeringLayoutHandCommand::HandleHandChanged);
}

void SetSteeringLayoutHandCommand::Choose() { SteeringButtonsControll::Instance()->SetSteeringHand(handValue); }

void SetSteeringLayoutTypeCommand::OnCreate() {
    SwitchButtonCommand::OnCreate();
    if (const auto controll = SteeringButtonsControll::Instance()) {
        controll->SteeringTypeSet.Subscribe(this, &SetSteeringLayoutTypeCommand::HandleTypeSet);
    }
}

void SetSteeringLayoutTypeCommand::OnDestroy() {
    if (const auto controll = SteeringButtonsControll::Instance()) {
        controll->SteeringTypeSet.Unsubscribe(this, &SetSteeringLayoutTypeCommand::HandleTypeSet);
        controll->SteeringTypeChanged.Unsubscribe(this, &SetSteeringLayoutTypeCommand::HandleTypeChanged);
    }
}

void SetSteeringLayoutTypeCommand::HandleTypeSet(int type) {
    const auto controll = SteeringButtonsControll::Instance();
    controll->SteeringTypeSet.Unsubscribe(this, &SetSteeringLayoutTypeCommand::HandleTypeSet);
    // With a `typeValue` of 2, an announced type of 2 starts the switch on and any other starts it
    // off.
    StartFrom(type == typeValue);
    controll->SteeringTypeChanged.Subscribe(this, &SetSteeringLayoutTypeCommand::HandleTypeChanged);
}

void SetSteeringLayoutTypeCommand::Choose() {
    // The keyboard is a pad here, whose layout would stand in for the one chosen until its next key.
    InputManager::PutKeyboardAside();
    SteeringButtonsControll::Instance()->SetSteeringType(typeValue);
}

void ChangeSteeringLayoutButtonCommand::HandlePressed(Button&) {
    direction == ChangeDirection::Increase ? steeringControll->IncreaseState() : steeringControll->DecreaseState();
}

void WheelSensitivitySlider::OnCreate() {
    if (const auto manager = SteeringOptionsManager::Instance()) {
        // The stored value's name depends on the setup, so the base's first-frame work is repeated
        // whenever a setup has loaded.
        manager->SteeringSetupLoaded.Subscribe(this, [this] { PrefSlider::OnFirstFrame(); });
    }
}

std::string WheelSensitivitySlider::PrefName() const {
    const auto manager = SteeringOptionsManager::Instance();
    const SteeringSetup* setup = manager ? manager->CurrentSteeringSetup() : nullptr;
    // The setup's name is appended so that each setup keeps its own value: a base name "Sens" and
    // a setup "Wheel" would give "SensWheel".
    return setup ? PrefSlider::PrefName() + EnumName(setup->setupName) : "";
}

void WheelSensitivitySlider::UpdatePrefValue(float value) {
    PrefSlider::UpdatePrefValue(value);
    PlayerInput& input = PlayerInput::Instance();
    // The maximum comes first, so the slider's 0 gives the maximum and 1 the minimum: with 0.4 to
    // 1.2, a value of 0.25 gives 1.0. As more means slower for a car, and a boat's ends are
    // swapped, 1 is the brisk end for both.
    input.SetSteeringSensitivity(Lerp(input.maxSteerSensitivity, input.minSteerSensitivity, value));
}

void ShowElementWithSteeringSetup::OnCreate() {
    if (const auto manager = SteeringOptionsManager::Instance()) {
        manager->SteeringSetupSet.Subscribe(this, &ShowElementWithSteeringSetup::Apply);
    }
    // A setup may have been chosen before this subscribed, so the present state is applied once by
    // hand.
    Apply();
}

void ShowElementWithSteeringSetup::OnDestroy() {
    if (const auto manager = SteeringOptionsManager::Instance()) manager->SteeringSetupSet.UnsubscribeAll(this);
}

void ShowElementWithSteeringSetup::Apply() {
    const auto manager = SteeringOptionsManager::Instance();
    const SteeringSetup* setup = manager ? manager->CurrentSteeringSetup() : nullptr;
    const bool listed = setup && std::ranges::find(setups, setup->setupName) != setups.end();
    // With `stateWithSetup` false the list works the other way round: the owner hides for the
    // listed setups and shows for the others. Having no setup counts as not listed.
    Owner().SetActive(listed == stateWithSetup);
}

REGISTER(SetSteeringLayoutHandCommand, SwitchButtonCommand) { FIELDS(handValue); }
REGISTER(SetSteeringLayoutTypeCommand, SwitchButtonCommand) { FIELDS(typeValue); }
REGISTER_ENUM(ChangeSteeringLayoutButtonCommand::ChangeDirection, Increase, Decrease);
REGISTER(ChangeSteeringLayoutButtonCommand, ButtonCommand) { FIELDS(steeringControll, direction); }
REGISTER(WheelSensitivitySlider, PrefSlider) {}
REGISTER(ShowElementWithSteeringSetup, Component) { FIELDS(setups, stateWithSetup); }

}  // namespace game
