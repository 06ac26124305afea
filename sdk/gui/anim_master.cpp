/*
 * Turns each request into a function that writes the value for a fraction of the way, and runs it
 * in a coroutine on one shared runner. A coroutine steps until its real time is up, then writes
 * the target and raises the end event. `usedID_` holds the tweens that have not ended, and
 * `stopID_` those asked to stop. Stopping is only a request: the coroutine finds it when it next
 * checks, and clears the id from both sets.
 */
#include "sdk/gui/anim_master.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace sdk {
namespace {

/// The end is the interpolation at 1 with the bulge times sin(pi), a few ten-millionths of it, left in.
auto Arc(void (Object::*place)(Vector3), Vector3 from, Vector3 to, Vector3 bulge) {
    // Everything is captured by value, as the function outlives the call that made it. At half
    // time the sine is 1: from (0,0,0) to (10,0,0) with a bulge of (0,2,0), the object is then at
    // (5,2,0).
    return [=](Object& object, float part) { (object.*place)(Lerp(from, to, part) + bulge * std::sin(kPi * part)); };
}

}  // namespace

AnimMaster& AnimMaster::Instance() {
    static RunLocal<Ref<AnimMaster>> instance;
    // Also runs when an earlier runner has been destroyed, so the new one starts with empty sets.
    if (!*instance) *instance = Object::Create("animMaster").Add<AnimMaster>();
    return **instance;
}

void AnimMaster::StopRoutine(int id) {
    // An id that has ended is ignored, since no coroutine would be left to take it out of
    // `stopID_`.
    if (Instance().usedID_.contains(id)) Instance().stopID_.insert(id);
}

bool AnimMaster::RoutineStillAlive(int id) {
    return Instance().usedID_.contains(id) && !Instance().stopID_.contains(id);
}

// ---- The kinds

int AnimMaster::ChangeAlphaTo(Object& object, float fromAlpha, float toAlpha, float time) {
    const auto renderer = object.Get<Renderer>();
    if (!renderer) return kNoTween;
    const std::shared_ptr<Material> material = renderer->OwnMaterial();
    // The colour is read once, so every step writes back the red, green and blue of the start,
    // over any change made meanwhile.
    const Color color = material->GetColor();
    material->SetColor(color.WithAlpha(fromAlpha));
    return Start(object, time,
                 [=](Object&, float part) { material->SetColor(color.WithAlpha(Lerp(fromAlpha, toAlpha, part))); });
}

int AnimMaster::ChangeAlphaTo(Object& object, float toAlpha, float time) {
    const auto renderer = object.Get<Renderer>();
    return renderer ? ChangeAlphaTo(object, renderer->OwnMaterial()->GetColor().a, toAlpha, time) : kNoTween;
}

int AnimMaster::ChangeCameraOrtographicSize(Camera& camera, float fromSize, float toSize, float time) {
    if (!camera.orthographic) return kNoTween;
    camera.orthographicSize = fromSize;
    // The step writes to the camera and ignores the object it is handed. The owner is passed so
    // that `GoesOn` can notice its destruction.
    return Start(camera.Owner(), time, [=, camera = Ref<Camera>(camera)](Object&, float part) {
        camera->orthographicSize = Lerp(fromSize, toSize, part);
    });
}

int AnimMaster::ChangeCameraOrtographicSize(Camera& camera, float toSize, float time) {
    return ChangeCameraOrtographicSize(camera, camera.orthographicSize, toSize, time);
}

int AnimMaster::ScaleFromTo(Object& object, Vector3 fromScale, Vector3 toScale, float time) {
    object.SetLocalScale(fromScale);
    return Start(object, time, Arc(&Object::SetLocalScale, fromScale, toScale, {}));
}

int AnimMaster::CurveMove(Object& object, Vector3 fromPosition, Vector3 toPosition, float time, float deviation,
                          Vector3 direction) {
    object.SetPosition(fromPosition);
    // The direction is brought to unit length so that `deviation` alone sets the height: (0,5,0)
    // with 2 bulges by (0,2,0).
    return Start(object, time, Arc(&Object::SetPosition, fromPosition, toPosition, direction.Normalized() * deviation));
}

int AnimMaster::CurveLocalMove(Object& object, Vector3 fromPosition, Vector3 toPosition, float time, float deviation,
                               Vector3 direction) {
    object.SetLocalPosition(fromPosition);
    const Vector3 bulge = direction.Normalized() * deviation;
    return Start(object, time, Arc(&Object::SetLocalPosition, fromPosition, toPosition, bulge));
}

