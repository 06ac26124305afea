// The arrows that the GPS lays over the lane ahead of the vehicle, and the light that runs along them.

#include "game/session/game_manager.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr float kTurnBank = 45;  ///< Degrees, in the middle of a turn.
constexpr Vector3 kLift{0, 0.2f, 0};
constexpr float kTopSpeed = 45;  ///< Above it the light runs no faster.
constexpr float kRestPeriod = 0.2f;

}  // namespace

// Clones the template once for each slot. The renderer list grows even when a clone has no
// renderer, so that one index addresses both lists. Renderers start disabled, and DrawPathOnRoad
// enables those it places.
void TrafficGPS::CreateArrowsPool() {
    if (!arrowTemplate) return;
    for (int i = 0; i < gpsArrowPoosSize; ++i) {
        Object& arrow = arrowTemplate->Clone(Owner());
        _arrowPool.push_back(arrow);
        const Ref<Object> model = arrow.ChildCount() > 0 ? Ref<Object>(arrow.Child(0)) : Ref<Object>(arrow);
        const Ref<Renderer> renderer = model->Get<Renderer>();
        if (renderer) renderer->SetEnabled(false);
        _arrowPoolRenderers.push_back(renderer);
    }
}

// An index outside the data is ignored, so callers can pass the neighbours of the lit arrow
// without checking either end.
void TrafficGPS::SetArrowState(int index, ArrowState state) {
    if (index >= 0 && index < Count(pathArrowsPositions)) pathArrowsPositions[index].state = state;
}

// `slot` counts pool objects, not entries of pathArrowsPositions, and must lie within the pool.
void TrafficGPS::ApplyArrowMaterial(int slot, ArrowState state) {
    const Ref<Renderer>& renderer = _arrowPoolRenderers[slot];
    if (!renderer) return;
    switch (state) {
        case ArrowState::Default: renderer->SetSharedMaterial(defaultArrowMaterial); break;
        case ArrowState::Midlight: renderer->SetSharedMaterial(lightArrowMaterial); break;
        case ArrowState::Highlight: renderer->SetSharedMaterial(highlightArrowMaterial); break;
        case ArrowState::MidlightAfter: renderer->SetSharedMaterial(lightArrowMaterial2); break;
    }
}

