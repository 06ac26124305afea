#pragma once

// The controls of the settings window that choose how the player steers.

#include "game/input/steering/steering_types.h"
#include "game/ui/controls/button_command.h"
#include "game/ui/controls/control_commands.h"
#include "game/ui/controls/pref_commands.h"

namespace game {

/// Base of a switch that stands for one of several choices. It starts from the choice that the steering controls
/// announce first, then follows every choice made, by whomever.
class SteeringChoiceCommand : public SwitchButtonCommand {
protected:
    /// The switch starts afresh from the announced choice, without reporting a change of state.
    void StartFrom(bool chosen);
    /// Turns the switch on or off to match a choice just made, without reporting a change of state.
    void Follow(bool chosen);

private:
    /// Only turning the switch on chooses; off, the group's other switch takes over as the choice changes.
    void HandleButtonStateChange(bool state, SwitchButton&) override;
    virtual void Choose() = 0;
};

class SetSteeringLayoutHandCommand : public SteeringChoiceCommand {
public:
    SteeringHand handValue = SteeringHand::Right;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleHandSet(SteeringHand hand);
    void HandleHandChanged(SteeringHand hand) { Follow(hand == handValue); }
    void Choose() override;
};

class SetSteeringLayoutTypeCommand : public SteeringChoiceCommand {
public:
    int typeValue = 0;  ///< An index into the setup's steering types.

private:
    void OnCreate() override;
    void OnDestroy() override;
    void HandleTypeSet(int type);
    void HandleTypeChanged(int type) { Follow(type == typeValue); }
    void Choose() override;
};

/// Steps a multi-state control.
class ChangeSteeringLayoutButtonCommand : public ButtonCommand {
public:
    enum class ChangeDirection { Increase, Decrease };

    Ref<EnablingStateControll> steeringControll;
    ChangeDirection direction = ChangeDirection::Increase;

private:
    void HandlePressed(Button&) override;
};

/// Sets how briskly the vehicle steers; its middle is the vehicle's own sensitivity. Each setup has its own position.
class WheelSensitivitySlider : public PrefSlider {
public:
    /// Empty while there is no setup.
    std::string PrefName() const override;

private:
    void OnCreate() override;
    void UpdatePrefValue(float value) override;
};

/// Shows exactly while the vehicle's setup is (or, with `stateWithSetup` off, is not) one of `setups`: an airplane
/// numbers the steering types its own way, so the controls window offers it choices named by what it does with them.
class ShowElementWithSteeringSetup : public Component {
public:
    std::vector<SteeringSetupName> setups;
    bool stateWithSetup = true;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Apply();
};

}  // namespace game
