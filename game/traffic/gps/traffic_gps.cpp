/*
 * Matches the player's vehicle to a lane segment, searches the lane graph for the cheapest way to
 * the target, and lays out the result as lanes, road points and a line for the map. Lanes register
 * their points, a quad tree is built from them, and OnFrame looks for a new match at intervals. A
 * changed match starts PathUpdate, which adopts it a frame later, searches again and reports the
 * new line through onPatchChanged. Costs and parent links are stored on the lanes themselves, so
 * searches must run one after another, each result being taken over before the next begins.
 */
#include "game/traffic/gps/traffic_gps.h"

#include "game/foundation/startup/component_singleton.h"
#include "game/session/game_manager.h"
#include "game/traffic/crossing.h"
#include "game/traffic/gps/gps_map.h"
#include "game/traffic/gps/player_car_rules.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

// As a squared value this is a distance of about 316 units.
constexpr float kNoMatch = 100000;        ///< A squared distance beyond any match.
constexpr float kAgainstTheLane = -0.1f;  ///< Below this the vehicle faces against the lane it is on.
constexpr float kBoundsMargin = 0.1f;

/// Half the size of a crossing, across the way that a lane enters it.
float HalfCrossing(const TrafficLineGroup& group) {
    // A lane without a crossing gives 0, so a point shifted by this amount stays where it is.
    if (!group.crossing) return 0;
    const bool isAcross = group.incomingSide == CrossroadSide::Right || group.incomingSide == CrossroadSide::Left;
    return (isAcross ? group.crossing->connectionRange.x : group.crossing->connectionRange.y) / 2;
}

}  // namespace

// ---- The open set

PriorityQueue::PriorityQueue(std::vector<Ref<TrafficLineGroup>> groups) : heap(std::move(groups)) { BuildHeap(); }

// Positions count from 1, so the parent of position k is k / 2. A fifth entry is compared with
// position 2 and then with position 1, and stops where the parent is not dearer.
void PriorityQueue::Insert(const Ref<TrafficLineGroup>& group) {
    heap.push_back(group);
    for (int k = Count(heap); k > 1 && CostAt(k) < CostAt(k / 2); k /= 2) Swap(k, k / 2);
}

Ref<TrafficLineGroup> PriorityQueue::RemoveRoot() {
    if (heap.empty()) return nullptr;
    const Ref<TrafficLineGroup> root = heap.front();
    // The last entry takes the root's place and then sinks to its level, which keeps the heap
    // without gaps.
    heap.front() = heap.back();
    heap.pop_back();
    if (!heap.empty()) Heapify(1);
    return root;
}

// Lets the entry sink below its cheaper child until neither child costs less. It relies on both
// subtrees being in order already.
void PriorityQueue::Heapify(int position) {
    const int size = Count(heap);
    while (true) {
        int least = position;
        const int left = position * 2;
        const int right = left + 1;
        if (left <= size && CostAt(left) < CostAt(least)) least = left;
        if (right <= size && CostAt(right) < CostAt(least)) least = right;
        if (least == position) return;
        Swap(position, least);
        position = least;
    }
}

void PriorityQueue::BuildHeap() {
    // Going from the last position to the first means that the subtrees below a position are in
    // order before its own entry sinks.
    for (int k = Count(heap); k >= 1; --k) Heapify(k);
}

void PriorityQueue::PrintHeap() const {
    std::string costs;
    float least = kInfinity;
    for (const Ref<TrafficLineGroup>& group : heap) {
        costs += fmt::format("{} ; ", group->AStarCost);
        least = std::min(least, group->AStarCost);
    }
    const bool isRootLeast = !heap.empty() && heap.front()->AStarCost == least;
    Log::Info(fmt::format("{}    {}    {}", costs, isRootLeast ? "True" : "False", least));
}

// ---- The GPS

Ref<TrafficGPS> TrafficGPS::Instance() { return SceneSingleton<TrafficGPS>(); }

