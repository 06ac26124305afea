#pragma once

#include "game/ui/animation/custom_ease.h"
#include "game/vehicles/gadgets/unclamped_eulers.h"

namespace game {

/// Small tweens of a local pose that need no component, waits, and values that loop or wave. All follow game time.
struct Auto {
    using Predicate = std::function<bool()>;

    /// An ease, given as an easer or by its type.
    struct Shape {
        Shape(EaseType type = EaseType::Linear) : easer(AutoEase::FromType(type)) {}
        template <std::invocable<float> Function>
        Shape(Function function) : easer(std::move(function)) {}

        Easer easer;
    };

    // ---- From the value found at the first step to the target. Only rotations do not overshoot with their ease.

    static Routine MoveTo(Ref<Object> transform, Vector3 target, float duration, Shape ease = EaseType::Linear);
    static Routine ScaleTo(Ref<Object> transform, Vector3 target, float duration, Shape ease = EaseType::Linear);
    static Routine RotateTo(Ref<Object> transform, Quaternion target, float duration, Shape ease = EaseType::Linear);
    /// Along a quadratic Bezier curve.
    static Routine CurveTo(Ref<Object> transform, Vector3 control, Vector3 target, float duration,
                           Shape ease = EaseType::Linear);

    // ---- These put the object at the given value inside the call, and answer the routine that brings it back.

    static Routine MoveFrom(Object& transform, Vector3 target, float duration, Shape ease = EaseType::Linear);
    static Routine ScaleFrom(Object& transform, Vector3 target, float duration, Shape ease = EaseType::Linear);
    static Routine RotateFrom(Object& transform, Quaternion target, float duration, Shape ease = EaseType::Linear);
    static Routine CurveFrom(Object& transform, Vector3 control, Vector3 start, float duration,
                             Shape ease = EaseType::Linear);

    /// Jumps about within `amount` of its position, and ends there.
    static Routine Shake(Ref<Object> transform, Vector3 amount, float duration);
    static Routine Shake(Ref<Object> transform, float amount, float duration) {
        return Shake(transform, Vector3::One() * amount, duration);
    }

    /// Neither waits at all when there is nothing to wait for.
    static Routine Wait(float duration);
    static Routine WaitUntil(Predicate predicate);

    // ---- A saw-tooth with a period of `duration`, shifted by a part of it. "Fixed" follows the physics steps.

    /// From 0 up to 1.
    static float Loop(float duration, float offsetPercent, float time);
    static float Loop(float duration, float offsetPercent) { return Loop(duration, offsetPercent, Time::Now()); }
    /// Also from 0 up to 1: the distance between `from` and `to` is how many times it repeats in a period.
    static float Loop(float duration, float from, float to, float offsetPercent);
    static float LoopFixed(float duration, float from, float to, float offsetPercent);

    static Vector3 Loop(float duration, Vector3 from, Vector3 to, float offsetPercent = 0,
                        EaseType ease = EaseType::Linear) {
        return Lerp(from, to, AutoEase::FromType(ease)(Loop(duration, offsetPercent)));
    }
    static Quaternion Loop(float duration, Quaternion from, Quaternion to, float offsetPercent = 0) {
        return Lerp(from, to, Loop(duration, offsetPercent));
    }
    static Quaternion Loop(float duration, Quaternion from, const UnclampedEulers& to, float offsetPercent = 0,
                           EaseType ease = EaseType::Linear) {
        return UnclampedEulers::Lerp(from, to, AutoEase::FromType(ease)(Loop(duration, offsetPercent)));
    }

    // ---- A sine that starts half way, rising.

    /// Between 0 and 1.
    static float Wave(float duration, float offsetPercent);
    static float WaveFixed(float duration, float offsetPercent);

    static float Wave(float duration, float from, float to, float offsetPercent = 0) {
        return Lerp(from, to, Wave(duration, offsetPercent));
    }
    static Vector3 Wave(float duration, Vector3 from, Vector3 to, float offsetPercent = 0,
                        EaseType ease = EaseType::Linear) {
        return Lerp(from, to, AutoEase::FromType(ease)(Wave(duration, offsetPercent)));
    }
    static Quaternion Wave(float duration, Quaternion from, Quaternion to, float offsetPercent = 0) {
        return Lerp(from, to, Wave(duration, offsetPercent));
    }
    static Quaternion Wave(float duration, Quaternion from, const UnclampedEulers& to, float offsetPercent = 0,
                           EaseType ease = EaseType::Linear) {
        return UnclampedEulers::Lerp(from, to, AutoEase::FromType(ease)(Wave(duration, offsetPercent)));
    }
};

}  // namespace game
