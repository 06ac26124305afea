#pragma once

#include "platform/engine.h"

namespace platform {
class Sprite;
}

namespace game {

class Drivetrain;
class Label;
class Vehicle;

/// The gauge of the HUD: a needle for the engine's speed, and the vehicle's as a number. Any piece may be left out.
class SpeedMeter : public Component {
public:
    Ref<Object> diskArrow;  ///< The needle. It rests for a vehicle without a drivetrain.
    Vector2 arrowRange;     ///< Its clockwise angle at no and at full engine speed.
    Ref<Object> glow;       ///< Rises with the needle.
    Vector2 glowRange;      ///< Its local y at no and at full engine speed.
    Ref<Label> speedValue;
    Ref<Label> unitsLabel;
    Ref<Label> gearLabel;
    bool smooth = true;
    float smoothTime = 0.15f;  ///< Seconds.

private:
    void OnFrame() override;

    void MoveNeedle();

    Ref<Vehicle> vehicle_;
    Ref<Drivetrain> drivetrain_;
    float currentRPM_ = 0;  ///< As shown, from 0 to 1.
    float dampingSpeed_ = 0;
};

/// A bar as wide as a braking value.
class BrakingMeter : public Component {
public:
    Ref<Sprite> brakingBar;
    float currentValue = 0;  ///< From 0 to 1.

private:
    void OnFrame() override;
};

}  // namespace game