void TrafficGPS::OnCreate() {
    if (defaultArrowMaterial) baseArrowColor = defaultArrowMaterial->GetColor("_Color");
    if (highlightArrowMaterial) highlightArrowColor = highlightArrowMaterial->GetColor("_Color");
    CreateArrowsPool();
    // The size is a full edge, hence twice the search distance. The box is made once, and each
    // search only moves its centre.
    _searchBounds = Bounds({}, Vector3::One() * (2 * closestPointSearchDistance));
    _targetSearchBounds = Bounds();
    GameManager::WhenReady(this, [this](GameManager& session) {
        session.VehicleLoaded.Subscribe(this, &TrafficGPS::HandleVehicleLoaded);
    });
}

void TrafficGPS::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

// Collects the lane's points in one list and tracks the largest point count and length, which
// later size the arrow array. The tree is not touched here; the next search sees that the number
// of points has changed and rebuilds it.
void TrafficGPS::RegisterGroup(TrafficLineGroup& group) {
    TrafficGPSPointsData.insert(TrafficGPSPointsData.end(), group.points.begin(), group.points.end());
    MaxSinlePathPoints = std::max(MaxSinlePathPoints, Count(group.points));
    float length = 0;
    for (const std::shared_ptr<TrafficPointData>& point : group.points) length += point->transitionLength;
    longestLaneLength_ = std::max(longestLaneLength_, length);
}

void TrafficGPS::BuildQuadTree() {
    // The box starts at the first point and not at the origin, which would otherwise stretch it
    // for a road network that lies far away.
    Bounds bounds(TrafficGPSPointsData.empty() ? Vector3{} : TrafficGPSPointsData.front()->cachedGlobalPosition, {});
    for (const std::shared_ptr<TrafficPointData>& point : TrafficGPSPointsData) {
        bounds.Encapsulate(point->cachedGlobalPosition);
    }
    // The margin gives the box some size even if there is just one point.
    bounds.Expand(kBoundsMargin);
    quadTree_.emplace(bounds);
    for (const std::shared_ptr<TrafficPointData>& point : TrafficGPSPointsData) quadTree_->Insert(point);
    treePointCount_ = Count(TrafficGPSPointsData);
}

// An id outside the list gives null; that includes the -1 carried by a target place that belongs
// to no lane.
Ref<TrafficLineGroup> TrafficGPS::GroupAt(int groupId) const {
    const Ref<TrafficManager> traffic = TrafficManager::Instance();
    if (!traffic || groupId < 0 || groupId >= Count(traffic->trafficGroups)) return nullptr;
    return traffic->trafficGroups[groupId];
}

void TrafficGPS::HandleVehicleLoaded() {
    path.clear();
    PathPoints.clear();
    isPlayerOnCrossroad = false;
    StopAllRoutines();
    // A load stops a pending update, which must not leave tracking waiting; the route is worked out afresh.
    IsUpdating = false;
    // Without this, a vehicle that loads onto the same lane would count as still following the old
    // route, and no search would run.
    startGroup_ = nullptr;
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (vehicle && !vehicle->Owner().Get<GPSPlayerCar>()) vehicle->Owner().Add<GPSPlayerCar>();

    // Enough arrows for the longest lane, which the layout starts from, and a pool's worth beyond it.
    const int perLane = distanceBetweenArrows > 0
                            ? static_cast<int>(std::ceil(longestLaneLength_ / distanceBetweenArrows))
                            : MaxSinlePathPoints;
    // With a longest lane of 95 and arrows 10 apart, perLane is 10. If a lane has 14 points and
    // the pool holds 20, the array gets 14 + 20 + 1 = 35 entries.
    pathArrowsPositions.assign(std::max(MaxSinlePathPoints, perLane) + gpsArrowPoosSize + 1, GPSArrowData{});
    _currentPathArrowCount = 0;
    _currentHighlightArrow = 0;

    BuildQuadTree();
    // StopAllRoutines has ended the earlier effect, so it is started again, after the arrow array
    // and counters have been reset.
    StartRoutine(ArrowsEffect(), "ArrowsEffect");
    // A target set before the load is kept, and the forced call asks for a route to it from the
    // vehicle's new place.
    if (TargetPoint) FindClosestTrafficPointsToPlayer(true);
}

