#pragma once

#include "game/input/input_controll.h"
#include "game/input/widgets/held_finger.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

class DynamicDpad;
enum class CrashHandlingResult;

/// The stick for flying. It jumps to where a finger lands on its area, and writes the two cyclic controls.
class JoystickController : public Component {
public:
    Ref<Object> joystickPad;  ///< The knob.
    Ref<Object> joystickOuterRing;
    Ref<Object> joystickTotal;            ///< Carries both, and rests at its parent's origin.
    float joystickRange = 20;             ///< The knob's travel on each axis, in world units.
    float iPhoneAspectMultiplier = 1.5f;  ///< Widens that on a screen at least twice as wide as high.
    bool useMouse = true;                 ///< Under --editor it follows the mouse rather than the finger.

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

/// The floating stick of the arcade airplane: placed under the finger that lands on its area, it follows the finger
/// within a square, shows held or idle, and writes the two cyclic controls. It takes the flight manager's invert
/// setting, unless the flight manager flies an airplane that inverts for itself.
class FlightJoystick : public Component {
public:
    bool isInvert = false;
    bool lockJoy = false;        ///< It keeps its place instead of jumping under the finger.
    int joystickSensivity = 20;  ///< How fast the knob follows the finger.
    float joystickRange = 20;    ///< The knob's travel on each axis, in world units.
    float iPhoneAspectMultiplier = 1.5f;
    bool useMouse = true;     ///< Under --editor it follows the mouse rather than the finger.
    Ref<Object> joystickPad;  ///< The knob.
    Ref<Object> joystickOuterRing;
    Ref<Object> joystickTotal;  ///< Both.
    Color col_halfAlpha{1, 1, 1, 0.35f};
    Color col_fullAlpha2{1, 1, 1, 0.75f};  ///< The knob, held.
    Color col_fullAlpha1{1, 1, 1, 0.55f};  ///< The ring, held.

    bool UseJoy() const { return _useJoy; }
    void SetUseJoy(bool held);
    Vector2 Value() const { return value; }

    void HandleInvertInput(bool invert) { isInvert = invert; }
    void PadVisualEffect(bool fullAlpha);
    void UseJoystick_START() { SetUseJoy(true); }
    void UseJoystick_STOP();
    void FinishAction();
    void HandleGameFinished() { FinishAction(); }
    void HandleShouldGameEnd(CrashHandlingResult) { FinishAction(); }
    void HandleRespawnAirplane();
    void ResetJoy();
    void HandleVehicleLoaded();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void HandleTouchDown();
    void HandleTouchUp();
    void Publish();

    bool firstTouch = false;
    bool _useJoy = false;
    bool isInit = false;
    int currentTouchFingerId = -1;
    Vector2 value;
    Vector3 vec;
    Vector3 joyDefPos;
    HeldFinger touchJoy;
    std::array<Ref<AnalogInputHelper>, 2> inputHelpers;  ///< Up and down, then left and right.
    Ref<Sprite> knobSprite, ringSprite;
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
