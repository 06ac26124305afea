/*
 * Keeps the player's flight settings and the brake button in step with the flight manager. The
 * invert and mode switches read their stored number on the first frame, apply it through the same
 * setter that a touch uses, and so write it back, show it and pass it on in one go. Invert
 * switches also listen to the flight manager's event and read the store again when a menu opens,
 * which is how several of them come to agree. The brake button stores nothing and is shown and
 * hidden through static calls.
 */
#include "game/input/flight/flight_switches.h"

#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/touch/observer_collider.h"
#include "game/vehicles/aircraft/flight_manager.h"
#include "game/vehicles/aircraft/fly_script.h"

namespace game {
namespace {

constexpr std::string_view kInvertKey = "invertInput";
/// In the main menu the switch only stores the choice; the flight manager there flies nothing.
constexpr std::string_view kMenuScene = "menu";
// Neither 0 nor 1, so a missing choice can be told from a stored one.
constexpr int kInvertNotStored = 100;

// The numbers below are what saved choices hold; changing one would make old saves select another
// mode.
constexpr std::string_view kFlightModeKey = "GameSteeringFlightMode";
// These are not the enumeration's numbers.
constexpr int kStoredCasual1 = 0;
constexpr int kStoredPro = 1;
constexpr int kStoredCasual2 = 2;

}  // namespace

void InvertJoystickButton::OnFirstFrame() {
    // Runs before the subscriptions, so isON_ already holds the stored choice when the first touch
    // or event compares against it.
    Check();
    Owner().Get<ObserverCollider>()->TouchDown.Subscribe(this, &InvertJoystickButton::HandleTouchDown);
    if (const auto flight = Flight()) {
        flight->InvertInput.Subscribe(this, [this](bool invert) {
            // Set calls the flight manager again, so a value already shown is ignored; this keeps
            // an echoed event from going round in circles.
            if (invert != isON_) Set(invert);
        });
    }
    MenuManager::Instance().MenuOpen.Subscribe(this, &InvertJoystickButton::Check);
}

Ref<FlightManager> InvertJoystickButton::Flight() {
    return Scenes::ActiveName() == kMenuScene ? nullptr : FlightManager::Instance();
}

void InvertJoystickButton::HandleTouchDown() {
    if (isON_) {
        SetOff();
    } else {
        SetOn();
    }
    if (const auto flight = Flight()) flight->SetInvertInputMode(isON_);
}

void InvertJoystickButton::Check() {
    const int stored = RemotePrefsAgent::GetInt(kInvertKey, kInvertNotStored);
    // A missing choice counts as off, and Set then stores it as 0. A stored 7 would match neither
    // test and leave the switch alone.
    if (stored == 0 || stored == kInvertNotStored) SetOff();
    if (stored == 1) SetOn();
}

void InvertJoystickButton::Set(bool on) {
    RemotePrefsAgent::SetInt(kInvertKey, on ? 1 : 0);
    // Updated before the flight manager is told, so that an event raised from that call finds the
    // new state and stops at the guard.
    isON_ = on;
    visON->SetActive(on);
    visOFF->SetActive(!on);
    if (const auto flight = FlightManager::Instance()) flight->SetInvertInputMode(on);
}

void SteeringModeSwitch::OnFirstFrame() {
    using enum FlightSimulatorTypes;
    ocCas2->TouchDown.Subscribe(this, [this] { SetModeVal(casual2); });
    ocPro->TouchDown.Subscribe(this, [this] { SetModeVal(pro); });
    const int stored = RemotePrefsAgent::GetInt(kFlightModeKey, kStoredCasual2);
    // An unknown number, say 5, falls through to casual2, and SetModeVal stores that in its place.
    SetModeVal(stored == kStoredCasual1 ? casual1 : stored == kStoredPro ? pro : casual2);
}

void SteeringModeSwitch::SetModeVal(FlightSimulatorTypes type) {
    using enum FlightSimulatorTypes;
    if (const auto flight = FlightManager::Instance()) flight->flightSimulatorType = type;
    RemotePrefsAgent::SetInt(kFlightModeKey, type == casual1 ? kStoredCasual1
                                             : type == pro   ? kStoredPro
                                                             : kStoredCasual2);
    // With casual1 neither choice is lit: both OFF objects are active.
    proModeON->SetActive(type == pro);
    proModeOFF->SetActive(type != pro);
    casual_2_ModeON->SetActive(type == casual2);
    casual_2_ModeOFF->SetActive(type != casual2);
}

void BreakButton::OnFirstFrame() {
    Owner().Get<ObserverCollider>()->TouchDown.Subscribe(this, &BreakButton::HandleTouchDown);
    Hide();
}

void BreakButton::Show() {
    // Depends on Instance finding the button while its object is inactive, since Hide leaves it
    // so.
    if (const auto button = Instance()) button->Owner().SetActive(true);
}

void BreakButton::Hide() {
    if (const auto button = Instance()) button->Owner().SetActive(false);
}

void BreakButton::HandleTouchDown(ObserverTouch& touch) {
    // The object in the scene has to keep this exact name, or touches on it are ignored.
    if (touch.touchCollider->Owner().Name() != "BreakButton") return;
    FlyScript::BreakAirplane();
    Hide();
}

REGISTER(InvertJoystickButton, Component) { FIELDS(visON, visOFF); }

REGISTER(SteeringModeSwitch, Component) {
    FIELDS(ocCas2, ocPro, proModeON, proModeOFF, casual_2_ModeON, casual_2_ModeOFF);
}

REGISTER(BreakButton, Component) {}

}  // namespace game