// Tests one stretch of road against the best so far. The two dot products reject a position that
// lies before the start or beyond the end. A closer stretch lowers best, a squared distance, and
// leaves its ends in _tmpClosestPoint and _tmpClosestNextPoint, where the caller's caller can read
// them.
bool TrafficGPS::TestSegment(const std::shared_ptr<TrafficPointData>& a, const std::shared_ptr<TrafficPointData>& b,
                             const TrafficLineGroup& group, Vector3 position, bool checkForLineWidth, float& best) {
    const Vector3 from = a->cachedGlobalPosition;
    const Vector3 to = b->cachedGlobalPosition;
    if (Dot((to - from).Normalized(), (position - from).Normalized()) < 0) return false;
    if (Dot((from - to).Normalized(), (position - to).Normalized()) < 0) return false;
    const float distance = (TrafficUtils::ClosestPointOnLine(from, to, position) - position).LengthSquared();
    if (distance >= best) return false;
    const float width = group.lineWidth;
    // Both sides are squared distances. A width of 3 allows 9 + 3 = 12, which is about 3.46 to the
    // side of the line.
    if (checkForLineWidth && distance > width * width + width) return false;
    _tmpClosestPoint = a;
    _tmpClosestNextPoint = b;
    best = distance;
    return true;
}

// Returns the first point of the nearest stretch and leaves the second in _tmpClosestNextPoint.
// With checkForLineWidth it serves to match the player; without it, to find a road for a target.
// Only stretches that touch a point inside the search box are tested.
std::shared_ptr<TrafficPointData> TrafficGPS::FindClosestTrafficPoints(Vector3 position, bool checkForLineWidth) {
    // Cleared first, so that a search without a match does not leave the ends of an earlier one.
    _tmpClosestPoint = nullptr;
    _tmpClosestNextPoint = nullptr;
    if (!quadTree_) return nullptr;
    // Lanes of a scene that loads with the vehicle may register after the tree was built.
    if (treePointCount_ != Count(TrafficGPSPointsData)) BuildQuadTree();
    _searchBounds.center = position;
    TrafficPoints near;
    quadTree_->QueryRange(_searchBounds, near);
    float best = kNoMatch;
    for (const std::shared_ptr<TrafficPointData>& point : near) {
        const Ref<TrafficLineGroup> group = GroupAt(point->groupId);
        if (!group) continue;
        const int id = point->pointId;
        const int last = Count(group->points) - 1;
        if (id < last) {
            TestSegment(point, group->points[id + 1], *group, position, checkForLineWidth, best);
        } else {
            // The last point of a lane has no successor of its own; the stretches from it lead to
            // the first points of the lanes that follow.
            for (const GroupConnection& connection : group->NextGroups()) {
                if (connection.group->points.empty()) continue;
                // Matching the player keeps to the way through a junction that the route takes. A place for a target
                // may lie on any way through it: else a junction tapped on the map while a route is shown is no road.
                const bool isOnRoute = Count(path) < 2 || (path[0] == group && path[1] == connection.group);
                if (isOnRoute || !checkForLineWidth) {
                    TestSegment(point, connection.group->points.front(), *group, position, checkForLineWidth, best);
                }
            }
        }
        // The stretch behind the point is tested too, since its first point may lie outside the
        // search box.
        if (id > 0 && id <= last) TestSegment(group->points[id - 1], point, *group, position, checkForLineWidth, best);
    }
    return _tmpClosestPoint;
}

// Looks for the nearest single point and not the nearest stretch. It leaves the _tmp points alone,
// so a match that waits for PathUpdate is not disturbed.
std::shared_ptr<TrafficPointData> TrafficGPS::FindClosestTrafficPoint(Vector3 position, float maxSearchDistance) {
    if (!quadTree_) return nullptr;
    if (treePointCount_ != Count(TrafficGPSPointsData)) BuildQuadTree();
    _targetSearchBounds = Bounds(position, Vector3::One() * (2 * maxSearchDistance));
    TrafficPoints near;
    quadTree_->QueryRange(_targetSearchBounds, near);
    std::shared_ptr<TrafficPointData> closest;
    float best = kInfinity;
    for (const std::shared_ptr<TrafficPointData>& point : near) {
        const float distance = (point->cachedGlobalPosition - position).LengthSquared();
        if (distance < best) {
            best = distance;
            closest = point;
        }
    }
    return closest;
}

