/*
 * Turns tween records into start and end values, builds an animation container for each used move,
 * scale or rotate record, and runs the clock that moves them. The start values must be recorded
 * before the ends are resolved, because the "current" kinds and the screen edges read them. A jump
 * rebuilds the containers through InitAnimations and then applies one time with SetAnimationTime.
 * AnimationPlayer is a coroutine that applies a new time each frame to the containers already
 * built.
 */
#include "common/transform_tween.h"

namespace common {
namespace {

using PositionType = TweenData::PositionType;

bool IsAtEdge(PositionType type) {
    return type == PositionType::ScreenEdgeInside || type == PositionType::ScreenEdgeOutside;
}

}  // namespace

// A jump made before creation has already recorded the start values and may have moved the object.
// Recording again here would take the moved pose for the start.
void TransformTween::OnCreate() {
    if (!startValuesInitialized_) InitStartValues();
}

void TransformTween::InitStartValues() {
    isPlaying_ = false;
    RecordStartValues();
}

void TransformTween::RecordStartValues() {
    startLocalPosition_ = Owner().LocalPosition();
    startPosition_ = Owner().Position();
    startLocalScale_ = Owner().LocalScale();
    startLocalRotation_ = Owner().LocalEulerAngles();
    startValuesInitialized_ = true;
}

void TransformTween::InitAnimations(bool reversed) {
    // An object that has never been active has not been created yet.
    if (!startValuesInitialized_) RecordStartValues();
    // Must be set before AddContainers, since AddContainer reads it to decide whether to swap the
    // two ends.
    isReversed_ = reversed;
    animations_.clear();
    AddContainers();
}

void TransformTween::AddContainers() {
    if (const TweenData* data = FindData(AnimationType::Rotate)) {
        AddContainer<RotationAnimation>(Owner(), RotationEnds(*data), data->ease);
    }
    if (const TweenData* data = FindData(AnimationType::Scale)) {
        AddContainer<ScaleAnimation>(Owner(), ScaleEnds(*data), data->ease);
    }
    if (const TweenData* data = FindData(AnimationType::Move)) {
        AddContainer<MoveAnimation>(Owner(), PositionEnds(*data), data->ease);
    }
}

void TransformTween::Jump(bool reversed, float time) {
    InitAnimations(reversed);
    SetAnimationTime(time);
    currentTime_ = time;
}

bool TransformTween::SetAnimationTime(float targetTime) {
    bool isRunning = false;
    // The |= does not short-circuit, so every container is moved even when an earlier one is still
    // running. With no containers the result is true, which counts as over.
    for (const auto& animation : animations_) isRunning |= animation->MoveTo(targetTime);
    return !isRunning;
}

Routine TransformTween::AnimationPlayer(float offset) {
    // A copy, so that PingPong can flip the direction without changing the speed that the next
    // play starts with.
    float speed = speed_;
    float began = ReadClock(timeMode);
    if (startDelay > 0) {
        while (ReadClock(timeMode) - began < startDelay) co_await NextFrame();
        // Adds the delay instead of reading the clock again, so a late frame loses no time: with a
        // delay of 1 and a frame at 1.02, the tween starts 0.02 in.
        began += startDelay;
    }

    while (true) {
        const float elapsed = offset + (ReadClock(timeMode) - began);
        // A negative speed counts down from the end: with animationTime 0.5, speed -2 and 0.1
        // elapsed, the time is 0.5 - 0.2 = 0.3. At speed 0 the last tween time is kept.
        if (speed != 0) currentTime_ = (speed < 0 ? animationTime : 0) + elapsed * speed;
        const bool isOver = SetAnimationTime(currentTime_);
        // Waits even when the tween is over, so the final pose lasts until the next frame before
        // the play ends or a new cycle begins.
        co_await NextFrame();
        if (!isOver) continue;
        if (wrapMode == AnimationWrapMode::None) break;

        // The offset counts for the first cycle only.
        offset = 0;
        began = ReadClock(timeMode);
        if (wrapMode == AnimationWrapMode::PingPong) {
            speed = -speed;
        } else {
            Rewind();
        }
    }

    isPlaying_ = false;
    // Clock seconds since the delay ended, without the offset. Both fields are set before the
    // report, so its receiver sees a finished play.
    currentTime_ = ReadClock(timeMode) - began;
    ReportFinished();
}

TransformTween::Ends<Vector3> TransformTween::RotationEnds(const TweenData& data) const {
    const auto resolve = [&](TweenData::RotationType type, Vector3 value) {
        return type == TweenData::RotationType::CurrentRotation ? startLocalRotation_ : value;
    };
    return {resolve(data.rotationFromType, data.rotationFrom), resolve(data.rotationToType, data.rotationTo)};
}

TransformTween::Ends<Vector3> TransformTween::ScaleEnds(const TweenData& data) const {
    using enum TweenData::ScaleType;
    const auto resolve = [&](TweenData::ScaleType type, Vector3 value, Vector3 otherEnd) {
        if (type == RelativeScale) return Vector3(otherEnd.x * value.x, otherEnd.y * value.y, otherEnd.z * value.z);
        return type == CurrentScale ? startLocalScale_ : value;
    };
    // A relative source needs the target first: scaleFrom 0.5 with scaleTo 2 gives 1 to 2. If both
    // are relative, the target is taken relative to a scale of one.
    if (data.scaleFromType == RelativeScale) {
        const Vector3 to = resolve(data.scaleToType, data.scaleTo, Vector3::One());
        return {resolve(data.scaleFromType, data.scaleFrom, to), to};
    }
    const Vector3 from = resolve(data.scaleFromType, data.scaleFrom, Vector3::One());
    return {from, resolve(data.scaleToType, data.scaleTo, from)};
}

TransformTween::Ends<Vector3> TransformTween::PositionEnds(const TweenData& data) const {
    const bool compensate = data.compensateLocalPosition;
    const Place source{data.positionFromType, data.positionFrom, data.positionFromEdge, data.edgeMarginFrom};
    const Place target{data.positionToType, data.positionTo, data.positionToEdge, data.edgeMarginTo};
    Vector3 origin = compensate ? startPosition_ : startLocalPosition_;

    // The same order as for scales: positionFrom (-30, 0, 0) relative to positionTo (100, 0, 0)
    // starts at (70, 0, 0).
    if (source.type == PositionType::RelativeVector) {
        const Vector3 to = Resolve(target, compensate, origin, {});
        return {Resolve(source, compensate, origin, to), to};
    }
    const Vector3 from = Resolve(source, compensate, origin, {});
    if (IsAtEdge(source.type) && IsAtEdge(target.type)) {
        // From edge to edge the object keeps its place along the second one.
        const Ref<Object> parent = Owner().Parent();
        // The resolved source is in the parent's space when compensating, while EdgePosition then
        // expects an origin like startPosition_, so it is converted back.
        origin = compensate && parent ? parent->TransformPoint(from) : from;
    }
    return {from, Resolve(target, compensate, origin, from)};
}

// Gives one end as a local position. Without compensation, or without a parent, space is null and
// the values pass through unconverted.
Vector3 TransformTween::Resolve(const Place& place, bool compensate, Vector3 origin, Vector3 otherEnd) const {
    const Ref<Object> space = compensate ? Owner().Parent() : nullptr;
    switch (place.type) {
        case PositionType::LocalPosition:
            return space ? space->InverseTransformPoint(FromCameraSpace(place.value)) : place.value;
        case PositionType::CurrentPosition: return startLocalPosition_;
        case PositionType::RelativeVector: return otherEnd + place.value;
        case PositionType::ScreenEdgeInside:
        case PositionType::ScreenEdgeOutside: {
            // Without a bounds object, an empty box at the object's present position stands in.
            const Bounds bounds = boundsObject ? boundsObject->GetBounds() : Bounds(Owner().Position(), Vector3());
            const bool inside = place.type == PositionType::ScreenEdgeInside;
            const Vector3 position = EdgePosition(place.edge, origin, bounds, place.margin, !compensate, inside);
            return space ? space->InverseTransformPoint(position) : position;
        }
    }
    // Reached only when the type holds a value outside the enum.
    return {};
}

REGISTER_ENUM(AnimationWrapMode, None, Loop, PingPong);

REGISTER(TransformTween, Component) {
    FIELDS(animationTime, startDelay, wrapMode, boundsObject, timeMode);
    METHODS(Rewind, SetLastFrame);
    type.Probe("IsPlaying", &TransformTween::IsPlaying);
}

}  // namespace common
