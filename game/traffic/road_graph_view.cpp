/*
 * Draws the lane graph afresh on each post-render call while the view is shown, and keeps nothing
 * between calls. A pass goes through the lanes first, then the roads that have control points, and
 * last hands over to the GPS for its own cubes. Lanes and roads are picked by the distance of
 * their end points or control points from the object that carries the view, and a picked one is
 * drawn whole.
 */
#include "game/traffic/road_graph_view.h"

#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/traffic_road.h"

namespace game {
namespace {

constexpr float kLift = 0.3f;  ///< Above the road, so that the lines are not lost in it.
constexpr int kTurnChords = 8;
constexpr Color kTrafficColor{1, 0.85f, 0.1f}, kGpsColor{0.2f, 0.6f, 1}, kPavementColor{0.3f, 1, 0.4f};
constexpr Color kEdgeColor{1, 0.5f, 0}, kDisabledColor{0.9f, 0.1f, 0.1f}, kSampleColor{1, 1, 1, 0.8f};

bool Drawn(PointType type) {
    switch (type) {
        case PointType::Traffic: return TrafficLineGroup::DrawGizmos;
        case PointType::GPS: return TrafficLineGroup::DrawGPSGizmos;
        case PointType::Pavement:
        case PointType::PavementConnector: return TrafficLineGroup::DrawPedestrialsGizmos;
        default: return false;
    }
}

Color ColorOf(const TrafficLineGroup& lane) {
    // Tested before the kind, so a disabled lane of any kind shows in the one colour.
    if (lane.Disabled) return kDisabledColor;
    return lane.pointType == PointType::Traffic ? kTrafficColor
           : lane.pointType == PointType::GPS   ? kGpsColor
                                                : kPavementColor;
}

}  // namespace

void TrafficGraphView::OnPostRender() {
    if (!show) return;
    const Vector3 eye = Owner().Position();
    // Inactive lanes are asked for too, so a lane that is switched off can still be seen.
    for (const Ref<TrafficLineGroup>& lane : Find::All<TrafficLineGroup>(Include::Inactive)) {
        if (Drawn(lane->pointType)) DrawLane(*lane, eye);
    }
    for (const Ref<TrafficRoad>& road : Find::All<TrafficRoad>()) {
        if (!road->controlPoints) continue;
        const std::vector<Ref<Object>> controls = road->controlPoints->Children();
        // One control point in range is enough. A road whose list of controls is empty is skipped
        // as well, since none_of is true for an empty range.
        if (std::ranges::none_of(controls, [&](const Ref<Object>& at) { return Near(at->Position(), eye); })) continue;
        // Sampling draws the curve's chords itself.
        road->CalculateVectors();
        road->CalculateCurveLength();
        for (const Vector3 at : road->positions)
            TrafficUtils::DrawGLCube(at + Vector3{0, kLift, 0}, 0.6f, kSampleColor);
    }
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance()) gps->DrawDebugCubes();
}

void TrafficGraphView::DrawLane(TrafficLineGroup& lane, Vector3 eye) const {
    const TrafficPoints& points = lane.points;
    // The empty test has to come first, because front() and back() are undefined on an empty
    // vector.
    if (points.empty() ||
        (!Near(points.front()->cachedGlobalPosition, eye) && !Near(points.back()->cachedGlobalPosition, eye))) {
        return;
    }
    const Vector3 lift{0, kLift, 0};
    const Color color = ColorOf(lane);
    // Starts at 1 because each arrow needs the point before it; a lane of one point gets no arrow
    // but still shows its ways on.
    for (size_t i = 1; i < points.size(); ++i) {
        TrafficUtils::DrawGLArrow(points[i - 1]->cachedGlobalPosition + lift, points[i]->cachedGlobalPosition + lift,
                                  color);
    }
    // The ways on through the junction, curved as the cars drive them.
    const Vector3 end = points.back()->cachedGlobalPosition + lift;
    for (const GroupConnection& next : lane.nextGroups) {
        if (!next.group || next.group->points.empty()) continue;
        const Vector3 start = next.group->points.front()->cachedGlobalPosition + lift;
        if (next.transitionType == TransitionType::Line) {
            TrafficUtils::DrawGLLine(end, start, kEdgeColor);
            continue;
        }
        // The curve point is an offset from the position of the lane being left. GetNextPoint in
        // the route wrapper forms the same sum, which keeps the drawn turn on the driven one.
        const Vector3 control = lane.Owner().Position() + next.curvePoint + lift;
        Vector3 previous = end;
        for (int k = 1; k <= kTurnChords; ++k) {
            // The cast keeps the division in floating point: k gives 1/8, 2/8 and so on up to 8/8,
            // so the last chord ends exactly on the next lane's start. In integers each step but
            // the last would be 0.
            const Vector3 at = TrafficUtils::Bezier2(end, start, control, static_cast<float>(k) / kTurnChords);
            TrafficUtils::DrawGLLine(previous, at, kEdgeColor);
            previous = at;
        }
    }
}

REGISTER(TrafficGraphView, Component) {
    FIELDS(show, range);
    METHODS(Toggle);
}

}  // namespace game