void TrafficGPS::OnFrame() {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    // While an update is pending, the _tmp points hold the match it will adopt; another search
    // here would overwrite them.
    if (!vehicle || !quadTree_ || IsUpdating) return;
    // With a rate of 5 the match is renewed at counts 0, 5, 10 and so on. The lower bound of 1
    // avoids a division by zero.
    if (frameCounter_ % std::max(1, updatePlayerPositionRate) == 0) FindClosestTrafficPointsToPlayer(false);
    ++frameCounter_;
    if (!ClosestPoint || !_closestNextPoint) return;
    const Vector3 a = ClosestPoint->cachedGlobalPosition;
    const Vector3 b = _closestNextPoint->cachedGlobalPosition;
    const Vector3 on = TrafficUtils::ClosestPointOnLine(a, b, vehicle->Owner().Position());
    // Holds only strictly between the two ends. Outside them, the last position on the road and
    // the last TimeOnCurve stay as they are.
    if (Dot(b - a, on - a) > 0 && Dot(a - b, on - b) > 0) {
        ClosestPositionOnRoad = on;
        // A transitionLength belongs to the way into its point, so the next point's is used: 4
        // along a length of 16 gives 0.25.
        if (_closestNextPoint->transitionLength > 0)
            TimeOnCurve = Distance(on, a) / _closestNextPoint->transitionLength;
        if (drawPath) DrawPathOnRoad();
    }
}

// Searches around the vehicle and decides whether the match is worth a new update. With forceNew,
// a missing, unusable or unchanged match still restarts the update, as is needed when the target
// is new. The checks for a link between lanes and for driving against the lane end the call even
// then.
void TrafficGPS::FindClosestTrafficPointsToPlayer(bool forceNew) {
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    if (!vehicle) return;
    FindClosestTrafficPoints(vehicle->Owner().Position(), true);
    const std::shared_ptr<TrafficPointData> a = _tmpClosestPoint;
    const std::shared_ptr<TrafficPointData> b = _tmpClosestNextPoint;
    if (!a || !b) {
        if (forceNew) RestartPathUpdate();
        return;
    }
    const Ref<TrafficLineGroup> groupA = GroupAt(a->groupId);
    const Ref<TrafficLineGroup> groupB = GroupAt(b->groupId);
    // On a junction, only matches at the beginning of the route count, as other ways cross it
    // there. For a route over lanes 4, 9 and 12, the pairs 4-4, 4-9 and 9-9 are accepted, while
    // 7-7 and 9-12 are not.
    const bool isUsable = !isPlayerOnCrossroad || path.empty() ||
                          (groupA == path[0] && (groupB == path[0] || (Count(path) > 1 && groupB == path[1]))) ||
                          (Count(path) >= 2 && groupA == path[1] && groupB == path[1]);
    if (!isUsable) {
        if (forceNew) RestartPathUpdate();
        return;
    }
    // If the adopted stretch already links two lanes, another such link does not replace it; the
    // match waits until the vehicle is on a stretch within one lane.
    if (ClosestPoint && _closestNextPoint && ClosestPoint->groupId != _closestNextPoint->groupId &&
        a->groupId != b->groupId) {
        return;
    }
    if (a == ClosestPoint) {
        if (forceNew) RestartPathUpdate();
        return;
    }
    // The limit of -0.1 lets the vehicle stand slightly more than square to the lane, up to about
    // 96 degrees, before the match is refused.
    const float facing =
        Dot((b->cachedGlobalPosition - a->cachedGlobalPosition).Normalized(), vehicle->Owner().Forward());
    if (facing < kAgainstTheLane) {
        IsUpdating = false;
        return;
    }
    // Halts OnFrame until PathUpdate has adopted the match and lowers the flag again.
    IsUpdating = true;
    RestartPathUpdate();
}

// Stops a running update first, so at most one is under way and the latest match is the one
// adopted.
void TrafficGPS::RestartPathUpdate() {
    StopRoutine("PathUpdate");
    StartRoutine(PathUpdate(), "PathUpdate");
}

