#pragma once

#include "common/easing.h"

namespace common {

/// The clock of a tween. Real time runs on while the game is paused or slowed.
enum class TimeMode { RealTime, GameTime };

inline float ReadClock(TimeMode mode) { return mode == TimeMode::GameTime ? Time::Now() : Time::RealNow(); }

/// Drives one property of one object from a start value to an end value. Making one writes nothing.
class AnimationContainer {
public:
    AnimationContainer(Object& transform, float animationTime, Ease ease)
        : transform_(transform), animationTime_(animationTime), ease_(ease) {}
    virtual ~AnimationContainer() = default;

    /// Writes the value for a time, and answers whether that lies within the duration, both ends included. Outside it
    /// the value is exactly the start or the end.
    virtual bool MoveTo(float elapsedTime) = 0;

    // To run it by its own clock: `Start`, then `Advance` each frame until that answers false.
    void Start() { startTime_ = CurrentTime(); }
    bool Advance() { return MoveTo(CurrentTime() - startTime_); }
    void Reset();
    float CurrentTime() const { return ReadClock(TimeMode::RealTime); }

protected:
    Object& Transform() const { return *transform_; }
    bool IsWithin(float time) const { return time >= 0 && time <= animationTime_; }
    Vector3 Sample(float time, Vector3 from, Vector3 change) const;
    Color Sample(float time, Color from, Color change) const;

private:
    Ref<Object> transform_;
    float animationTime_;
    Ease ease_;
    float startTime_ = 0;
};

/// A container for one of the vectors of a transform.
template <void (Object::*Write)(Vector3)>
class VectorAnimation : public AnimationContainer {
public:
    VectorAnimation(Object& transform, Vector3 from, Vector3 to, float animationTime, Ease ease)
        : AnimationContainer(transform, animationTime, ease), from_(from), change_(to - from) {}

    bool MoveTo(float elapsedTime) override {
        (Transform().*Write)(Sample(elapsedTime, from_, change_));
        return IsWithin(elapsedTime);
    }

private:
    Vector3 from_;
    Vector3 change_;
};

using MoveAnimation = VectorAnimation<&Object::SetLocalPosition>;
using ScaleAnimation = VectorAnimation<&Object::SetLocalScale>;
/// Eases each Euler angle by itself, so from 350 to 10 degrees it turns back through 180.
using RotationAnimation = VectorAnimation<&Object::SetLocalEulerAngles>;

}  // namespace common