// Walks PathPoints and writes an arrow every distanceBetweenArrows, carrying the leftover distance
// `d` from one segment into the next. Without a start group or a target the earlier layout stays.
void TrafficGPS::GetPathArrowPositions() {
    if (!startGroup_) return;
    float d = 0;
    // The first arrow on the start group in the earlier layout supplies the starting offset, so
    // the arrows don't jump when the route is laid again. This must precede the reset of
    // _currentPathArrowCount, which bounds the search.
    for (int i = 0; i < _currentPathArrowCount && i < Count(pathArrowsPositions); ++i) {
        if (pathArrowsPositions[i].groupId == startGroup_->GroupId) {
            d = pathArrowsPositions[i].distance;
            break;
        }
    }
    if (!TargetPoint) return;
    const int h = _currentHighlightArrow;
    GPSArrowData remembered;
    if (h >= 0 && h < Count(pathArrowsPositions)) remembered = pathArrowsPositions[h];
    for (const int i : {h - 1, h, h + 1}) SetArrowState(i, ArrowState::Default);
    _currentPathArrowCount = 0;

    bool isFound = false;
    int k = 0;
    for (int i = 0; i < Count(pathArrowsPositions) && k + 1 < Count(PathPoints); ++i) {
        const std::shared_ptr<TrafficPointData>& start = PathPoints[k];
        if (start == TargetPoint && start->groupId == startGroup_->GroupId && ClosestPoint &&
            ClosestPoint->pointId <= TargetPoint->pointId) {
            break;
        }
        if (start == _currentTarget) break;
        const std::shared_ptr<TrafficPointData>& end = PathPoints[k + 1];
        // Length, curve and kind are read from the segment's end point. A segment without length
        // puts the arrow at its end instead of dividing by zero.
        const float t = end->transitionLength > 0 ? d / end->transitionLength : 1;
        const Vector3 from = start->cachedGlobalPosition;
        const Vector3 to = end->cachedGlobalPosition;
        GPSArrowData& arrow = pathArrowsPositions[i];
        // Both curved kinds are laid on the quadratic curve through the join's control point, as the cars drive them.
        // A route takes only that one point from its join and never a second, so the cubic curve through a second
        // control point would bend the arrows off the road towards the world's origin.
        arrow.position = end->transitionType == TransitionType::Line
                             ? TrafficUtils::Lerp(from, to, std::clamp(t, 0.0f, 1.0f))
                             : TrafficUtils::Bezier2(from, to, end->curvePoint1, t);
        arrow.distance = d;
        arrow.time = t;
        arrow.pointId = start->pointId;
        arrow.groupId = start->groupId;
        // Puts the light back on the arrow with the same point, group and exact time, whatever its
        // new index. The state given to entry i + 1 survives that entry's own pass, because
        // isFound stops a second match.
        if (!isFound && arrow.pointId == remembered.pointId && arrow.groupId == remembered.groupId &&
            arrow.time == remembered.time) {
            SetArrowState(i - 1, ArrowState::Midlight);
            SetArrowState(i, ArrowState::Highlight);
            SetArrowState(i + 1, ArrowState::MidlightAfter);
            _currentHighlightArrow = i;
            isFound = true;
        }
        arrow.childRotation.z = 0;
        if (start->groupId != end->groupId) {
            if (const Ref<TrafficLineGroup> group = GroupAt(start->groupId)) {
                const auto connection = std::ranges::find_if(group->NextGroups(), [&](const GroupConnection& edge) {
                    return edge.group && edge.group->GroupId == end->groupId;
                });
                if (connection != group->NextGroups().end() &&
                    (connection->direction == Direction::Left || connection->direction == Direction::Right)) {
                    // Rises from 0 to 1 at the middle of the join and falls back to 0. At t = 0.25
                    // it is 0.5, so a left turn banks 22.5 degrees and lifts the arrow by 0.5.
                    const float s = t <= 0.5f ? 2 * t : 2 - 2 * t;
                    arrow.childRotation.z = (connection->direction == Direction::Left ? kTurnBank : -kTurnBank) * s;
                    arrow.position.y += s;
                }
            }
        }
        // An arrow can face the next one only once that is placed, so each pass turns the one
        // before it. Two arrows on one spot give no heading, and the old rotation stays.
        if (i >= 1) {
            GPSArrowData& before = pathArrowsPositions[i - 1];
            const Vector3 heading = arrow.position - before.position;
            if (heading.LengthSquared() > 0) before.rotation = Quaternion::LookRotation(heading);
        }
        // With a spacing of 5 and a segment of 12, arrows fall at 0, 5 and 10; the next distance,
        // 15, becomes 3 on the following segment.
        d += distanceBetweenArrows;
        if (d >= end->transitionLength) {
            d -= end->transitionLength;
            ++k;
        }
        ++_currentPathArrowCount;
    }
    if (_currentPathArrowCount >= 3) {
        pathArrowsPositions[_currentPathArrowCount - 1].rotation =
            pathArrowsPositions[_currentPathArrowCount - 2].rotation;
    }
}

void TrafficGPS::DrawPathOnRoad() {
    if (!ClosestPoint) return;
    const int c = ClosestPoint->pointId;
    int i = c;
    int k = 0;
    bool isFirst = true;
    bool isAhead = false;
    const int slots = std::min(gpsArrowPoosSize, Count(_arrowPool));
    // Each pass settles slot k: it shows the next visible arrow there or, once the data runs out,
    // hides the slot, so that nothing remains from the previous drawing.
    while (k < slots) {
        bool isShown = false;
        while (k < slots && i < _currentPathArrowCount && startGroup_) {
            const GPSArrowData& arrow = pathArrowsPositions[i];
            const bool isOnStart = arrow.groupId == startGroup_->GroupId;
            const bool isPastTarget = _targetGroup && TargetPoint && arrow.groupId == _targetGroup->GroupId &&
                                      arrow.pointId >= TargetPoint->pointId && !isOnStart && arrow.pointId <= c;
            // With c = 4 and TimeOnCurve = 0.5, an arrow of the start group at point 4 and time
            // 0.3 is skipped, and one at time 0.6 is kept. A lower point on that group counts only
            // after an arrow at c or beyond has been accepted.
            const bool isVisible =
                !isPastTarget && (!isOnStart || arrow.pointId > c ||
                                  (arrow.pointId == c && arrow.time >= TimeOnCurve) || (isAhead && arrow.pointId < c));
            if (!isVisible) {
                ++i;
                continue;
            }
            if (arrow.pointId >= c) isAhead = true;
            if (isFirst) {
                // The arrow under the vehicle's nose is left out.
                isFirst = false;
                ++i;
                // If the arrow left out was entry 6, this is 7, and ArrowsEffect reads the state
                // for slot 0 from entry 7.
                _arrowsOffsetToData = i;
                continue;
            }
            Object& slot = *_arrowPool[k];
            if (const Ref<Renderer>& renderer = _arrowPoolRenderers[k]) renderer->SetEnabled(true);
            slot.SetPosition(arrow.position + kLift);
            slot.SetRotation(arrow.rotation);
            if (slot.ChildCount() > 0) slot.Child(0).SetLocalEulerAngles(arrow.childRotation);
            ApplyArrowMaterial(k, arrow.state);
            ++k;
            ++i;
            isShown = true;
            break;
        }
        if (isShown) continue;
        if (k < slots) {
            if (const Ref<Renderer>& renderer = _arrowPoolRenderers[k]) renderer->SetEnabled(false);
            ++k;
        }
    }
}

