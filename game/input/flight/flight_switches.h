#pragma once

#include "game/foundation/startup/component_singleton.h"
#include "game/input/steering/steering_types.h"

namespace game {

class FlightManager;
class ObserverCollider;
class ObserverTouch;

/// The stored switch that inverts the flight stick's pitch. All such switches agree.
class InvertJoystickButton : public Component {
public:
    Ref<Object> visON;
    Ref<Object> visOFF;

    /// Applies the stored choice. A value that is neither on nor off changes nothing.
    void Check();
    void SetOn() { Set(true); }
    void SetOff() { Set(false); }

private:
    void OnFirstFrame() override;
    /// Outside the main menu, the flight manager if there is one.
    static Ref<FlightManager> Flight();
    /// Switches over; outside the main menu it then tells the flight manager the new choice once more.
    void HandleTouchDown();

    void Set(bool on);

    bool isON_ = false;
};

/// The stored choice of flight mode. It offers two of the three; `casual1` comes only from the stored value.
class SteeringModeSwitch : public Component {
public:
    Ref<ObserverCollider> ocCas2;
    Ref<ObserverCollider> ocPro;
    Ref<Object> proModeON, proModeOFF;
    Ref<Object> casual_2_ModeON, casual_2_ModeOFF;

    void SetModeVal(FlightSimulatorTypes type);

private:
    void OnFirstFrame() override;
};

/// The airplane's brake button. It hides until the airplane is back on the runway, and again once it is touched.
class BreakButton : public Component {
public:
    static Ref<BreakButton> Instance() { return SceneSingleton<BreakButton>(); }
    static void Show();
    static void Hide();

private:
    void OnFirstFrame() override;

    void HandleTouchDown(ObserverTouch& touch);
};

}  // namespace game
