#pragma once

#include "game/traffic/road_graph.h"
#include "game/traffic/traffic_quad_tree.h"

namespace platform {
class Camera;
class Material;
class Renderer;
}  // namespace platform

namespace game {

class GPSMarker;
class GPSMiniMap;

/// The open set of the route search: a binary min-heap of lanes by `AStarCost`. Position k (from 1) is entry k - 1
/// and has the children 2k and 2k + 1; every comparison is strict, so lanes of equal cost keep their order.
class PriorityQueue {
public:
    std::vector<Ref<TrafficLineGroup>> heap;

    PriorityQueue() = default;
    explicit PriorityQueue(std::vector<Ref<TrafficLineGroup>> groups);

    void Insert(const Ref<TrafficLineGroup>& group);
    /// The cheapest lane, taken out; absent when empty.
    Ref<TrafficLineGroup> RemoveRoot();
    void Heapify(int position);
    void BuildHeap();
    void Clear() { heap.clear(); }
    bool Empty() const { return heap.empty(); }
    bool Contains(const Ref<TrafficLineGroup>& group) const { return IsListed(heap, group); }
    /// Logs the costs, and whether the root holds the least.
    void PrintHeap() const;

private:
    float CostAt(int position) const { return heap[position - 1]->AStarCost; }
    void Swap(int a, int b) { std::swap(heap[a - 1], heap[b - 1]); }
};

enum class ArrowState { Default, Midlight, Highlight, MidlightAfter };

/// One arrow laid along the route.
struct GPSArrowData {
    int groupId = 0;  ///< Of the route point that its stretch starts at.
    int pointId = 0;
    Vector3 position;
    Quaternion rotation;
    Vector3 childRotation;  ///< The model's bank in turns, about z.
    float time = 0;         ///< How far along its stretch, 0 to 1.
    float distance = 0;     ///< Metres from the stretch's start.
    ArrowState state = ArrowState::Default;
};

/// The level's GPS: it keeps track of where the player's vehicle lies on the road graph, finds the cheapest way from
/// there to a target, and shows it with arrows on the road and a line on the maps.
class TrafficGPS : public Component {
public:
    // ---- Settings
    bool drawPath = true;  ///< Lay and show the arrows on the road.
    bool useMap = false;   ///< Work out the map line after each new route.
    bool firstMatchEnds = false;
    float closestPointSearchDistance = 50;  ///< Half the side of the cube searched about the vehicle.
    /// Route over the traffic lanes, changing lanes, rather than over the GPS lanes.
    bool useTrafficPoints = false;
    int updatePlayerPositionRate = 3;  ///< Frames between two matchings of the vehicle.
    Ref<GPSMarker> destinationTargetMinimap;
    Ref<GPSMarker> destinationTargetMap;
    Ref<Camera> minimapCamera;

    Ref<Object> arrowTemplate;  ///< Its first child draws the arrow.
    int gpsArrowPoosSize = 10;  ///< The most arrows shown at once.
    float distanceBetweenArrows = 1;
    std::shared_ptr<Material> defaultArrowMaterial, lightArrowMaterial, highlightArrowMaterial, lightArrowMaterial2;

    // ---- Running state
    TrafficPoints TrafficGPSPointsData;  ///< What the lanes registered.
    int MaxSinlePathPoints = 0;          ///< The most points of any registered lane.
    std::shared_ptr<TrafficPointData> ClosestPoint;
    float TimeOnCurve = 0;
    Vector3 ClosestPositionOnRoad;
    bool isPlayerOnCrossroad = false;
    bool IsUpdating = false;  ///< A route is being worked out; tracking waits for it.
    std::shared_ptr<TrafficPointData> TargetPoint;
    Ref<TrafficLineGroup> StartGroup() const { return startGroup_; }
    void SetStartGroup(const Ref<TrafficLineGroup>& group);
    std::vector<Ref<TrafficLineGroup>> path;
    TrafficPoints PathPoints;
    std::vector<Vector3> pathPointsPositions;  ///< The map line, at the height of the map.
    Event<> onPatchChanged;
    Ref<GPSMiniMap> Minimap;

