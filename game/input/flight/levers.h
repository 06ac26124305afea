#pragma once

// Levers that stay where the finger leaves them.

#include "game/input/input_controll.h"
#include "game/input/widgets/held_finger.h"

namespace platform {
class RigidBody;
}

namespace game {

/// A lever that rests in the middle of its bar, with a green bar for one side and a red one for the other.
class AnalogBarController : public Component {
public:
    enum class AnalogBarControllerType {
        vertical,    ///< Up is throttle and down is brakes.
        horizontal,  ///< Steering.
        heli,        ///< Up is throttle.
    };

    AnalogBarControllerType type = AnalogBarControllerType::vertical;
    float sensitivity = 4;       ///< How fast the value follows the lever, per second.
    Ref<Object> leverTrans;      ///< Placed at the middle of its travel.
    Ref<Object> leverTrans_MAX;  ///< Marks the top or right end.
    Ref<Object> barRedParent;    ///< The two bars, drawn by their scale.
    Ref<Object> barGreenParent;
    bool showRigidVelocityOnBars = false;  ///< Upright bars show the vehicle's speed in place of the value.
    float velocityOnBarFactor = 0.15f;     ///< Of a full bar, per metre a second.
    float deadZone = 0.075f;               ///< To each side of the middle, in the value's range.

    /// Puts the lever and its value back to the middle.
    void ResetSlider();

private:
    void OnCreate() override;
    void OnEnable() override { ResetSlider(); }
    void OnFrame() override;

    bool IsHorizontal() const { return type == AnalogBarControllerType::horizontal; }
    /// The value runs from -1 to 1 for steering, and from 0 to 1 otherwise.
    float DefaultValue() const { return IsHorizontal() ? 0 : 0.5f; }
    void HandleVehicleLoaded();
    void HandleGameFinished();
    void FollowFinger();
    void WriteOutputs();
    void DrawBars(float signedLength);

    HeldFinger finger_;
    Ref<AnalogInputHelper> main_;  ///< Steering or throttle.
    Ref<AnalogInputHelper> brakes_;
    Vector3 restPosition_;  ///< Local.
    float value_ = 0;
    float targetValue_ = 0;
    bool steeringEnabled_ = true;
    bool isDeadZone_ = false;
};

/// The airplane's throttle lever: 0 where it is placed and 1 at the marker.
class ThrottleController : public Component {
public:
    float sensitivity = 4;  ///< How fast the value follows the lever, per second.
    Ref<Object> leverTrans;
    Ref<Object> leverTrans_MAX;  ///< Marks the top end, under the same parent.
    Ref<Object> barGreenParent;  ///< Its height is the airplane's speed.
    float defaultValue = 0;

    /// Drops the lever; the value follows.
    void SetZeroVal();
    /// Sets the value to the default at once, and lets go of the finger.
    void ResetSlider();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void HandleSetThrottle(float, bool inAir);
    /// Writes the value, moves it a step towards the lever's, and writes it again.
    void Smooth();
    void Stop();
    void SetValueNow(float value);
    void MoveLeverTo(float y);
    float Top() const { return leverTrans_MAX->LocalPosition().y; }

    HeldFinger finger_;
    Ref<AnalogInputHelper> throttle_;
    float bottom_ = 0;   ///< The lever's local y at 0.
    float diffPos_ = 0;  ///< From the lever to the finger at the grab, so that it does not jump.
    float value_ = 0;
    float targetValue_ = 0;
};

}  // namespace game
