/*
 * Edits a spline while keeping its arrays in step: n segments have 3n + 1 points and n + 1 modes.
 * Most moves go through `SetControlPoint`, which takes a place in the spline's space, turns it
 * into stored form, carries handles along and ends in `EnforceMode` to adjust the opposite handle.
 * Collapsing and removing change the arrays directly and enforce no mode. The first and last
 * anchors of a loop are two entries for one place, so moving an anchor, setting a mode or adding a
 * segment treats them as a pair.
 */
#include "game/foundation/splines/bezier_spline.h"
#include "game/foundation/utils/list_utils.h"

namespace game {
namespace {

/// From one point of a new segment to the next.
constexpr Vector3 kNewPointStep(10, 0, 0);
constexpr int kDefaultDensity = 4;

template <class List>
decltype(auto) Last(List& list) {
    return At(list, Count(list) - 1);
}

// The entries are copies of the first, so for `easeType` they all point to one ease object.
template <class List>
void RepeatFirst(List& list, int count) {
    list = List(count, At(list, 0));
}

}  // namespace

void BezierSplineSerializable::Reset() {
    // Handles at the thirds of a straight line make the point move evenly with t.
    points = {Vector3::Zero(), kNewPointStep, kNewPointStep * 2, kNewPointStep * 3};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
    density = {kDefaultDensity};
    easeType = {std::make_shared<CustomEase>()};
    reachCurveEnd = {true};
    position = Vector3::Zero();
    rotation = Quaternion::Identity();
}

void BezierSplineSerializable::SetControlPoint(int index, Vector3 point) {
    // The reverse of `GetControlPoint`: the position is taken off first, then the rotation.
    const Vector3 stored = rotation.Inverse() * (point - position);
    const Vector3 move = stored - At(points, index);
    if (loop && (index == 0 || index == LastIndex())) {
        // In a loop the joint's handles are the second and the last but one point, and both copies
        // of the anchor must move together.
        At(points, 1) += move;
        At(points, LastIndex() - 1) += move;
        points.front() = points.back() = stored;
    } else if (index % 3 == 0) {
        // Handles shift by the same offset as their anchor, so the curve keeps its shape around
        // it; an open end has only one.
        if (index > 0) points[index - 1] += move;
        if (index < LastIndex()) points[index + 1] += move;
    }
    points[index] = stored;
    EnforceMode(index);
}

// The handle that was edited stays and the opposite one follows; when the anchor itself is given,
// the back handle leads. Mirrored, with index 2: the anchor is point 3, and if points 2 and 3 lie
// at x = 20 and 30, point 4 goes to 40. The end anchors of an open spline have no opposite handle
// and are left alone.
void BezierSplineSerializable::EnforceMode(int index) {
    const int anchor = AnchorOf(index);
    const BezierControlPointMode mode = At(modes, anchor);
    if (mode == BezierControlPointMode::Free || (!loop && (anchor == 0 || anchor == Count(modes) - 1))) return;

    const int middle = 3 * anchor;
    // At a loop's joint the neighbour is found past the doubled anchor, at the other end of the
    // array.
    const int back = middle > 0 ? middle - 1 : LastIndex() - 1;
    const int forward = middle < LastIndex() ? middle + 1 : 1;
    const Vector3 center = At(points, middle);
    Vector3& enforced = At(points, index <= middle ? forward : back);
    Vector3 tangent = center - At(points, index <= middle ? back : forward);
    // `enforced` refers into the array, so its old distance has to be measured before it is
    // overwritten.
    if (mode == BezierControlPointMode::Aligned) tangent = tangent.Normalized() * Distance(center, enforced);
    enforced = center + tangent;
}

void BezierSplineSerializable::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int anchor = AnchorOf(index);
    At(modes, anchor) = mode;
    if (loop && (anchor == 0 || anchor == Count(modes) - 1)) modes.front() = modes.back() = mode;
    EnforceMode(index);
}

void BezierSplineSerializable::SetLoop(bool value) {
    // Nothing happens if the value is unchanged, and opening a loop leaves the points where they
    // are.
    if (std::exchange(loop, value) == value || !loop) return;
    Last(modes) = At(modes, 0);
    // Setting the first anchor to its own place moves no handle but copies it onto the last anchor
    // and enforces the mode. This works only because `loop` is already true.
    SetControlPoint(0, GetControlPoint(0));
}

