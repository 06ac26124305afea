/*
 * Gives a tween's value for an elapsed time: eased within the duration, exactly the start before
 * it and the end after it.
 */
#include "common/animation_containers.h"

namespace common {

void AnimationContainer::Reset() {
    // The clock restarts too, so that a following `Advance` counts from now.
    Start();
    MoveTo(0);
}

Vector3 AnimationContainer::Sample(float time, Vector3 from, Vector3 change) const {
    if (IsWithin(time)) return Equations::ChangeVector(time, from, change, animationTime_, ease_);
    return time > animationTime_ ? from + change : from;
}

Color AnimationContainer::Sample(float time, Color from, Color change) const {
    if (IsWithin(time)) return Equations::ChangeColor(time, from, change, animationTime_, ease_);
    return time > animationTime_ ? from + change : from;
}

REGISTER_ENUM(TimeMode, RealTime, GameTime);

}  // namespace common
