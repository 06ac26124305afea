/*
 * Moves, scales, turns or shakes an object over frames of game time, and computes looping and
 * waving values from a clock. The "To" routines read their start when their body runs and give
 * Tween a function from eased progress to a value; Tween advances the time and writes the pose.
 * The "From" functions are plain calls that displace the object at once and return the matching
 * "To" routine. Loops and waves keep no state and rest on Cycles.
 */
#include "game/ui/animation/auto_tween.h"

#include "platform/core/random.h"

namespace game {
namespace {

/// Writes `valueAt` for the eased progress of each frame, and then the exact target.
template <class Value>
Routine Tween(Ref<Object> object, void (Object::*write)(Value), std::function<Value(float)> valueAt, Value target,
              float duration, Easer ease) {
    for (float elapsed = 0; elapsed < duration;) {
        // Time is added before the write, so the first frame already shows progress. With frames
        // of 0.1, a duration of 0.25 gives 0.4, 0.8 and 1; the exact target follows a frame later,
        // as an ease may miss 1 slightly. A duration of 0 writes the target without a wait.
        elapsed = Min(elapsed + Time::Delta(), duration);
        (*object.*write)(valueAt(ease(elapsed / duration)));
        co_await NextFrame();
    }
    (*object.*write)(target);
}

std::function<Vector3(float)> Straight(Vector3 from, Vector3 to) {
    return [=](float part) { return LerpUnclamped(from, to, part); };
}

// The offset is a fraction of the period: duration 2, offset 0.25 and time 1 give 0.75 cycles. The
// duration must not be 0.
float Cycles(float duration, float offsetPercent, float time) { return (duration * offsetPercent + time) / duration; }

// No cycles give 0.5, a quarter gives 1 and three quarters give 0.
float Swing(float cycles) { return 0.5f + 0.5f * std::sin(cycles * 2 * kPi); }

}  // namespace

Routine Auto::MoveTo(Ref<Object> transform, Vector3 target, float duration, Shape ease) {
    const auto valueAt = Straight(transform->LocalPosition(), target);
    co_await Tween(transform, &Object::SetLocalPosition, valueAt, target, duration, ease.easer);
}

Routine Auto::ScaleTo(Ref<Object> transform, Vector3 target, float duration, Shape ease) {
    const auto valueAt = Straight(transform->LocalScale(), target);
    co_await Tween(transform, &Object::SetLocalScale, valueAt, target, duration, ease.easer);
}

Routine Auto::RotateTo(Ref<Object> transform, Quaternion target, float duration, Shape ease) {
    const Quaternion start = transform->LocalRotation();
    const std::function<Quaternion(float)> valueAt = [=](float part) { return Lerp(start, target, part); };
    co_await Tween(transform, &Object::SetLocalRotation, valueAt, target, duration, ease.easer);
}

Routine Auto::CurveTo(Ref<Object> transform, Vector3 control, Vector3 target, float duration, Shape ease) {
    const Vector3 start = transform->LocalPosition();
    const std::function<Vector3(float)> valueAt = [=](float part) {
        // Half way, this is a quarter of the start, half of the control point and a quarter of the
        // target.
        return LerpUnclamped(LerpUnclamped(start, control, part), LerpUnclamped(control, target, part), part);
    };
    co_await Tween(transform, &Object::SetLocalPosition, valueAt, target, duration, ease.easer);
}

Routine Auto::MoveFrom(Object& transform, Vector3 target, float duration, Shape ease) {
    // Home must be read before the object is displaced. A call during an earlier tween takes the
    // pose of that moment as home.
    const Vector3 home = transform.LocalPosition();
    transform.SetLocalPosition(target);
    return MoveTo(transform, home, duration, std::move(ease));
}

Routine Auto::ScaleFrom(Object& transform, Vector3 target, float duration, Shape ease) {
    const Vector3 home = transform.LocalScale();
    transform.SetLocalScale(target);
    return ScaleTo(transform, home, duration, std::move(ease));
}

Routine Auto::RotateFrom(Object& transform, Quaternion target, float duration, Shape ease) {
    const Quaternion home = transform.LocalRotation();
    transform.SetLocalRotation(target);
    return RotateTo(transform, home, duration, std::move(ease));
}

Routine Auto::CurveFrom(Object& transform, Vector3 control, Vector3 start, float duration, Shape ease) {
    const Vector3 home = transform.LocalPosition();
    transform.SetLocalPosition(start);
    return CurveTo(transform, control, home, duration, std::move(ease));
}

Routine Auto::Shake(Ref<Object> transform, Vector3 amount, float duration) {
    const Vector3 start = transform->LocalPosition();
    while (duration > 0) {
        duration -= Time::Delta();
        Vector3 position = start;
        // Offsets are added to the start, not to the last position, so the shake cannot drift.
        for (int axis = 0; axis < 3; ++axis) position[axis] += Random::Range(-amount[axis], amount[axis]);
        transform->SetLocalPosition(position);
        co_await NextFrame();
    }
    transform->SetLocalPosition(start);
}

Routine Auto::Wait(float duration) {
    while (duration > 0) {
        // The current frame counts already: with frames of 0.1, a wait of 0.25 lasts three frames.
        duration -= Time::Delta();
        co_await NextFrame();
    }
}

// The predicate is asked before the first wait, then once a frame.
Routine Auto::WaitUntil(Predicate predicate) {
    while (!predicate()) co_await NextFrame();
}

float Auto::Loop(float duration, float offsetPercent, float time) {
    return std::fmod(Cycles(duration, offsetPercent, time), 1.0f);
}

float Auto::Loop(float duration, float from, float to, float offsetPercent) {
    // The offset is multiplied as well. From 0 to 3, half a cycle makes 1.5 and gives 0.5; equal
    // ends give 0 throughout.
    return std::fmod(std::abs(to - from) * Cycles(duration, offsetPercent, Time::Now()), 1.0f);
}

float Auto::LoopFixed(float duration, float from, float to, float offsetPercent) {
    return std::fmod(std::abs(to - from) * Cycles(duration, offsetPercent, Time::PhysicsNow()), 1.0f);
}

float Auto::Wave(float duration, float offsetPercent) { return Swing(Cycles(duration, offsetPercent, Time::Now())); }

float Auto::WaveFixed(float duration, float offsetPercent) {
    return Swing(Cycles(duration, offsetPercent, Time::PhysicsNow()));
}

}  // namespace game
