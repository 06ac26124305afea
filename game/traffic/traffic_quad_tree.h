#pragma once

#include "game/traffic/road_graph.h"

namespace game {

/// An octree over lane points, by their world positions: each node is a cube of at most eight points until a ninth
/// splits it into eight cubes of half the edge. The GPS asks it for the points in a box about the vehicle.
class TrafficQuadTree {
public:
    static constexpr int QT_NODE_CAPACITY = 8;
    /// Below this many splits a node holds points at one place apart; the deepest leaf takes any number.
    static constexpr int kMaxDepth = 16;

    /// A cube about the box's centre, as wide as its largest side.
    explicit TrafficQuadTree(const Bounds& bounds, int depth = 0);

    /// False when the point lies outside the cube.
    bool Insert(const std::shared_ptr<TrafficPointData>& point);
    /// Appends the points inside `range`, its surface included.
    void QueryRange(const Bounds& range, TrafficPoints& result) const;
    /// Appends the points of the leaf that holds `pos`, or those of the nearest ancestor that has any.
    bool QueryForNearestPoints(Vector3 pos, TrafficPoints& result) const;
    TrafficPoints GetAllPoints() const;

private:
    void Subdivide();
    /// Stores a point that lies in the cube, or should.
    bool Place(const std::shared_ptr<TrafficPointData>& point);
    bool PlaceInChild(const std::shared_ptr<TrafficPointData>& point);

    Bounds _bounds;
    int depth_ = 0;
    std::optional<TrafficPoints> _points;
    std::vector<TrafficQuadTree> _children;
};

}  // namespace game