// Spreads the work over frames: first the match, the route search and the arrows, then the map
// line, then the notice to its listeners. IsUpdating is lowered after the first part, so tracking
// goes on while the map line is still being prepared.
Routine TrafficGPS::PathUpdate() {
    co_await NextFrame();
    // Forced while off the road, this adopts no segment, and so no route until the vehicle is back on one.
    ClosestPoint = _tmpClosestPoint;
    _closestNextPoint = _tmpClosestNextPoint;
    SetStartGroup(ClosestPoint ? GroupAt(ClosestPoint->groupId) : nullptr);
    if (drawPath) GetPathArrowPositions();
    IsUpdating = false;
    if (!useMap) co_return;
    co_await NextFrame();
    GetPathPointsPositions();
    co_await NextFrame();
    onPatchChanged.Raise();
}

// Takes the road point that the route leads to and the exact place, which may lie off the road. A
// null point removes the target along with its markers and route.
void TrafficGPS::SetTargetPoint(const std::shared_ptr<TrafficPointData>& point, Vector3 position) {
    const auto hideMarkers = [this] {
        for (const Ref<GPSMarker>& marker : {destinationTargetMinimap, destinationTargetMap}) {
            if (marker) marker->Owner().SetActive(false);
        }
    };
    if (!point) {
        TargetPoint = nullptr;
        _targetGroup = nullptr;
        hideMarkers();
        // Nothing may go on reading a target that is gone.
        ClearRoute();
        return;
    }
    TargetPoint = point;
    // The exact place becomes a point of its own that belongs to no lane, hence the ids of -1. It
    // serves as the end of the map line.
    _currentTarget = std::make_shared<TrafficPointData>(position, Vector3{});
    _currentTarget->cachedGlobalPosition = position;
    _currentTarget->groupId = -1;
    _currentTarget->pointId = -1;
    _currentTarget->transitionLength = Distance(position, point->cachedGlobalPosition);
    if (!TrafficManager::Instance()) {
        hideMarkers();
        return;
    }
    _targetGroup = GroupAt(point->groupId);
    for (const Ref<GPSMarker>& marker : {destinationTargetMinimap, destinationTargetMap}) {
        if (!marker) continue;
        marker->Owner().SetActive(true);
        marker->SetTargetPosition(position);
    }
    // Forgetting the start lane makes SetStartGroup search for the new target even if the vehicle
    // has not left its lane.
    startGroup_ = nullptr;
    FindClosestTrafficPointsToPlayer(true);
}

void TrafficGPS::ClearRoute() {
    // The stopped routine can no longer lower IsUpdating itself. Left raised, the flag would keep
    // OnFrame from matching the vehicle.
    StopRoutine("PathUpdate");
    IsUpdating = false;
    startGroup_ = nullptr;
    path.clear();
    PathPoints.clear();
    _currentPathArrowCount = 0;
    for (const Ref<Renderer>& renderer : _arrowPoolRenderers) {
        if (renderer) renderer->SetEnabled(false);
    }
    pathPointsPositions.clear();
    // Listeners are told after the line has been emptied, so what they read is the cleared route.
    onPatchChanged.Raise();
}

// Decides whether the present route still holds, and searches for a new one if not. Moving along
// the start lane or changing to a neighbour keeps the route, unless the vehicle is on the target's
// lane or beside it and has driven past the target. With the target at point 4 and the vehicle at
// point 6, a new search begins.
void TrafficGPS::SetStartGroup(const Ref<TrafficLineGroup>& group) {
    if (startGroup_ && group && (group == startGroup_ || TrafficUtils::IsNeighbor(group, startGroup_))) {
        const bool isTargetLane =
            _targetGroup && (group == _targetGroup || TrafficUtils::IsNeighbor(group, _targetGroup));
        const bool hasPassedTarget = ClosestPoint && TargetPoint && TargetPoint->pointId < ClosestPoint->pointId;
        if (!isTargetLane || !hasPassedTarget) return;
    }
    path.clear();
    PathPoints.clear();
    if (!_targetGroup || !group) return;
    startGroup_ = group;
    Ref<TrafficLineGroup> found = GetPathToTarget(group, 0);
    // The next search overwrites the parent links, so the chain found here has to be moved to the
    // final links first.
    TakeOverChain(found);
    if (useTrafficPoints) {
        float best = found ? found->AStarCost : kInfinity;
        // Starting from a side lane costs 1 more, so a change of lane at once must pay off.
        // Against a cost of 250 from the own lane, a way of 248 becomes 249 and wins, while one of
        // 249 becomes 250 and loses.
        for (const Ref<TrafficLineGroup>& side : std::vector<Ref<TrafficLineGroup>>(group->SideLines)) {
            const Ref<TrafficLineGroup> other = GetPathToTarget(side, 1);
            if (other && other->AStarCost < best) {
                best = other->AStarCost;
                TakeOverChain(other);
                startGroup_ = side;
                found = other;
            }
        }
    }
    if (found) {
        ReconstructPath(found);
    } else {
        pathPointsPositions.clear();
        onPatchChanged.Raise();
    }
}

