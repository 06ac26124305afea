#pragma once

// The interchangeable controls that are placed under the name "Steer".

#include "game/input/input_controll.h"

namespace game {

class Button;
class ObserverTouch;

/// A steering wheel that one finger turns, and that returns to the centre when it is let go.
class SteeringWheelGUI : public InputControll {
public:
    float maximumAngle = 540;  ///< Degrees from the centre to full lock.
    Ref<Object> modelOff;      ///< The idle and the held picture. Either may be left out.
    Ref<Object> modelOn;
    Ref<Object> model;               ///< What turns. Its position is the wheel's centre.
    float rotationSpeed = 5;         ///< How fast the picture follows the finger, per second.
    float minTouchSqrDistance = 30;  ///< A finger nearer to the centre than the root of this does not turn it.
    float returnTime = 1;            ///< Seconds from full lock to the centre. A car's steering replaces it.

    void SetModelState(bool state);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    void Grab(ObserverTouch& touch);
    void Turn(ObserverTouch& touch);
    void Release();
    void Return();
    void TakeReturnTime();
    Vector2 FromCentre(const ObserverTouch& touch) const;

    float currentAngle_ = 0;  ///< Degrees, counter-clockwise.
    float fingerAngle_ = 0;   ///< From straight up, 0 to 180 on either side.
    bool rotateBack_ = false;
    float releaseAngle_ = 0;
    float returnStart_ = 0;
};

/// Steers by the tilt of the device: gently near level, fully at about 0.4 g.
class SteeringAccelerometer : public InputControll {
private:
    void OnFrame() override;
};

/// Steers fully left or right while one of two buttons is held. Letting go of either centres it.
class ButtonSteer : public InputControll {
public:
    struct Buttons {
        Ref<Button> buttonLeft;
        Ref<Button> buttonRight;
    };

    Buttons buttons;

    void SetValue(int val) { targetValue_ = static_cast<float>(val); }

private:
    void OnFirstFrame() override;
    void OnFrame() override { InputControll::SetValue(targetValue_); }

    void Bind(Ref<Button> button, int value);

    float targetValue_ = 0;
};

/// Turns its object to show the steering, from whichever control.
class SteeringIndicator : public Component {
public:
    float maxRotation = 30;  ///< Degrees at full lock.

    /// Degrees, clockwise.
    float GetCurrentRotation() const;

private:
    void OnFrame() override { Owner().SetLocalEulerAngles({0, 0, -GetCurrentRotation()}); }
};

}  // namespace game
