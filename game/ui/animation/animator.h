#pragma once

#include <functional>

#include "common/easing.h"

namespace platform {
class Mesh;
class Sprite;
}  // namespace platform

namespace game::AnimationContainers {

/// Ready-made routines that take a local position, scale or rotation, or a colour, to a target. They follow game time,
/// unless their name says "RealTime" or they blend a colour. Without a start value they take the one that they find at
/// their first step. Each step shows the time measured in the step before, and the last one writes the exact target.
struct Animator {
    using AnimationDelegate = std::function<Routine(Ref<Object>, Vector3 valueFrom, Vector3 valueTo, float time)>;

    static Routine MoveTo(Ref<Object> transform, Vector3 position, float waitTime, Ease ease = Ease::Linear);
    static Routine MoveTo(Ref<Object> transform, Vector3 startPosition, Vector3 position, float waitTime,
                          Ease ease = Ease::Linear);
    static Routine MoveToRealTime(Ref<Object> transform, Vector3 destination, float time, Ease ease = Ease::Linear);
    static Routine MoveRealTime(Ref<Object> transform, Vector3 moveFrom, Vector3 moveTo, float time, Ease ease);

    static Routine ScaleTo(Ref<Object> transform, Vector3 scale, float time, Ease ease = Ease::Linear);
    static Routine ScaleTo(Ref<Object> transform, Vector3 startScale, Vector3 scale, float time);
    static Routine ScaleToRealTime(Ref<Object> transform, Vector3 scale, float time, Ease ease = Ease::Linear);
    static Routine ScaleRealTime(Ref<Object> transform, Vector3 scaleFrom, Vector3 scaleTo, float time, Ease ease);

    /// These two take the short way round.
    static Routine RotateTo(Ref<Object> transform, Vector3 rotation, float time);
    static Routine RotateTo(Ref<Object> transform, Vector3 startRotation, Vector3 rotation, float time);
    /// These ease each Euler angle by itself, so from 350 to 10 degrees they turn back through 180.
    static Routine RotateTo(Ref<Object> transform, Vector3 rotation, float time, Ease ease);
    static Routine RotateTo(Ref<Object> transform, Vector3 startRotation, Vector3 rotation, float time, Ease ease);
    static Routine RotateRealTime(Ref<Object> transform, Vector3 rotateFrom, Vector3 rotateTo, float time, Ease ease);

    /// Each step closes the elapsed part of what is left, so most of the change comes early.
    static Routine LerpSpriteToColor(Ref<Sprite> sprite, Color color, float time);
    static Routine LerpMeshColorRealTime(Ref<Sprite> sprite, Color color, float time) {
        return LerpSpriteToColor(sprite, color, time);
    }
    static Routine LerpSpriteColorRealTime(Ref<Sprite> sprite, Color colorFrom, Color colorTo, float time,
                                           Ease ease = Ease::Linear);
    static Routine LerpMeshColorRealTime(std::shared_ptr<Mesh> mesh, Color colorFrom, Color colorTo, float time);

    /// Plays `animation` from the second value to the first and back, without end. Each leg runs on `caller` as a
    /// routine of its own, and is finished when this one is stopped.
    static Routine PingPongAnimation(AnimationDelegate animation, Ref<Object> transform, Vector3 targetValue1,
                                     Vector3 targetValue2, float time, Ref<Component> caller);
};

}  // namespace game::AnimationContainers
