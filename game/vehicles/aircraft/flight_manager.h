#pragma once

#include "game/foundation/startup/component_singleton.h"
#include "game/input/steering/steering_types.h"

namespace game {

/// What the airplane and the on-screen flight controls of a level share.
class FlightManager : public Component {
public:
    FlightSimulatorTypes flightSimulatorType = FlightSimulatorTypes::casual2;
    bool joystickIsInUse = false;    ///< A finger holds an on-screen flight stick.
    bool isInputModeInvert = false;  ///< The stick's vertical axis is inverted.

    Event<bool> InvertInput;
    /// Carries whether the brake button went down.
    Event<bool> BreakButtonPressedEvent;
    /// Asks the throttle lever to move. Carries a value, and whether the airplane is in the air.
    Event<float, bool> SetThrottleValEvent;

    /// Absent outside the airplane levels.
    static Ref<FlightManager> Instance() { return SceneSingleton<FlightManager>(); }

    void SetInvertInputMode(bool invert);
};

}  // namespace game
