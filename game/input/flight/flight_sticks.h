#pragma once

#include "game/input/input_controll.h"
#include "game/input/widgets/held_finger.h"

namespace game {

class DynamicDpad;

/// The stick for flying. It jumps to where a finger lands on its area, and writes the two cyclic controls.
class JoystickController : public Component {
public:
    Ref<Object> joystickPad;  ///< The knob.
    Ref<Object> joystickOuterRing;
    Ref<Object> joystickTotal;            ///< Carries both, and rests at its parent's origin.
    float joystickRange = 20;             ///< The knob's travel on each axis, in world units.
    float iPhoneAspectMultiplier = 1.5f;  ///< Widens that on a screen at least twice as wide as high.

    /// Whether it is held.
    bool UseJoy() const { return useJoy_; }
    void UseJoystick_START() { SetUseJoy(true); }
    void UseJoystick_STOP();
    void Reset();

private:
    void OnCreate() override;
    void OnEnable() override { Publish(Vector2::Zero()); }
    void OnFrame() override;

    void SetUseJoy(bool held);
    void HandleVehicleLoaded();
    void HandleGameFinished();
    void FollowFinger();
    void DriftHome();
    void Publish(Vector2 value);

    HeldFinger finger_;
    Ref<AnalogInputHelper> upDown_;
    Ref<AnalogInputHelper> leftRight_;
    bool useJoy_ = false;
    bool isPlaced_ = false;  ///< It has jumped to the finger of this hold.
};

/// Turns the d-pad on its object into the helicopter's throttle and tail rotor, each -1, 0 or 1, and turns the object
/// the way that is pushed.
class ThrottleTailController : public Component {
public:
    float turnSpeed = 10;           ///< Per second.
    Ref<DynamicDpad> rotationDpad;  ///< When given, this one turns the object instead.

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<DynamicDpad> dpad_;
    Ref<AnalogInputHelper> throttle_;
    Ref<AnalogInputHelper> tailRotor_;
};

/// Turns the d-pad on its object into the helicopter's two cyclic controls, with a small dead zone, and turns the
/// object the way that is pushed.
class CyclicController : public Component {
public:
    float movementSpeed = 10;
    float turnSpeed = 10;           ///< Per second.
    Ref<DynamicDpad> rotationDpad;  ///< When given, this one turns the object instead.

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<DynamicDpad> dpad_;
    Ref<AnalogInputHelper> upDown_;
    Ref<AnalogInputHelper> leftRight_;
};

}  // namespace game