// Moves the links from AStarParent to FinalAStarParent along the chain, from the target back to
// the start, and empties the search links on the way.
void TrafficGPS::TakeOverChain(const Ref<TrafficLineGroup>& found) {
    for (Ref<TrafficLineGroup> group = found; group;) {
        const Ref<TrafficLineGroup> parent = group->AStarParent;
        group->FinalAStarParent = parent;
        group->AStarParent = nullptr;
        // A route round a loop starts and ends on the same lane, so its chain closes on itself;
        // this ends the walk after one round.
        if (parent == found) break;
        group = parent;
    }
}

// Puts a lane into the open set or lowers the cost of one that waits there. Returns false and
// changes nothing if the lane is closed, has no points on first being reached, or would not become
// cheaper.
bool TrafficGPS::AddGroupToCheap(const Ref<TrafficLineGroup>& group, const Ref<TrafficLineGroup>& parent, float cost) {
    if (IsListed(_closedSet, group)) return false;
    if (!_openSet.Contains(group)) {
        if (group->points.empty()) return false;
        // Insert orders the heap by cost, so the cost must be in place before the lane goes in.
        group->AStarCost = cost;
        _openSet.Insert(group);
    } else if (!(cost < group->AStarCost)) {
        return false;
    }
    group->AStarCost = cost;
    group->AStarParent = parent;
    // Lowering the cost of a lane already in the heap can leave it below a dearer parent, so the
    // order is restored before the next removal.
    _openSet.BuildHeap();
    return true;
}

// Expands the cheapest open lane first, without any estimate of the distance left. The cost adds
// up the lanes' lineDistance, that of the start included: a start of 40 and a next lane of 60 make
// 100, and a side lane of that next lane is listed at 101. Returns the target's lane with its
// parent links set, or null if it cannot be reached.
Ref<TrafficLineGroup> TrafficGPS::GetPathToTarget(const Ref<TrafficLineGroup>& start, float additionalCost) {
    _closedSet.clear();
    _openSet.Clear();
    if (!start) return nullptr;
    start->AStarCost = start->lineDistance + additionalCost;
    start->AStarParent = nullptr;
    _openSet.Insert(start);
    Ref<TrafficLineGroup> best;
    float bestCost = kInfinity;
    bool isFirst = true;
    while (!_openSet.Empty()) {
        const Ref<TrafficLineGroup> current = _openSet.RemoveRoot();
        _closedSet.push_back(current);
        if (current == _targetGroup) {
            const bool isBehind =
                isFirst && TargetPoint && ClosestPoint && TargetPoint->pointId < ClosestPoint->pointId;
            if (isBehind) {
                // The target lies behind on the vehicle's own lane: the way back to it goes round a loop.
                std::erase(_closedSet, current);
            } else if (!best || current->AStarCost < bestCost) {
                best = current;
                bestCost = current->AStarCost;
                // With firstMatchEnds the search stops at the first match; otherwise it runs until
                // the open set is empty.
                if (firstMatchEnds) return best;
            }
        }
        // Only the start lane can hold a target behind the vehicle. When the same lane comes up
        // again, it has been reached round the loop and counts as a match.
        isFirst = false;
        for (const GroupConnection& connection : current->NextGroups()) {
            const Ref<TrafficLineGroup>& next = connection.group;
            const float cost = current->AStarCost + next->lineDistance;
            // Side lanes are offered only if the next lane itself was added or became cheaper,
            // each for 1 more than that lane.
            if (!AddGroupToCheap(next, current, cost) || !useTrafficPoints) continue;
            for (const Ref<TrafficLineGroup>& side : std::vector<Ref<TrafficLineGroup>>(next->SideLines)) {
                if (side) AddGroupToCheap(side, next, cost + 1);
            }
        }
    }
    return best;
}