int AnimMaster::Rotate(Object& object, Quaternion fromRotation, Quaternion toRotation, float time) {
    object.SetLocalRotation(fromRotation);
    return Start(object, time,
                 [=](Object& turning, float part) { turning.SetLocalRotation(Lerp(fromRotation, toRotation, part)); });
}

int AnimMaster::RotateTowardsToPoint(Object& object, Vector3 axis, Vector3 relativePoint, float angle, float time) {
    // The sum is shared because `Steps` works on its own copy of this function, and `Finish` must
    // know what that copy has turned.
    return Start(object, time, [=, turned = std::make_shared<float>(0)](Object& turning, float part) {
        // Turning 90 degrees in 2 seconds, a frame of 0.1 seconds adds 4.5. A fraction of 1 can
        // come from `Steps` and again from `Finish`; by the second time nothing is left but
        // rounding.
        const float step = part < 1 ? Time::Delta() / time * angle : angle - *turned;
        turning.RotateAround(relativePoint, axis, step);
        *turned += step;
    });
}

int AnimMaster::MoveTo(Object& object, Vector3 toPosition, float time, float wait, bool waitOnStart) {
    AnimMaster& runner = Instance();
    const int id = runner.NewId();
    // The wait is part of `time`: 3 seconds with a wait of 1 leave 2 for moving. If the wait is as
    // long as `time` or longer, no steps are taken and the object jumps to the target.
    runner.StartRoutine(runner.MoveWithWait(id, object, toPosition, time - wait, wait, waitOnStart));
    return id;
}

// ---- Running

int AnimMaster::Start(Object& object, float time, Apply apply) {
    AnimMaster& runner = Instance();
    // The id has to be in `usedID_` before the coroutine starts, or `Finish` would take the tween
    // for one already ended.
    const int id = runner.NewId();
    runner.StartRoutine(runner.Tween(id, object, time, std::move(apply)));
    return id;
}

int AnimMaster::NewId() {
    // Counting up first makes 1 the first id, so that none equals `kNoTween`.
    usedID_.insert(++newIDCounter_);
    return newIDCounter_;
}

Routine AnimMaster::Tween(int id, Ref<Object> object, float time, Apply apply) {
    co_await Steps(id, object, time, apply);
    // If `Steps` broke off, `GoesOn` has already removed the id, and this does nothing.
    Finish(id, object, apply);
}

Routine AnimMaster::MoveWithWait(int id, Ref<Object> object, Vector3 toPosition, float time, float wait,
                                 bool waitOnStart) {
    if (waitOnStart) co_await Seconds(wait);
    if (!GoesOn(id, object)) co_return;
    // The start is read after the wait, so the move begins wherever the object is by then.
    const Apply apply = Arc(&Object::SetPosition, object->Position(), toPosition, {});
    co_await Steps(id, object, time, apply);
    // A tween that broke off while moving has been reported already and must not wait.
    if (!waitOnStart && usedID_.contains(id)) {
        co_await Seconds(wait);
        // The object may have been destroyed during the wait, and `Finish` uses it without
        // looking.
        if (!GoesOn(id, object)) co_return;
    }
    Finish(id, object, apply);
}

Routine AnimMaster::Steps(int id, Ref<Object> object, float time, Apply apply) {
    const float began = Time::RealNow();
    // A length of 0 or less never enters the loop, which also keeps the division below from
    // dividing by zero.
    while (Time::RealNow() - began < time) {
        co_await EndOfFrame();
        // Checked after each pause, because the object can go or a stop can arrive in between.
        if (!GoesOn(id, object)) co_return;
        apply(*object, Clamp01((Time::RealNow() - began) / time));
    }
}

bool AnimMaster::GoesOn(int id, const Ref<Object>& object) {
    if (object && !stopID_.contains(id)) return true;
    // Both entries go before the event, so a handler already finds the tween dead. When the object
    // is gone and a stop was asked for too, the event for the lost object is raised.
    usedID_.erase(id);
    stopID_.erase(id);
    (object ? interruptAnimationEvent : animatedObjectIsNullEvent)->Raise(id);
    return false;
}

void AnimMaster::Finish(int id, const Ref<Object>& object, const Apply& apply) {
    // Removing the id doubles as the test, so a tween reports its end at most once.
    if (usedID_.erase(id) == 0) return;
    apply(*object, 1);
    stopAnimationEvent->Raise(id);
}

REGISTER(AnimMaster, Component) {}

}  // namespace sdk
