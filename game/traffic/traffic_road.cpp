/*
 * Turns a road's control points into a clamped B-spline and samples it at spaced positions, each
 * with an orientation along the curve. CalculateCurveLength drives the work: it reads the points
 * afresh, gets new knots from CalculateVectors if their number does not fit, and walks the
 * parameter in small steps through CurvePoint and DeBoor. At each step SpacingAt tells how much
 * length must pass before a sample is kept.
 */
#include "game/traffic/traffic_road.h"

#include "platform/core/log.h"

namespace game {

int TrafficRoad::ControlPointCount() const { return controlPoints ? controlPoints->ChildCount() : 0; }

void TrafficRoad::CalculateVectors() {
    nV.clear();
    const int n = ControlPointCount();
    const int p = _curveDegree;
    if (p < 0 || n < p + 1) return;
    nV.reserve(n + p + 1);
    // Five points of degree 2 give 0 0 0 1 2 3 3 3. The ends repeat p + 1 times, which pins the
    // curve to the first and last control points, and the last knot is n - p.
    for (int i = 0; i < n + p + 1; ++i) nV.push_back(i <= p ? 0 : std::min(i, n) - p);
}

Vector3 TrafficRoad::DeBoor(int r, int i, float u) const {
    if (r == 0) return _controlPointsPositions.at(i);
    // With the knots 0 0 0 1 2 3 3 3, u = 1.5 and i = 1, points 1, 2 and 3 end up weighted 0.125,
    // 0.75 and 0.125.
    const float span = static_cast<float>(nV.at(i + _curveDegree + 1) - nV.at(i + r));
    // Only a parameter outside the curve's range meets an empty span.
    const float c = span > 0 ? (u - static_cast<float>(nV.at(i + r))) / span : 0;
    return DeBoor(r - 1, i, u) * (1 - c) + DeBoor(r - 1, i + 1, u) * c;
}

Vector3 TrafficRoad::CurvePoint(float u) const { return DeBoor(_curveDegree, static_cast<int>(std::floor(u)), u); }

float TrafficRoad::SpacingAt(float u) const {
    const int n = static_cast<int>(_controlPointScripts.size());
    const auto overridden = [&](int index) {
        const Ref<TrafficRoadControlPoint>& point =
            index < n ? _controlPointScripts[index] : Ref<TrafficRoadControlPoint>();
        return point && point->overrideDistance ? point->pointsDistance : pointsDistance;
    };
    const int g = static_cast<int>(std::floor(u));
    const float f = u - static_cast<float>(g);
    // Near the start the first control point rules; further on, the one that the curve is heading for.
    if (g == 0 && u <= 0.5f) return overridden(0);
    int j = std::min(g + 1, n);
    // With five points of degree 2, u from 2 to 2.5 takes the spacing of point 3 and the rest that
    // of point 4, so the last point rules the final half segment.
    if (j == n - 2 && f > 0.5f) j = std::min(j + 1, n);
    return overridden(j);
}

float TrafficRoad::CalculateCurveLength() {
    positions.clear();
    rotations.clear();
    _controlPointsPositions.clear();
    _controlPointScripts.clear();
    if (controlPoints) {
        for (const Ref<Object>& point : controlPoints->Children()) {
            _controlPointsPositions.push_back(point->Position());
            _controlPointScripts.push_back(point->Get<TrafficRoadControlPoint>());
        }
    }
    if (_calculationSteep <= 0) _calculationSteep = 0.1f;
    if (pointsDistance <= 0) pointsDistance = 1;
    const int n = static_cast<int>(_controlPointsPositions.size());
    if (_curveDegree < 0 || n < _curveDegree + 1) {
        Log::Warning(fmt::format("The road {} needs at least {} control points", Owner().Path(), _curveDegree + 1));
        return 0;
    }
    // The knots depend only on the number of points and the degree, so points that merely moved
    // keep them.
    if (static_cast<int>(nV.size()) != n + _curveDegree + 1) CalculateVectors();
    const float step = _calculationSteep;
    const float lastKnot = static_cast<float>(nV.back());

    positions.push_back(_controlPointsPositions.front());
    rotations.push_back(Quaternion::LookRotation(CurvePoint(step) - positions.front()));

    float length = 0, accumulated = 0, spacing = pointsDistance;
    float lastAddedAt = -1;  // The parameter of the last sample that the loop kept; none yet.
    float lastU = 0;         // The parameter of the last sample.
    Vector3 previous = _controlPointsPositions.front();
    // The parameter stays below the last knot: there floor(u) would make DeBoor reach for a
    // control point past the end, and at() would throw.
    for (float u = 0; u < lastKnot; u += step) {
        lastU = u;
        const Vector3 sample = CurvePoint(u);
        TrafficUtils::DrawGLLine(previous, sample, Color::White());
        const float d = Distance(previous, sample);
        length += d;
        accumulated += d;
        spacing = SpacingAt(u);
        if (accumulated >= spacing) {
            positions.push_back(sample);
            rotations.push_back(Quaternion::LookRotation(sample - CurvePoint(std::max(0.0f, u - step))));
            // The overshoot is carried over so that it does not add up: after 20.3 m at a spacing
            // of 20, the next sample is due 19.7 m on.
            accumulated -= spacing;
            lastAddedAt = u;
        }
        previous = sample;
    }
    // At a spacing of 20, a rest of 15 m gets a sample of its own; with a rest of 5 m the last
    // kept sample is moved on to the end instead.
    if (accumulated > spacing / 2) {
        const Vector3 from = lastAddedAt >= 0 ? CurvePoint(std::max(0.0f, lastAddedAt - step)) : CurvePoint(step);
        positions.push_back(previous);
        rotations.push_back(Quaternion::LookRotation(previous - from));
    }
    positions.back() = previous;
    rotations.back() = Quaternion::LookRotation(previous - CurvePoint(std::max(0.0f, lastU - step)));
    return length;
}

REGISTER(TrafficRoadControlPoint, Component) { FIELDS(overrideDistance, pointsDistance); }
REGISTER(TrafficRoadPreset, SettingsAsset) {
    FIELDS(forwardLinesCount, backwardLinesCount, distanceBetweenDirections, distanceBetweenLines, lineWidth,
           pointsDistance);
}
REGISTER(TrafficRoad, Component) {
    FIELDS(forwardLinesCount, backwardLinesCount, distanceBetweenDirections, distanceBetweenLines, lineWidth,
           pointsDistance, _curveDegree, _calculationSteep, controlPoints, trafficPoints, gpsPoints, pavementPoints,
           pavementOnLeft, pavementOnRight, leftPavementDistance, rightPavementDistance, pavementHeight,
           outgoingPavementOffset, incomingPavementOffset);
}

}  // namespace game