// Walks from the target's lane back to the start and inserts at the front, so path and PathPoints
// end up in driving order. The final parent links are used up on the way.
void TrafficGPS::ReconstructPath(Ref<TrafficLineGroup> found) {
    Ref<TrafficLineGroup> next;
    bool turnPending = false;
    for (Ref<TrafficLineGroup> group = found; group;) {
        const int last = Count(group->points) - 1;
        const Ref<TrafficLineGroup> parent = group->FinalAStarParent;
        int first = 0;
        int end = last;
        // At a lane change, the lane being left gives only its first point and the lane being
        // entered leaves out its own first point. The route thus slants across instead of running
        // along both lanes.
        if (last >= 1 && useTrafficPoints && next && TrafficUtils::IsNeighbor(group, next)) {
            end = 0;
        } else if (parent && TrafficUtils::IsNeighbor(group, parent)) {
            first = 1;
        }
        int added = 0;
        for (int i = end; i >= first; --i) {
            PathPoints.insert(PathPoints.begin(), group->points[i]);
            ++added;
            // Finishes a turn back for the lane that leads into the junction, once three of its
            // points are in. The middle one is doubled, and the later copy is moved half a
            // junction further on. Copies are needed because the originals belong to the road
            // graph. A lane that adds fewer than three points leaves the flag raised for the lane
            // before it.
            if (turnPending && added == 3) {
                PathPoints[1] = PathPoints[1]->Copy();
                PathPoints.insert(PathPoints.begin() + 1, PathPoints[1]->Copy());
                const Vector3 direction = (PathPoints[1]->position - PathPoints[0]->position).Normalized();
                PathPoints[2]->cachedGlobalPosition += direction * HalfCrossing(*group);
                // Both lengths are measured again, as the doubled point and the shift have changed
                // the distances.
                PathPoints[1]->transitionLength =
                    Distance(PathPoints[0]->cachedGlobalPosition, PathPoints[1]->cachedGlobalPosition);
                PathPoints[2]->transitionLength =
                    Distance(PathPoints[1]->cachedGlobalPosition, PathPoints[2]->cachedGlobalPosition);
                turnPending = false;
            }
        }
        if (parent && !PathPoints.empty()) {
            const auto connection = std::ranges::find(parent->NextGroups(), group, &GroupConnection::group);
            // A lane entered by a lane change has no edge from its parent: its first point keeps its own way in.
            if (connection != parent->NextGroups().end()) {
                // The route's own copy: traffic cars read the graph's points and must not drive the player's curve.
                PathPoints[0] = PathPoints[0]->Copy();
                // The connection keeps its curve point relative to the parent lane's place, so
                // that place is added here.
                PathPoints[0]->curvePoint1 = connection->curvePoint + parent->Owner().Position();
                PathPoints[0]->transitionType = connection->transitionType;
                PathPoints[0]->transitionLength = connection->transitionLength;
            }
        }
        // Clearing the link also ends the walk on a loop: when the shared lane comes up again as
        // the start, it has no parent left.
        group->FinalAStarParent = nullptr;
        path.insert(path.begin(), group);
        // Leaving by the side of entry means turning back. A copy of the first point is put in
        // front, moved half a junction backwards along the way out, so the turn reaches into the
        // junction.
        if (parent && parent->incomingSide == group->outgoingSide && parent->crossing && Count(PathPoints) >= 2) {
            const Vector3 direction = (PathPoints[0]->position - PathPoints[1]->position).Normalized();
            const std::shared_ptr<TrafficPointData> copy = PathPoints[0]->Copy();
            copy->cachedGlobalPosition += direction * HalfCrossing(*parent);
            PathPoints.insert(PathPoints.begin(), copy);
            PathPoints[1]->transitionLength =
                Distance(PathPoints[0]->cachedGlobalPosition, PathPoints[1]->cachedGlobalPosition);
            turnPending = true;
        }
        next = group;
        group = parent;
    }
}

