#pragma once

#include "game/session/levels/level_element.h"
#include "platform/core/random.h"
#include "platform/render/material.h"

// Where traffic cars, pedestrians and the GPS may go: lanes of points placed in the city, the edges between them, and
// the routes that a level starts its cars on.

namespace game {

class TrafficCrossing;
class TrafficLineGroup;

/// The side of the carriageway that a lane belongs to.
enum class TrafficLine { Left, Right };
enum class PointType { Control, Traffic, GPS, Pavement, PavementConnector };
/// How the path reaches a point from the one before it.
enum class TransitionType { Line, CurveBezier2, CurveBezier3 };
/// The turn that a car makes at a crossing.
enum class Direction { Left, Right, Straight, None };
/// Seen from a lane that enters from side s: s + 1 lies to its right, s + 2 opposite and s + 3 to its left.
enum class CrossroadSide { Bottom, Right, Top, Left };
enum class SpawnType { Certain, Optional };
enum class PreferedVehicle { Random, Defined };
enum class RouteType { Inteligent, Predefined };
enum class RoadEndAction { Despawn, Stay, Loop };
enum class PavementConnectionType { None, Simple, FourSide };
enum class TrafficVehicleType {
    Car0,
    Car1,
    Car2,
    Car3,
    Car4,
    Car5,
    Car6,
    Car7,
    Car8,
    Car9,
    Car10,
    Car11,
    Car12,
    Car13
};

inline constexpr int kTrafficVehicleTypeCount = 14;

/// Whether a list holds an item.
template <class List, class Item>
bool IsListed(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// One point of a lane. The scene gives `position`, `rotation` and `transitionLength`; the rest is worked out when
/// the lane registers, or by whoever drives through it.
struct TrafficPointData {
    TrafficPointData() = default;
    TrafficPointData(Vector3 position, Vector3 rotation) : position(position), rotation(rotation) {}
    TrafficPointData(Vector3 position, Vector3 rotation, Vector3 curvePoint1)
        : position(position),
          rotation(rotation),
          transitionType(TransitionType::CurveBezier2),
          curvePoint1(curvePoint1) {}
    TrafficPointData(Vector3 position, Vector3 rotation, Vector3 curvePoint1, Vector3 curvePoint2)
        : position(position),
          rotation(rotation),
          transitionType(TransitionType::CurveBezier3),
          curvePoint1(curvePoint1),
          curvePoint2(curvePoint2) {}

    Vector3 position;  ///< From the lane's position, in world axes.
    Vector3 rotation;  ///< Euler degrees, added to the lane's.
    Vector3 cachedGlobalPosition;
    Vector3 cachedGlobalRotation;
    TransitionType transitionType = TransitionType::Line;
    /// CurveBezier2: the control point, in the world. CurveBezier3: the second control point, from this point.
    Vector3 curvePoint1;
    /// CurveBezier3: the first control point, from the previous point.
    Vector3 curvePoint2;
    int pointId = 0;
    int groupId = 0;
    bool newGroup = false;          ///< On a lane's first point once a car has entered the lane.
    Ref<TrafficCrossing> crossing;  ///< The one passed just before this point.
    float transitionLength = 0;     ///< The length of the path that arrives here.

    /// The same place and length, arrived at in a straight line, with no marks.
    std::shared_ptr<TrafficPointData> Copy() const;
};

using TrafficPoints = std::vector<std::shared_ptr<TrafficPointData>>;

/// An edge from a lane to one that a car may continue into.
struct GroupConnection {
    GroupConnection() = default;
    GroupConnection(Ref<TrafficLineGroup> group, Direction direction) : group(group), direction(direction) {}
    GroupConnection(Ref<TrafficLineGroup> group, Direction direction, Vector3 curvePoint)
        : curvePoint(curvePoint), group(group), direction(direction) {}
    GroupConnection(Ref<TrafficLineGroup> group, Direction direction, TransitionType transitionType, Vector3 curvePoint)
        : transitionType(transitionType), curvePoint(curvePoint), group(group), direction(direction) {}

    TransitionType transitionType = TransitionType::Line;
    Vector3 curvePoint;   ///< The control point of a curved join, from the source lane's position.
    Vector3 curvePoint2;  ///< A cubic join's second one; only authoring reads it.
    Ref<TrafficLineGroup> group;
    Direction direction = Direction::Straight;
    float transitionLength = 0;
};

class TrafficPoint;

/// An authoring edge between two markers.
struct Connection {
    Connection() = default;
    explicit Connection(Ref<TrafficPoint> point) : point(point) {}
    Connection(Ref<TrafficPoint> point, TransitionType transitionType, Vector3 curvePoint)
        : point(point), transitionType(transitionType), curvePoint(curvePoint) {}

    Ref<TrafficPoint> point;
    TransitionType transitionType = TransitionType::Line;
    Vector3 curvePoint;
};

/// A marker that authoring lays lanes out with. The game reads the lanes that come of it, never the markers.
class TrafficPoint : public Component {
public:
    Connection nextConnection;
    Connection prevConnection;
    TrafficLine line = TrafficLine::Right;
    Ref<TrafficLineGroup> group;
    int groupType = 0;
    float lineWidth = 4;
    float lineDistance = 0;
    PointType pointType = PointType::Traffic;
};

/// Where one traffic car starts.
struct SpawnPoint {
    int PointId = 0;  ///< Into the points of the route's first lane.
    game::SpawnType SpawnType = game::SpawnType::Certain;
    TrafficVehicleType VehicleType = TrafficVehicleType::Car0;  ///< When `PreferedVehicle` is Defined.
    game::PreferedVehicle PreferedVehicle = game::PreferedVehicle::Random;
    int RouteId = 0;  ///< Rewritten whenever the routes are resolved.
    std::shared_ptr<TrafficPointData> data;

    /// Whether `data` can be the point at `PointId` of a lane of that many points.
    bool FitsLane(int pointCount) const { return PointId >= 0 && PointId < pointCount; }
};

/// A chain of lanes, by their GUIDs, with the cars that start on it.
struct TrafficRoute {
    bool Triggered = false;  ///< Its cars wait for a `TrafficGroupTrigger`.
    std::vector<std::string> GroupsGUIDS;
    std::vector<std::shared_ptr<SpawnPoint>> SpawnPoints;
    game::RouteType RouteType = game::RouteType::Inteligent;
    game::RoadEndAction RoadEndAction = game::RoadEndAction::Despawn;

    std::vector<Ref<TrafficLineGroup>> groups;  ///< The lanes that the GUIDs name.
};

/// One lane, pavement strip or GPS guide line.
class TrafficLineGroup : public Component {
public:
    static inline bool DrawGizmos = true;
    static inline bool DrawGPSGizmos = false;
    static inline bool DrawPedestrialsGizmos = false;

    std::string GUID;
    TrafficLine trafficLine = TrafficLine::Right;
    TrafficPoints points;
    Ref<TrafficCrossing> crossing;  ///< At the lane's end.
    bool generateSpeedSign = true;
    Ref<Object> speedLimitSign;
    bool lockGroupConnections = false;
    bool stopSign = false;
    Ref<Object> stopSignObject;
    int groupType = 0;  ///< Its ordinal among the lanes that enter the same side of a crossing.
    CrossroadSide outgoingSide = CrossroadSide::Bottom;
    CrossroadSide incomingSide = CrossroadSide::Top;
    bool autoIncommingSide = true;
    bool autoOutgoingSide = true;
    float maxAllowedSpeed = 60;  ///< km/h.
    PointType pointType = PointType::Traffic;
    float lineWidth = 4;
    float lineDistance = 0;  ///< Its length, which the GPS search counts as its cost.
    std::vector<GroupConnection> nextGroups;

    int GroupId = 0;         ///< Its index in the list that it registered with.
    int ObjectsOnGroup = 0;  ///< Cars or pedestrians on it.
    bool Disabled = false;
    bool CachedForOptional = false;
    std::vector<Ref<TrafficLineGroup>> SideLines;
    float AStarCost = 0;
    Ref<TrafficLineGroup> AStarParent;
    Ref<TrafficLineGroup> FinalAStarParent;

    /// The edges to lanes that are there and not disabled, in authored order; cached until the next vehicle.
    const std::vector<GroupConnection>& NextGroups();
    /// Adds an edge unless there is one to that lane already.
    void AddNextGroupConnection(const GroupConnection& connection);
    /// Shows the speed limit on the sign's first text.
    void SetSpeedOnSign();
    /// Lowers `ObjectsOnGroup`, never below 0.
    void Leave() { ObjectsOnGroup = std::max(0, ObjectsOnGroup - 1); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    Routine Register();
    void DropNextGroups() { cachedNextGroups_.reset(); }

    std::optional<std::vector<GroupConnection>> cachedNextGroups_;
};

/// The level's routes, and the lanes that it switches off.
class TrafficRouteContainer : public Component {
public:
    std::vector<std::shared_ptr<TrafficRoute>> routes;
    std::vector<std::string> disabledGroups;

    /// Finds each route's lanes and spawn points among `lanes`, then marks the disabled lanes.
    void CacheRoutes(const std::vector<Ref<TrafficLineGroup>>& lanes);
};

/// Keeps a level's routes in its file.
class TrafficRouteSerializer : public LevelElement {
public:
    /// The `TrafficRouteContainer` on this object unless one is given.
    Ref<TrafficRouteContainer> RouteContainer() const;
    void SetRouteContainer(Ref<TrafficRouteContainer> container) { container_ = container; }

protected:
    void ElementParametersSaving() override;
    void ElementParametersLoaded() override;

private:
    Ref<TrafficRouteContainer> container_;
};

/// The geometry that every user of the road graph reads the path with.
struct TrafficUtils {
    static Vector3 Bezier2(Vector3 start, Vector3 end, Vector3 control, float t);
    static Vector2 Bezier2(Vector2 start, Vector2 end, Vector2 control, float t);
    static Vector3 Bezier3(Vector3 start, Vector3 end, Vector3 control1, Vector3 control2, float t);
    /// Sums chords of `step`; 0 for a step above 1.
    static float Bezier2Length(Vector3 start, Vector3 end, Vector3 control, float step);
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return b * t + a * (1 - t); }
    /// Maps t from one range onto another, clamped.
    static float Range(float baseMin, float baseMax, float targetMin, float targetMax, float t);
    /// The foot of the perpendicular from p3 onto the line through p1 and p2, also beyond them.
    static Vector3 ClosestPointOnLine(Vector3 p1, Vector3 p2, Vector3 p3);
    static bool IsNeighbor(const Ref<TrafficLineGroup>& toCheck, const Ref<TrafficLineGroup>& neighbor);

    // Debug drawing in the world. It shows only when called from a camera's `OnPostRender`; elsewhere it costs a test.
    /// Makes the shared see-through, unlit, two-sided line material on first use.
    static const Material& CreateLineMaterial();
    static void DrawGLLine(Vector3 a, Vector3 b, Color color);
    /// A line with a two-stroke head at b, each stroke a unit long.
    static void DrawGLArrow(Vector3 a, Vector3 b, Color color);
    /// A filled quad with the corners in the order p1, p3, p4, p2.
    static void DrawGLQuad(Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Color color);
    /// The axis-aligned cube of edge `size` round `position`.
    static void DrawGLCube(Vector3 position, float size, Color color);
    /// A ray from `position` along `direction`, with a two-ray head of `arrowHeadLength` at its end, each ray
    /// `arrowHeadAngle` degrees off the way back.
    static void ArrowGizmo(Vector3 position, Vector3 direction, float arrowHeadLength, float arrowHeadAngle,
                           Color color = Color::White());
    /// The head alone.
    static void ArrowOnlyGizmo(Vector3 position, Vector3 direction, float arrowHeadLength, float arrowHeadAngle,
                               Color color = Color::White());

    /// Shuffles in place; every item leaves its place.
    template <class T>
    static std::vector<T>& ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            std::swap(list[i], list[Random::Range(0, i)]);
        }
        return list;
    }
};

}  // namespace game
