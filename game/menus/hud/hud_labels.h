#pragma once

#include "platform/engine.h"

namespace platform {
class Camera;
}

namespace game {

class Label;
class ObjectAnimation;

/// Slides in with the time penalties and bonuses of the last few seconds and their sum, and out again once none has
/// come for `visibleTime`. A penalty of the other sign starts the sum afresh.
class PenaltyHUDPanel : public Component {
public:
    Ref<ObjectAnimation> objectAnimation;  ///< None: the one on this object.
    Ref<Label> penaltyValueLabel;
    Ref<Object> penaltyState;
    Ref<Object> timeBonusState;
    float visibleTime = 2;  ///< Game seconds after the last penalty.

    float openTime = 0;
    float penaltySum = 0;  ///< Seconds: above 0 for penalties, below for bonuses.
    bool isOpened = false;

    /// Seconds; below 0 for a bonus.
    void ShowPenalty(float penalty);

private:
    void OnFirstFrame() override;
    Routine Panel();

    RoutineHandle panel_;
};

/// Shows the level's target time.
class TargetTime : public Component {
private:
    void OnCreate() override;
    void HandleLevelLoaded();

    Ref<Label> label_;
};

/// Turns an arrow in the plane of the screen towards a target, as the camera sees it: a target ahead of the player's
/// car, the way the top of the screen faces, points up, one to the right turns it clockwise, and one behind the car
/// points down, from a view behind the car and from one above it alike.
class TargetDirection : public Component {
public:
    Ref<Camera> cam;  ///< None: the camera that the player drives by, whichever view is on.
    Ref<Object> target;
    Ref<Object> arrow;

private:
    void OnFrame() override;
};

}  // namespace game
