/*
 * Builds routines that carry a vector, a rotation or a colour to a target over several frames.
 * Most public functions only choose a clock, a start and a target, and pass them to Blend for one
 * vector of the transform, to Turn for a quaternion, or straight to Run for colours. Run keeps the
 * time for all of these and calls a step with the elapsed part; the step computes and writes the
 * value. PingPongAnimation instead chains whole routines on a component.
 */
#include "game/ui/animation/animator.h"

#include "common/animation_containers.h"
#include "game/foundation/utils/util.h"
#include "platform/sprites/sprite.h"

namespace game::AnimationContainers {
namespace {

using enum TimeMode;

/// One of the vectors of a transform.
struct Channel {
    Vector3 (Object::*read)() const;
    void (Object::*write)(Vector3);
};

constexpr Channel kPosition{&Object::LocalPosition, &Object::SetLocalPosition};
constexpr Channel kScale{&Object::LocalScale, &Object::SetLocalScale};
constexpr Channel kAngles{&Object::LocalEulerAngles, &Object::SetLocalEulerAngles};

/// Writes the value for a part of the time. A part of 1 comes once, at the end.
using Step = std::function<void(float part)>;

/// Every routine writes at least one frame before its target, also one of no length, which starts where it is.
Routine Run(TimeMode clock, float duration, Step step) {
    const float began = ReadClock(clock);
    float elapsed = 0;
    do {
        step(duration > 0 ? elapsed / duration : 0);
        // The clock is read before the wait, so the value shown lags behind. If it stands still
        // within a frame and gains 0.1 between frames, a duration of 0.25 gives the parts 0, 0,
        // 0.4, 0.8 and then 1.
        elapsed = ReadClock(clock) - began;
        co_await NextFrame();
    } while (elapsed < duration);
    step(1);
}

Routine Blend(TimeMode clock, Ref<Object> object, Channel channel, std::optional<Vector3> start, Vector3 to,
              float duration, Ease ease) {
    // value_or evaluates its argument in any case, so the object is read even when a start is
    // given.
    const Vector3 from = start.value_or((*object.*channel.read)());
    // The step copies what it needs, as it runs in later frames too. At part 1 it writes the
    // target itself, since from + (to - from) can be off by rounding.
    const Step step = [=](float part) {
        (*object.*channel.write)(part < 1 ? Equations::ChangeVector(part, from, to - from, 1, ease) : to);
    };
    co_await Run(clock, duration, step);
}

Routine Turn(Ref<Object> object, std::optional<Vector3> start, Vector3 angles, float duration) {
    const Quaternion from = start ? Quaternion::Euler(*start) : object->LocalRotation();
    const Quaternion to = Quaternion::Euler(angles);
    const Step step = [=](float part) { object->SetLocalRotation(part < 1 ? Lerp(from, to, part) : to); };
    co_await Run(GameTime, duration, step);
}

Color Mix(Color from, Color to, float part, Ease ease = Ease::Linear) {
    return part < 1 ? Equations::ChangeColor(part, from, to - from, 1, ease) : to;
}

}  // namespace

Routine Animator::MoveTo(Ref<Object> transform, Vector3 position, float waitTime, Ease ease) {
    return Blend(GameTime, transform, kPosition, std::nullopt, position, waitTime, ease);
}

Routine Animator::MoveTo(Ref<Object> transform, Vector3 startPosition, Vector3 position, float waitTime, Ease ease) {
    return Blend(GameTime, transform, kPosition, startPosition, position, waitTime, ease);
}

Routine Animator::MoveToRealTime(Ref<Object> transform, Vector3 destination, float time, Ease ease) {
    return Blend(RealTime, transform, kPosition, std::nullopt, destination, time, ease);
}

Routine Animator::MoveRealTime(Ref<Object> transform, Vector3 moveFrom, Vector3 moveTo, float time, Ease ease) {
    return Blend(RealTime, transform, kPosition, moveFrom, moveTo, time, ease);
}

Routine Animator::ScaleTo(Ref<Object> transform, Vector3 scale, float time, Ease ease) {
    return Blend(GameTime, transform, kScale, std::nullopt, scale, time, ease);
}

Routine Animator::ScaleTo(Ref<Object> transform, Vector3 startScale, Vector3 scale, float time) {
    return Blend(GameTime, transform, kScale, startScale, scale, time, Ease::Linear);
}

Routine Animator::ScaleToRealTime(Ref<Object> transform, Vector3 scale, float time, Ease ease) {
    return Blend(RealTime, transform, kScale, std::nullopt, scale, time, ease);
}

Routine Animator::ScaleRealTime(Ref<Object> transform, Vector3 scaleFrom, Vector3 scaleTo, float time, Ease ease) {
    return Blend(RealTime, transform, kScale, scaleFrom, scaleTo, time, ease);
}

Routine Animator::RotateTo(Ref<Object> transform, Vector3 rotation, float time) {
    return Turn(transform, std::nullopt, rotation, time);
}

Routine Animator::RotateTo(Ref<Object> transform, Vector3 startRotation, Vector3 rotation, float time) {
    return Turn(transform, startRotation, rotation, time);
}

// Giving Ease::Linear here is not the same as leaving the ease out: this overload blends the three
// angles as plain numbers, the other one quaternions. From 0 to 270 degrees about one axis, this
// turns 270 forward and the other 90 back.
Routine Animator::RotateTo(Ref<Object> transform, Vector3 rotation, float time, Ease ease) {
    return Blend(GameTime, transform, kAngles, std::nullopt, rotation, time, ease);
}

Routine Animator::RotateTo(Ref<Object> transform, Vector3 startRotation, Vector3 rotation, float time, Ease ease) {
    return Blend(GameTime, transform, kAngles, startRotation, rotation, time, ease);
}

Routine Animator::RotateRealTime(Ref<Object> transform, Vector3 rotateFrom, Vector3 rotateTo, float time, Ease ease) {
    return Blend(RealTime, transform, kAngles, rotateFrom, rotateTo, time, ease);
}

Routine Animator::LerpSpriteToColor(Ref<Sprite> sprite, Color color, float time) {
    // Mixes from the colour that the sprite has now, so the steps compound and their number
    // matters. Parts of 0.25, 0.5 and 0.75 leave 0.75, 0.375 and about 0.09 of the difference;
    // more frames in the same time bring it closer sooner.
    return Run(RealTime, time, [=](float part) { sprite->color = Mix(sprite->color, color, part); });
}

Routine Animator::LerpSpriteColorRealTime(Ref<Sprite> sprite, Color colorFrom, Color colorTo, float time, Ease ease) {
    // Each step starts from the same colorFrom, so the number of frames does not change the pace,
    // and a colour set elsewhere meanwhile is overwritten.
    return Run(RealTime, time, [=](float part) { sprite->color = Mix(colorFrom, colorTo, part, ease); });
}

Routine Animator::LerpMeshColorRealTime(std::shared_ptr<Mesh> mesh, Color colorFrom, Color colorTo, float time) {
    // The step holds its own shared_ptr, which keeps the mesh alive while the routine lasts.
    return Run(RealTime, time, [=](float part) { Util::SetMeshColors(*mesh, Mix(colorFrom, colorTo, part)); });
}

Routine Animator::PingPongAnimation(AnimationDelegate animation, Ref<Object> transform, Vector3 targetValue1,
                                    Vector3 targetValue2, float time, Ref<Component> caller) {
    while (true) {
        const RoutineHandle leg = caller->StartRoutine(animation(transform, targetValue2, targetValue1, time));
        // A leg of no length has ended already, and must not be started again within this frame.
        if (!leg.IsRunning()) co_await NextFrame();
        co_await leg;
        // Swapping the ends lets the same call play the next leg backwards: with the values 0 and
        // 1, the legs run 1 to 0, 0 to 1, 1 to 0.
        std::swap(targetValue1, targetValue2);
    }
}

}  // namespace game::AnimationContainers
