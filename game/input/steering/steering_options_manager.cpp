/*
 * Picks the set of layouts for the current vehicle and keeps one layout of it on screen. Once the
 * input settings are loaded, the manager selects a setup, shows a layout and raises
 * SteeringSetupSet; SteeringButtonsControll answers by reading the stored hand and type and
 * applying them through the manager's setters. The manager holds what is shown, while the stored
 * settings hold what the player chose, and the two differ while a pad's layout is up. That is how
 * the player's own type can come back when the last pad goes.
 */
#include "game/input/steering/steering_options_manager.h"

#include "game/cameras/settings/vehicle_settings_manager.h"
#include "game/foundation/settings/pref_names.h"
#include "game/input/driving/gear_stick.h"
#include "game/input/pads/input_manager.h"
#include "game/input/player_input.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/vehicles/aircraft/flight_simulator.h"
#include "game/vehicles/aircraft/fly_script.h"
#include "game/vehicles/aircraft/heli_controller.h"
#include "game/vehicles/spaceship/spaceship.h"

namespace game {
namespace {

// The key names no setup, which is what makes one choice serve them all. Changing the text would
// lose the choices already stored.
std::string ChoiceKey(PrefNamesInt name) { return PrefKey(name) + "SteeringOptionsManager+SteeringSetup"; }

const SteeringSetup* SetupInUse() {
    const Ref<SteeringOptionsManager> manager = SteeringOptionsManager::Instance();
    return manager ? manager->CurrentSteeringSetup() : nullptr;
}

}  // namespace

void SteeringOptionsManager::OnCreate() {
    PlayerInput& input = PlayerInput::Instance();
    input.InputSettingsLoaded.Subscribe(this, &SteeringOptionsManager::HandleInputSettingsLoaded);
    input.ManualReverseChanged.Subscribe(this, &SteeringOptionsManager::ShowGearSticksIfNeeded);
    InputManager::DeviceConnected->Subscribe(this, &SteeringOptionsManager::HandlePadConnected);
    InputManager::DeviceDisconnected->Subscribe(this, &SteeringOptionsManager::HandlePadDisconnected);
}

const SteeringSetup* SteeringOptionsManager::CurrentSteeringSetup() const {
    return setupIndex_ ? &At(steeringSetups, *setupIndex_) : nullptr;
}

void SteeringOptionsManager::HandleInputSettingsLoaded() {
    SetSetup(SetupFor(VehicleSettingsManager::Instance().CurrentVehicleSettings().steeringSettings.steeringSetup));
}

SteeringSetupName SteeringOptionsManager::SetupFor(SteeringSetupName carSetup) {
    const Ref<Vehicle> vehicle = PlayerInput::CurrentVehicle();
    if (!vehicle) return carSetup;
    // The first match wins, so a FlightSimulator counts as an airplane even if its object also
    // carries one of the components looked for below. The car's own setting is used only when
    // nothing here matches.
    if (vehicle.As<FlightSimulator>()) return SteeringSetupName::Airplane;
    if (vehicle->Owner().Get<HeliController>()) return SteeringSetupName::Helicopter;
    if (vehicle->Owner().Get<FlyScript>()) return SteeringSetupName::Jet;
    // The spaceship is steered, throttled and braked as a boat is, with no gears.
    if (vehicle.As<Spaceship>()) return SteeringSetupName::Boat;
    return carSetup;
}

void SteeringOptionsManager::SetSetup(SteeringSetupName name) {
    // On every load, not only a new setup: two cars of one setup may differ in whether they reverse by themselves.
    ShowGearSticksIfNeeded();
    if (!setupIndex_ || CurrentSteeringSetup()->setupName != name) SelectSetup(name);
    // Raised after the selection, so that listeners find the new setup in place, and even if the
    // setup stayed the same.
    SteeringSetupLoaded.Raise();
    if (InputManager::ActiveDevice()) HandlePadConnected();
}

void SteeringOptionsManager::SelectSetup(SteeringSetupName name) {
    const auto found = std::ranges::find(steeringSetups, name, &SteeringSetup::setupName);
    // This returns before setupIndex_ changes, so the old setup stays selected and its layout
    // stays up.
    if (found == steeringSetups.end()) return Log::Warning("There is no steering setup {}", EnumName(name));

    setupIndex_ = static_cast<int>(found - steeringSetups.begin());
    for (const SteeringSetup& setup : steeringSetups) {
        for (const SteeringType& type : setup.steeringTypes) {
            // The layout on screen is left alone here, since the new setup may share it;
            // ShowLayout switches it off only if another one replaces it.
            if (type.left != shown_) type.left->SetActive(false);
            if (type.right != shown_) type.right->SetActive(false);
        }
    }
    // The setters called through SteeringSetupSet do nothing for an unchanged hand and type.
    // Without this call, a stored choice equal to the current one would leave the new setup's
    // layout hidden.
    ShowLayout();
    SteeringSetupSet.Raise();
}

void SteeringOptionsManager::SetSteeringHand(SteeringHand hand) {
    if (std::exchange(hand_, hand) != hand) ShowLayout();
}

void SteeringOptionsManager::SetSteeringType(int type) {
    if (std::exchange(type_, type) != type) ShowLayout();
}

void SteeringOptionsManager::ShowLayout() {
    const SteeringSetup* setup = CurrentSteeringSetup();
    if (!setup) return;
    // In a setup of three types, 0 to 2 are valid and a type of 3 becomes defaultType, which must
    // itself be a valid index. Only the manager's copy is replaced; the stored choice keeps its
    // number.
    if (type_ < 0 || type_ >= std::ssize(setup->steeringTypes)) type_ = setup->defaultType;
    const SteeringType& type = At(setup->steeringTypes, type_);
    const Ref<Object> next = hand_ == SteeringHand::Left ? type.left : type.right;
    if (shown_ && shown_ != next) shown_->SetActive(false);
    shown_ = next;
    shown_->SetActive(true);
}

void SteeringOptionsManager::ShowGearSticksIfNeeded() {
    // A vehicle answers whether it reverses by itself.
    const bool needed = !PlayerInput::Instance().ManualReverse();
    // Sticks in hidden layouts are included, so that they are already right when their layout is
    // shown later.
    for (const auto& stick : Owner().GetAllInChildren<GearStick>(Include::Inactive)) stick->SetShown(needed);
}

void SteeringOptionsManager::HandlePadConnected() {
    const SteeringSetup* setup = CurrentSteeringSetup();
    if (!setup) return;
    // The pad's layout has index 3, so the setup needs at least four types; with fewer, asking for
    // it would replace the player's layout with the default one. The manager's own setter is used,
    // not the one of SteeringButtonsControll, so the stored choice is not overwritten.
    if (InputManager::ActiveDevice() && std::ssize(setup->steeringTypes) > kPadType) {
        SetSteeringType(kPadType);
    } else {
        Log::Warning("Steering layout for MFi controller not defined");
    }
}

void SteeringOptionsManager::HandlePadDisconnected() {
    // The keyboard or a second pad may still be there, and would never connect again to bring its layout back.
    if (setupIndex_ && !InputManager::ActiveDevice()) SetSteeringType(SteeringButtonsControll::StoredType(0));
}

void SteeringButtonsControll::OnCreate() {
    SteeringOptionsManager::Instance()->SteeringSetupSet.Subscribe(this, &SteeringButtonsControll::Init);
}

int SteeringButtonsControll::StoredType(int defaultType) {
    return RemotePrefsAgent::GetInt(ChoiceKey(PrefNamesInt::SteeringType), defaultType);
}

void SteeringButtonsControll::Init() {
    const SteeringSetup* setup = SetupInUse();
    if (!setup) return;
    const auto hand = static_cast<SteeringHand>(
        RemotePrefsAgent::GetInt(ChoiceKey(PrefNamesInt::SteeringHand), static_cast<int>(setup->defaultHand)));
    // With a stored type of 1 and a pad's layout in use, the events below carry 1 while the
    // manager shows type 3.
    const int type = StoredType(setup->defaultType);
    SetSteeringHand(hand);
    if (InputManager::ActiveDevice() && std::ssize(setup->steeringTypes) > SteeringOptionsManager::kPadType) {
        // The type is stored and announced as ever, but the pad's layout stays up: a car's two setups share their
        // layouts, and switching the pad's off and on again in one frame leaves its meter and legend aside.
        RemotePrefsAgent::SetInt(ChoiceKey(PrefNamesInt::SteeringType), type);
        SteeringOptionsManager::Instance()->SetSteeringType(SteeringOptionsManager::kPadType);
        SteeringTypeChanged.Raise(type);
    } else {
        SetSteeringType(type);
    }
    // These come last, so that a listener to either finds both the hand and the type applied.
    SteeringHandSet.Raise(hand);
    SteeringTypeSet.Raise(type);
}

void SteeringButtonsControll::SetSteeringHand(SteeringHand val) {
    if (!SetupInUse()) return;
    RemotePrefsAgent::SetInt(ChoiceKey(PrefNamesInt::SteeringHand), static_cast<int>(val));
    SteeringOptionsManager::Instance()->SetSteeringHand(val);
    SteeringHandChanged.Raise(val);
}

void SteeringButtonsControll::SetSteeringType(int val) {
    if (!SetupInUse()) return;
    // The number is stored and announced as given, even if the manager falls back to the default
    // type. A choice that this setup lacks thus survives until a setup that has it. Storing and
    // applying come before the event, so listeners that look either up see the new choice.
    RemotePrefsAgent::SetInt(ChoiceKey(PrefNamesInt::SteeringType), val);
    SteeringOptionsManager::Instance()->SetSteeringType(val);
    SteeringTypeChanged.Raise(val);
}

REGISTER(SteeringType) { FIELDS(left, right); }
REGISTER(SteeringSetup) { FIELDS(setupName, defaultHand, defaultType, steeringTypes); }

REGISTER(SteeringOptionsManager, Component) {
    FIELDS(steeringSetups).Probe("layout", &SteeringOptionsManager::CurrentSteeringSetupObject);
}

REGISTER(SteeringButtonsControll, Component) {}

}  // namespace game
