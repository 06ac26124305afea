/*
 * Stores traffic points by position in a tree of cubes, so that a lookup visits only the cells
 * near a place. A node is either a leaf that holds points or a parent with eight children; a full
 * leaf splits and hands its points down. Insertions and both queries descend from the root by
 * testing bounds.
 */
#include "game/traffic/traffic_quad_tree.h"

namespace game {

// The longest side becomes the edge of a cube, so bounds of 200 x 10 x 100 cover 200 each way.
TrafficQuadTree::TrafficQuadTree(const Bounds& bounds, int depth) : depth_(depth), _points(TrafficPoints{}) {
    const Vector3 size = bounds.Size();
    const float edge = std::max({size.x, size.y, size.z});
    _bounds = Bounds(bounds.center, Vector3::One() * edge);
}

bool TrafficQuadTree::Insert(const std::shared_ptr<TrafficPointData>& point) {
    if (!_bounds.Contains(point->cachedGlobalPosition)) return false;
    return Place(point);
}

bool TrafficQuadTree::Place(const std::shared_ptr<TrafficPointData>& point) {
    // At the depth limit a leaf grows past its capacity; otherwise points at one position would
    // split cells without end.
    if (_points && (Count(*_points) < QT_NODE_CAPACITY || depth_ >= kMaxDepth)) {
        if (!IsListed(*_points, point)) _points->push_back(point);
        return true;
    }
    if (_children.empty()) Subdivide();
    if (PlaceInChild(point)) return true;
    Log::Error("TrafficQuadTree: Point not inserted!!!");
    return false;
}

bool TrafficQuadTree::PlaceInChild(const std::shared_ptr<TrafficPointData>& point) {
    for (TrafficQuadTree& child : _children) {
        if (child.Insert(point)) return true;
    }
    // Rounding can leave a point on a face between children outside both: it goes to the nearest.
    const auto nearest = std::ranges::min_element(_children, {}, [&](const TrafficQuadTree& child) {
        return (child._bounds.center - point->cachedGlobalPosition).LengthSquared();
    });
    // Calls Place because Insert would repeat the bounds test that this point has just failed.
    return nearest != _children.end() && nearest->Place(point);
}

void TrafficQuadTree::Subdivide() {
    const float e = _bounds.Size().x / 2;
    // The centre of the lowest child: with an edge of 8 about the origin, e is 4 and the
    // children's centres lie at -2 and 2 on each axis.
    const Vector3 low = _bounds.center - Vector3::One() * (e / 2);
    _children.reserve(8);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            for (int k = 0; k < 2; ++k) {
                _children.emplace_back(Bounds(low + Vector3{e * i, e * k, e * j}, Vector3::One() * e), depth_ + 1);
            }
        }
    }
    const TrafficPoints points = std::move(*_points);
    // An empty optional marks this node as a parent from here on.
    _points.reset();
    for (const std::shared_ptr<TrafficPointData>& point : points) {
        if (!PlaceInChild(point)) Log::Error("TrafficQuadTree: AfterSubdivide point not assigned to child!!!");
    }
}

void TrafficQuadTree::QueryRange(const Bounds& range, TrafficPoints& result) const {
    if (!_bounds.Intersects(range)) return;
    if (_points) {
        for (const std::shared_ptr<TrafficPointData>& point : *_points) {
            if (range.Contains(point->cachedGlobalPosition)) result.push_back(point);
        }
        return;
    }
    for (const TrafficQuadTree& child : _children) child.QueryRange(range, result);
}

// Gives unsorted candidates from the cell around the position, not a single closest point. The
// result must be empty on entry, or the fallback below is skipped.
bool TrafficQuadTree::QueryForNearestPoints(Vector3 pos, TrafficPoints& result) const {
    if (!_bounds.Contains(pos)) return false;
    if (_points) {
        result.insert(result.end(), _points->begin(), _points->end());
        return true;
    }
    for (const TrafficQuadTree& child : _children) {
        if (child.QueryForNearestPoints(pos, result)) break;
    }
    // An empty leaf adds nothing, so the closest enclosing cell that has points supplies all of
    // them.
    if (!result.empty()) return true;
    for (const TrafficQuadTree& child : _children) {
        const TrafficPoints all = child.GetAllPoints();
        result.insert(result.end(), all.begin(), all.end());
    }
    return true;
}

TrafficPoints TrafficQuadTree::GetAllPoints() const {
    if (_points) return *_points;
    TrafficPoints all;
    for (const TrafficQuadTree& child : _children) {
        const TrafficPoints some = child.GetAllPoints();
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

}  // namespace game