void BezierSplineSerializable::SetIndividualDensity(bool value) {
    // Two modes mean one segment, for which the single entry already serves.
    if (std::exchange(individualDensity, value) == value || (value && modes.size() == 2)) return;
    const int count = value ? CurveCount() : 1;
    RepeatFirst(density, count);
    RepeatFirst(easeType, count);
    RepeatFirst(reachCurveEnd, count);
}

void BezierSplineSerializable::AddCurve() {
    const int joint = LastIndex();
    for (int i = 1; i <= 3; ++i) points.push_back(At(points, joint) + kNewPointStep * i);
    // Comes before `EnforceMode`, which would otherwise take the joint for an open end and skip
    // it.
    modes.push_back(Last(modes));
    EnforceMode(joint);

    if (individualDensity) {
        density.push_back(Last(density));
        // A clone, so that changing the new segment's ease doesn't alter the one before.
        easeType.push_back(Last(easeType) ? Last(easeType)->Clone() : nullptr);
        reachCurveEnd.push_back(Last(reachCurveEnd));
    }
    if (loop) {
        // The new end is pulled onto the first anchor, and then the handles on both sides of the
        // joint are matched.
        points.back() = points.front();
        modes.back() = modes.front();
        EnforceMode(0);
    }
}

void BezierSplineSerializable::RemoveSegment(int anchor) {
    if (anchor < 0 || anchor > CurveCount()) Fail("a spline of {} segments has no anchor {}", CurveCount(), anchor);
    // Three points go each time. With two segments, anchor 0 takes points 0 to 2, anchor 1 takes 2
    // to 4 and anchor 2 takes 4 to 6.
    const int handlesBefore = anchor == 0 ? 0 : anchor == CurveCount() ? 2 : 1;
    points = ArrayMod::RemoveFromArray(points, 3 * anchor - handlesBefore, 3);
    modes = ArrayMod::RemoveFromArray(modes, anchor, 1);
    if (!individualDensity) return;

    // No segment starts at the last anchor, so the settings of the one that ends there go.
    const int segment = handlesBefore == 2 ? anchor - 1 : anchor;
    density = ArrayMod::RemoveFromArray(density, segment, 1);
    easeType = ArrayMod::RemoveFromArray(easeType, segment, 1);
    reachCurveEnd = ArrayMod::RemoveFromArray(reachCurveEnd, segment, 1);
}

void BezierSplineSerializable::Collapse(int axis, int index) {
    // Works on the stored points, so the axis is the one before `rotation` is applied.
    const float coordinate = At(points, index)[axis];
    for (Vector3& point : points) point[axis] = coordinate;
}

// Puts the handles at the thirds: with `near` at 0 and `far` at 30 they go to 10 and 20. Both
// anchors are read first, and the segment on that side must exist. Where an anchor's mode isn't
// free, its handle in the next segment turns too.
void BezierSplineSerializable::Straighten(int index, int direction) {
    const Vector3 near = GetControlPoint(index);
    const Vector3 far = GetControlPoint(index + 3 * direction);
    SetControlPoint(index + direction, Lerp(far, near, 2.0f / 3));
    SetControlPoint(index + 2 * direction, Lerp(far, near, 1.0f / 3));
}

void BezierSplineSerializable::SmoothForwardControls(int index, float controlsDistance) {
    if (!loop) Log::Error("Smooth only works if loop is enabled.");
    // Anchor 0 finds its back neighbour from the array's end: with 13 points it lies between
    // points 9 and 3, and its handles are 11 and 1. Name a loop's joint by 0, not by the last
    // index, because `index + 3` must exist.
    const int fromBehind = index == 0 ? LastIndex() : index;
    const Vector3 anchor = GetControlPoint(index);
    const Vector3 reach =
        (GetControlPoint(index + 3) - GetControlPoint(fromBehind - 3)).Normalized() * controlsDistance;
    SetControlPoint(fromBehind - 1, anchor - reach);
    SetControlPoint(index + 1, anchor + reach);
}

bool BezierSplineSerializable::IsControlBackAvailable(int index, int& controlIndex) const {
    // Without a back handle the index is set to -1.
    controlIndex = index > 0 ? index - 1 : loop ? LastIndex() - 1 : -1;
    return index > 0 || loop;
}

bool BezierSplineSerializable::IsControlForwardAvailable(int index, int& controlIndex) const {
    // At the end of an open spline this still yields 1, so heed the returned value before using
    // the index.
    controlIndex = index == LastIndex() ? 1 : index + 1;
    return index != LastIndex() || loop;
}

}  // namespace game