    std::vector<GPSArrowData> pathArrowsPositions;
    Color baseArrowColor, highlightArrowColor;

    static constexpr float kMapHeight = 10001;

    /// Absent when the level has none.
    static Ref<TrafficGPS> Instance();

    /// Guides to `point` of the graph, which stands for the world `position`; none clears the target.
    void SetTargetPoint(const std::shared_ptr<TrafficPointData>& point, Vector3 position);
    /// The first end of the stretch of road that a position lies on, or none.
    std::shared_ptr<TrafficPointData> FindClosestTrafficPoints(Vector3 position, bool checkForLineWidth);
    std::shared_ptr<TrafficPointData> FindClosestTrafficPoint(Vector3 position, float maxSearchDistance);
    /// The target lane as reached the cheapest way from `start`, or none.
    Ref<TrafficLineGroup> GetPathToTarget(const Ref<TrafficLineGroup>& start, float additionalCost);
    void GetPathPointsPositions();
    void FindClosestTrafficPointsToPlayer(bool forceNew);
    /// Registers the points of a lane that the GPS routes over.
    void RegisterGroup(TrafficLineGroup& group);
    bool IsInitialized() const { return quadTree_.has_value(); }
    int PathArrowCount() const { return _currentPathArrowCount; }
    int ShownArrowCount() const;
    int PathGroupCount() const { return Count(path); }
    bool HasTarget() const { return TargetPoint != nullptr; }
    int MapLinePointCount() const { return Count(pathPointsPositions); }
    int RegisteredPointCount() const { return Count(TrafficGPSPointsData); }
    /// The lane that the route starts from, by its GUID; empty without a route.
    std::string RouteStart() const { return startGroup_ ? startGroup_->GUID : std::string(); }

    /// Marks what the vehicle was matched to: the place on the road, the segment's ends and the target.
    void DrawDebugCubes() const;

    // ---- Arrows
    void CreateArrowsPool();
    void GetPathArrowPositions();
    void DrawPathOnRoad();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    void HandleVehicleLoaded();
    void BuildQuadTree();
    void RestartPathUpdate();
    Routine PathUpdate();
    Routine ArrowsEffect();
    Routine ColorFade(float time);
    void ReconstructPath(Ref<TrafficLineGroup> found);
    bool AddGroupToCheap(const Ref<TrafficLineGroup>& group, const Ref<TrafficLineGroup>& parent, float cost);
    void TakeOverChain(const Ref<TrafficLineGroup>& found);
    void ClearRoute();
    Ref<TrafficLineGroup> GroupAt(int groupId) const;
    bool TestSegment(const std::shared_ptr<TrafficPointData>& a, const std::shared_ptr<TrafficPointData>& b,
                     const TrafficLineGroup& group, Vector3 position, bool checkForLineWidth, float& best);
    void SetArrowState(int index, ArrowState state);
    void ApplyArrowMaterial(int slot, ArrowState state);

    std::optional<TrafficQuadTree> quadTree_;
    Ref<TrafficLineGroup> startGroup_;
    Ref<TrafficLineGroup> _targetGroup;
    std::shared_ptr<TrafficPointData> _currentTarget;
    std::shared_ptr<TrafficPointData> _closestNextPoint;
    std::shared_ptr<TrafficPointData> _tmpClosestPoint, _tmpClosestNextPoint;
    PriorityQueue _openSet;
    std::vector<Ref<TrafficLineGroup>> _closedSet;
    Bounds _searchBounds;
    Bounds _targetSearchBounds;
    int frameCounter_ = 0;
    float longestLaneLength_ = 0;  ///< Metres, of the longest registered lane.
    int treePointCount_ = 0;       ///< The registered points that the tree holds.

    std::vector<Ref<Object>> _arrowPool;
    std::vector<Ref<Renderer>> _arrowPoolRenderers;
    int _currentPathArrowCount = 0;
    int _currentHighlightArrow = 0;
    int _arrowsOffsetToData = 0;
};

}  // namespace game