int TrafficGPS::ShownArrowCount() const {
    return static_cast<int>(std::ranges::count_if(
        _arrowPoolRenderers, [](const Ref<Renderer>& renderer) { return renderer && renderer->IsEnabled(); }));
}

// Moves the light on by one arrow after each fade. Every way round the loop has to await at least
// one frame, here or in ColorFade, or the routine would never hand control back.
Routine TrafficGPS::ArrowsEffect() {
    while (true) {
        if (pathArrowsPositions.empty() || !startGroup_) {
            co_await NextFrame();
            continue;
        }
        const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
        const float speed = vehicle ? std::min(vehicle->Velocity(), kTopSpeed) : 0;
        // A step lasts 0.2 s at rest, about 0.11 s at speed 20 and about 0.002 s at 45. The cap
        // keeps the result positive: 46 would already make it negative.
        co_await StartRoutine(ColorFade(kRestPeriod - speed * kTopSpeed / 2560 * 0.25f));
        // The route may change during the fade, so the pointers are checked again and the
        // highlight is read only now.
        if (!startGroup_ || !ClosestPoint) continue;
        int h = _currentHighlightArrow;
        for (const int i : {h - 1, h, h + 1}) SetArrowState(i, ArrowState::Default);
        ++h;
        const int c = ClosestPoint->pointId;
        int first = 0;
        for (int j = 0; j < Count(pathArrowsPositions) && j < _currentPathArrowCount; ++j) {
            const GPSArrowData& arrow = pathArrowsPositions[j];
            const bool isBehind = arrow.groupId == startGroup_->GroupId &&
                                  (arrow.pointId < c || (arrow.pointId == c && arrow.time < TimeOnCurve));
            if (!isBehind) {
                first = j;
                break;
            }
        }
        // With first = 4, a pool of 20 and enough arrows, the light runs up to entry 23 and starts
        // again at 4.
        if (h >= first + gpsArrowPoosSize || h >= _currentPathArrowCount) h = first;
        SetArrowState(h - 1, ArrowState::Midlight);
        SetArrowState(h, ArrowState::Highlight);
        SetArrowState(h + 1, ArrowState::MidlightAfter);
        _currentHighlightArrow = h;
        for (int j = 0; j < _currentPathArrowCount && j < Count(_arrowPoolRenderers) &&
                        j + _arrowsOffsetToData < Count(pathArrowsPositions);
             ++j) {
            ApplyArrowMaterial(j, pathArrowsPositions[j + _arrowsOffsetToData].state);
        }
    }
}

// The arrow behind the light fades to the base colour while the one ahead brightens, so the latter
// has reached highlightArrowColor by the time ArrowsEffect makes it the lit one. The materials are
// shared, so one change recolours each arrow that wears them.
Routine TrafficGPS::ColorFade(float time) {
    if (!lightArrowMaterial || !lightArrowMaterial2) {
        // Waits a frame even with nothing to fade, since ArrowsEffect calls this in an endless
        // loop.
        co_await NextFrame();
        co_return;
    }
    lightArrowMaterial->SetColor(highlightArrowColor);
    lightArrowMaterial2->SetColor(baseArrowColor);
    float t = 0;
    while (t < 1) {
        t += time > 0 ? Time::Delta() / time : 1;
        lightArrowMaterial->SetColor(Lerp(highlightArrowColor, baseArrowColor, t));
        lightArrowMaterial2->SetColor(Lerp(baseArrowColor, highlightArrowColor, t));
        co_await NextFrame();
    }
}

}  // namespace game
