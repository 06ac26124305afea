#pragma once

#include "game/foundation/settings/settings_asset.h"
#include "game/traffic/road_graph.h"

// The authoring side of the road graph: a road drawn as a B-spline through placed control points, sampled into evenly
// spaced positions and orientations that lanes, GPS lines and pavements are laid along.

namespace game {

/// Lets one control point of a `TrafficRoad` set the spacing of the samples near it.
class TrafficRoadControlPoint : public Component {
public:
    bool overrideDistance = false;
    float pointsDistance = 20;  ///< Metres between samples, when `overrideDistance`.
};

/// A road's lane layout, to be applied to roads alike.
class TrafficRoadPreset : public SettingsAsset {
public:
    int forwardLinesCount = 1;
    int backwardLinesCount = 1;
    float distanceBetweenDirections = 0;
    float distanceBetweenLines = 0;
    float lineWidth = 4;
    float pointsDistance = 20;
};

/// A road built from the children of `controlPoints`, in order. `CalculateVectors` and then `CalculateCurveLength`
/// sample it; a road needs at least `_curveDegree` + 1 control points.
class TrafficRoad : public Component {
public:
    // Authoring switches shared by all roads.
    static inline bool TrafficEditor = false;
    static inline bool GenerateGPS = false;
    static inline bool AddSigns = false;

    int forwardLinesCount = 1;  ///< Lanes in the driving direction.
    int backwardLinesCount = 1;
    float distanceBetweenDirections = 0;  ///< Metres between the two directions.
    float distanceBetweenLines = 0;       ///< Metres between neighbouring lanes.
    float lineWidth = 5;
    float pointsDistance = 20;  ///< Metres between samples; 0 or less becomes 1.
    int _curveDegree = 2;
    float _calculationSteep = 0.002f;  ///< Parameter step of the sampling; 0 or less becomes 0.1.
    Ref<Object> controlPoints;
    Ref<Object> trafficPoints, gpsPoints, pavementPoints;  ///< Parents of the lanes made from the road.
    bool pavementOnLeft = false;
    bool pavementOnRight = false;
    float leftPavementDistance = 7;  ///< From the road.
    float rightPavementDistance = 7;
    float pavementHeight = 0.5f;
    float outgoingPavementOffset = 0;  ///< Taken off the pavements at the road's ends.
    float incomingPavementOffset = 0;

    std::vector<int> nV;  ///< The knot vector.
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    std::vector<Vector3> _controlPointsPositions;
    std::vector<Ref<TrafficRoadControlPoint>> _controlPointScripts;  ///< Absent where a point overrides nothing.

    /// Builds `nV` for the present control points and `_curveDegree`: clamped at both ends, one knot a segment.
    void CalculateVectors();
    /// The spline's recursion at parameter u, level r, from control point i. The curve's point at u is
    /// `DeBoor(_curveDegree, floor(u), u)` for u from 0 to the last knot.
    Vector3 DeBoor(int r, int i, float u) const;
    /// Fills `positions` and `rotations` with the samples and gives the sampled length of the curve; 0, with no
    /// samples, for a road of too few control points.
    float CalculateCurveLength();

private:
    Vector3 CurvePoint(float u) const;
    /// The spacing that applies at parameter u.
    float SpacingAt(float u) const;
    int ControlPointCount() const;
};

}  // namespace game
