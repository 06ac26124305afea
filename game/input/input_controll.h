#pragma once

#include "platform/engine.h"

namespace game {

/// The names under which a control's value reaches the vehicles.
namespace control_names {
inline constexpr std::string_view kSteer = "Steer";
inline constexpr std::string_view kThrottle = "Throttle";
inline constexpr std::string_view kBrakes = "Brakes";
inline constexpr std::string_view kHandBrake = "HandBrake";
inline constexpr std::string_view kCyclicUpDown = "CyclicUpDown";
inline constexpr std::string_view kCyclicLeftRight = "CyclicLeftRight";
inline constexpr std::string_view kTailRotor = "TailRotor";
}  // namespace control_names

/// Base of every named control. Of those that share a name, `PlayerInput` reads the one that was enabled last.
class InputControll : public Component {
public:
    std::string name;  ///< Its object's name when left empty.

    /// From 0 to 1 for throttle, brakes and handbrake; from -1 (left, down) to 1 for the others.
    float Value() const { return value_; }

protected:
    void SetValue(float value) { value_ = value; }

    void OnCreate() override;
    void OnEnable() override;

private:
    float value_ = 0;
};

/// A bare control, for a widget that writes one or more names from outside.
class AnalogInputHelper : public InputControll {
public:
    static AnalogInputHelper& AddTo(Object& object, std::string_view name);

    using InputControll::SetValue;
};

}  // namespace game
