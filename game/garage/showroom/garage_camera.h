#pragma once

#include "platform/engine.h"

namespace game {

/// The showroom's camera: it flies to the pose of each vehicle that is shown, and eases on the way.
class GarageCamera : public Component {
public:
    float animationTime = 0.8f;  ///< Seconds of a flight.

    /// The camera of the loaded scenes; absent when there is none.
    static Ref<GarageCamera> Instance();

    /// Flies from where the camera is. A new flight replaces the one under way.
    void AnimateMovement(Vector3 position, Quaternion rotation);

private:
    Routine Fly(Vector3 fromPosition, Quaternion fromRotation, Vector3 toPosition, Quaternion toRotation);

    RoutineHandle flight_;
};

/// Turns the stand slowly about its vertical axis, and by as much as a finger drags across it.
class GarageTurntable : public Component {
public:
    float degreesPerSecond = 12;
    float degreesPerPixel = 0.35f;
    float resumeAfter = 2.5f;  ///< Seconds without a drag before it turns by itself again.

private:
    void OnFrame() override;

    float idleSeconds_ = 0;
};

}  // namespace game
