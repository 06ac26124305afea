#pragma once

#include "game/foundation/startup/component_singleton.h"
#include "game/input/steering/steering_types.h"

namespace game {

/// One way to steer: the object that carries its controls, for each hand.
struct SteeringType {
    Ref<Object> left;
    Ref<Object> right;
};

/// The layouts for one kind of vehicle.
struct SteeringSetup {
    SteeringSetupName setupName = SteeringSetupName::Car;
    SteeringHand defaultHand = SteeringHand::Right;
    int defaultType = 0;
    std::vector<SteeringType> steeringTypes;
};

/// Shows the one layout of controls that suits the vehicle, the player's choice and the connected pads.
class SteeringOptionsManager : public Component {
public:
    static constexpr int kPadType = 3;
    static constexpr int kDragRaceType = 4;

    std::vector<SteeringSetup> steeringSetups;

    Event<> SteeringSetupSet;     ///< Another setup has been selected.
    Event<> SteeringSetupLoaded;  ///< A setup has been asked for, be it the current one.

    static Ref<SteeringOptionsManager> Instance() { return SceneSingleton<SteeringOptionsManager>(); }

    /// A name that no setup carries is a warning, and keeps the current one.
    void SetSetup(SteeringSetupName name);
    void SetSteeringHand(SteeringHand hand);
    /// A type that the setup lacks means its default one.
    void SetSteeringType(int type);

    /// Null before the first selection.
    const SteeringSetup* CurrentSteeringSetup() const;
    /// The layout that is shown.
    Ref<Object> CurrentSteeringSetupObject() const { return shown_; }
    SteeringHand CurrentHand() const { return hand_; }
    int CurrentType() const { return type_; }
    /// The setup of the level's vehicle: what flies has controls of its own, whatever the settings of the player's
    /// car say.
    static SteeringSetupName SetupFor(SteeringSetupName carSetup);

private:
    void OnCreate() override;

    void HandleInputSettingsLoaded();
    void HandlePadConnected();
    void HandlePadDisconnected();
    void SelectSetup(SteeringSetupName name);
    void ShowLayout();
    void ShowGearSticksIfNeeded();

    std::optional<int> setupIndex_;
    Ref<Object> shown_;
    SteeringHand hand_ = SteeringHand::Right;
    int type_ = 0;
};

/// Keeps the player's choice of hand and steering type in the stored settings, and applies it. All setups share it.
class SteeringButtonsControll : public Component {
public:
    /// The stored choice has been applied to a new setup.
    Event<SteeringHand> SteeringHandSet;
    Event<int> SteeringTypeSet;
    /// Raised whenever a choice is made or applied.
    Event<SteeringHand> SteeringHandChanged;
    Event<int> SteeringTypeChanged;

    static Ref<SteeringButtonsControll> Instance() { return SceneSingleton<SteeringButtonsControll>(); }
    static int StoredType(int defaultType);

    /// Applies the stored choice, or the defaults of the current setup.
    void Init();
    /// These two do nothing while there is no setup.
    void SetSteeringHand(SteeringHand val);
    void SetSteeringType(int val);

private:
    void OnCreate() override;
};

}  // namespace game