// Builds the map's line from the route at one fixed height. It begins at the vehicle itself, not
// at the road point behind it, and ends at the target's exact place where the route would run on
// past the target.
void TrafficGPS::GetPathPointsPositions() {
    pathPointsPositions.clear();
    const Ref<Vehicle> vehicle = GameManager::PlayerVehicle();
    const auto onMap = [](Vector3 p) { return Vector3{p.x, kMapHeight, p.z}; };
    for (int g = 0; g < Count(path); ++g) {
        const Ref<TrafficLineGroup>& group = path[g];
        // A lane that is left by a lane change adds nothing; the line goes on with the lane beside
        // it.
        if (useTrafficPoints && g + 1 < Count(path) && TrafficUtils::IsNeighbor(group, path[g + 1])) continue;
        const int from = g == 0 && ClosestPoint ? ClosestPoint->pointId : 0;
        for (int i = std::max(0, from); i < Count(group->points); ++i) {
            const std::shared_ptr<TrafficPointData>& point = group->points[i];
            if (g == 0 && i == from && vehicle) {
                pathPointsPositions.push_back(onMap(vehicle->Owner().Position()));
            } else {
                pathPointsPositions.push_back(onMap(point->cachedGlobalPosition));
            }
            // Holds only if the route has more points after the target's. With the target at point
            // 3 of 8, the line takes points up to 3, then the exact place, and stops. On a loop
            // the first lane is drawn from beyond the target, so the match comes on the second
            // pass.
            const bool isPastTarget = TargetPoint && group == _targetGroup && point->pointId == TargetPoint->pointId &&
                                      (i + 1 < Count(group->points) || g + 1 < Count(path));
            if (isPastTarget && _currentTarget) {
                pathPointsPositions.push_back(onMap(_currentTarget->cachedGlobalPosition));
                return;
            }
        }
    }
}

void TrafficGPS::DrawDebugCubes() const {
    // See-through, so that the vehicle stays in sight inside its own mark.
    constexpr float kSeeThrough = 0.35f;
    const auto cube = [&](Vector3 at, float size, Color color) {
        color.a = kSeeThrough;
        TrafficUtils::DrawGLCube(at, size, color);
    };
    // This is a plain position and needs no check, while the points below may be null when there
    // is no match or no target.
    cube(ClosestPositionOnRoad, 3, Color::Red());
    if (ClosestPoint) cube(ClosestPoint->cachedGlobalPosition, 2, Color::White());
    if (_closestNextPoint) cube(_closestNextPoint->cachedGlobalPosition, 2, Color::Green());
    if (TargetPoint) cube(TargetPoint->cachedGlobalPosition, 2, Color::Magenta());
}

REGISTER(TrafficGPS, Component) {
    FIELDS(drawPath, useMap, firstMatchEnds, closestPointSearchDistance, useTrafficPoints, updatePlayerPositionRate,
           destinationTargetMinimap, destinationTargetMap, minimapCamera, arrowTemplate, gpsArrowPoosSize,
           distanceBetweenArrows, defaultArrowMaterial, lightArrowMaterial, highlightArrowMaterial, lightArrowMaterial2)
        .Probe("pathGroups", &TrafficGPS::PathGroupCount)
        .Probe("pathArrows", &TrafficGPS::PathArrowCount)
        .Probe("shownArrows", &TrafficGPS::ShownArrowCount)
        .Probe("hasTarget", &TrafficGPS::HasTarget)
        .Probe("mapLinePoints", &TrafficGPS::MapLinePointCount)
        .Probe("registeredPoints", &TrafficGPS::RegisteredPointCount)
        .Probe("routeStart", &TrafficGPS::RouteStart)
        .Probe("initialized", &TrafficGPS::IsInitialized);
}

}  // namespace game
