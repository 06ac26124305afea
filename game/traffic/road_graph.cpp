/*
 * Brings the lanes of the road graph to life and resolves the routes laid over them. On its first
 * frame a lane waits for the session, joins the traffic or pavement list, numbers its points and
 * caches their world poses, then offers itself to the GPS. Routes name their lanes by GUID, and
 * CacheRoutes turns these into references and gives each spawn point its lane point. The
 * serializer carries routes and disabled lanes to and from the level's parameters. The geometry
 * helpers keep no state.
 */
#include "game/traffic/road_graph.h"

#include "game/session/game_manager.h"
#include "game/traffic/crossing.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/pedestrians.h"
#include "game/traffic/traffic_manager.h"
#include "game/ui/widgets/label.h"

namespace game {

// The result is a separate object, so marks set on it do not reach the lane's own point. The curve
// points come along, but transitionType stays Line because this constructor leaves it at its
// default.
std::shared_ptr<TrafficPointData> TrafficPointData::Copy() const {
    auto copy = std::make_shared<TrafficPointData>(position, rotation);
    copy->cachedGlobalPosition = cachedGlobalPosition;
    copy->cachedGlobalRotation = cachedGlobalRotation;
    copy->transitionLength = transitionLength;
    copy->pointId = pointId;
    copy->groupId = groupId;
    copy->curvePoint1 = curvePoint1;
    copy->curvePoint2 = curvePoint2;
    return copy;
}

// Disabled is read only while the cache is built, so a later change shows after the next vehicle
// load or added edge. Either of these also ends the life of the returned list, so callers should
// not hold on to the reference. An empty result is cached too, as the optional tells it from one
// not yet built.
const std::vector<GroupConnection>& TrafficLineGroup::NextGroups() {
    if (!cachedNextGroups_) {
        cachedNextGroups_.emplace();
        for (const GroupConnection& connection : nextGroups) {
            if (connection.group && !connection.group->Disabled) cachedNextGroups_->push_back(connection);
        }
    }
    return *cachedNextGroups_;
}

// Edges are compared by target lane alone: a second edge to the same lane is dropped even if its
// direction or curve differs. The cache is reset only when something was added.
void TrafficLineGroup::AddNextGroupConnection(const GroupConnection& connection) {
    const auto sameTarget = [&](const GroupConnection& edge) { return edge.group == connection.group; };
    if (std::ranges::none_of(nextGroups, sameTarget)) {
        nextGroups.push_back(connection);
        DropNextGroups();
    }
}

void TrafficLineGroup::SetSpeedOnSign() {
    if (!speedLimitSign) return;
    if (const Ref<Label> text = speedLimitSign->GetInChildren<Label>(Include::Inactive)) {
        text->SetText(fmt::format("{}", maxAllowedSpeed));
    }
}

// Collects the side lanes from everything under the parent, or under the lane itself when it has
// none. A Right lane gathers the other Right lanes there and never itself; lanes that are not for
// traffic gather nothing.
void TrafficLineGroup::OnCreate() {
    SetSpeedOnSign();
    if (pointType != PointType::Traffic) return;
    const Ref<Object> parent = Owner().Parent();
    const Object& top = parent ? *parent : Owner();
    for (const Ref<Object>& object : top.Subtree()) {
        for (const Ref<TrafficLineGroup>& lane : object->GetAll<TrafficLineGroup>()) {
            if (lane.Get() != this && lane->trafficLine == trafficLine) SideLines.push_back(lane);
        }
    }
}

void TrafficLineGroup::OnFirstFrame() { StartRoutine(Register()); }

void TrafficLineGroup::OnDestroy() {
    if (const Ref<GameManager> session = GameManager::Instance()) session->VehicleLoaded.UnsubscribeAll(this);
}

// A routine, because the session may not exist yet on the lane's first frame.
Routine TrafficLineGroup::Register() {
    while (!GameManager::Instance()) co_await NextFrame();
    GameManager::Instance()->VehicleLoaded.Subscribe(this, &TrafficLineGroup::DropNextGroups);

    const Ref<TrafficManager> traffic = TrafficManager::Instance();
    const Ref<TrafficLineGroup> self(this);
    // The count before the lane is appended is the index that it will get: with 3 lanes listed,
    // the new one becomes 3. A pavement lane replaces this number below with its index in the
    // pedestrians' own list.
    GroupId = traffic ? Count(traffic->trafficGroups) : 0;
    if ((pointType == PointType::Traffic || pointType == PointType::GPS) && traffic) {
        if (!IsListed(traffic->trafficGroups, self)) traffic->trafficGroups.push_back(self);
    } else if (const Ref<PedestrianManager> walkers = PedestrianManager::Instance();
               walkers && pointType == PointType::Pavement && !IsListed(walkers->TrafficGroups, self)) {
        GroupId = Count(walkers->TrafficGroups);
        walkers->TrafficGroups.push_back(self);
    }

    // The offsets are added in world axes, without turning them by the lane's rotation: a lane at
    // (100, 0, 50) with a point at (0, 0, 10) gives (100, 0, 60). This is done once, so a lane
    // moved afterwards keeps its old world points.
    const Vector3 position = Owner().Position();
    const Vector3 angles = Owner().Rotation().EulerAngles();
    for (int i = 0; i < Count(points); ++i) {
        TrafficPointData& point = *points[i];
        point.groupId = GroupId;
        point.pointId = i;
        point.cachedGlobalPosition = position + point.position;
        point.cachedGlobalRotation = angles + point.rotation;
    }
    // Comes last, so that the GPS gets a lane whose ids and world positions are filled in. It
    // takes either the traffic lanes or the GPS lines, never both.
    if (const Ref<TrafficGPS> gps = TrafficGPS::Instance()) {
        const bool isRouted = gps->useTrafficPoints ? pointType == PointType::Traffic : pointType == PointType::GPS;
        if (isRouted) gps->RegisterGroup(*this);
    }
}

void TrafficRouteContainer::CacheRoutes(const std::vector<Ref<TrafficLineGroup>>& lanes) {
    for (int i = 0; i < Count(routes); ++i) {
        TrafficRoute& route = *routes[i];
        // Cleared first so that resolving again does not append the lanes twice.
        route.groups.clear();
        for (const std::string& guid : route.GroupsGUIDS) {
            // A GUID without a lane is logged and left out, which closes the gap: of three GUIDs
            // with the middle one unknown, the first and third lanes become neighbours in the
            // list.
            const auto found =
                std::ranges::find_if(lanes, [&](const auto& lane) { return lane && lane->GUID == guid; });
            if (found == lanes.end()) {
                Log::Warning("Traffic group with GUID: " + guid + " not found!");
                continue;
            }
            route.groups.push_back(*found);
        }
        for (const std::shared_ptr<SpawnPoint>& spawn : route.SpawnPoints) {
            if (!spawn) continue;
            // The route's index replaces whatever id was stored, so it holds only as long as the
            // order of the routes does.
            spawn->RouteId = i;
            // On a lane of 5 points, PointId 0 to 4 fit; for others, data is left as it was. The
            // spawn point shares the lane's own point and does not copy it.
            if (!route.groups.empty() && spawn->FitsLane(Count(route.groups[0]->points))) {
                spawn->data = route.groups[0]->points[spawn->PointId];
            }
        }
    }
    for (const Ref<TrafficLineGroup>& lane : lanes) {
        // Assigned for every lane present, so one that is no longer listed is enabled again.
        if (lane) lane->Disabled = IsListed(disabledGroups, lane->GUID);
    }
}

// A container given through SetRouteContainer goes before the one on this object. Both may be
// absent, so callers test the result.
Ref<TrafficRouteContainer> TrafficRouteSerializer::RouteContainer() const {
    return container_ ? container_ : Owner().Get<TrafficRouteContainer>();
}

// The keys "route" and "disabled" must match those read in ElementParametersLoaded.
void TrafficRouteSerializer::ElementParametersSaving() {
    LevelElement::ElementParametersSaving();
    const Ref<TrafficRouteContainer> container = RouteContainer();
    if (!container) return;
    SetParameter("route", container->routes);
    SetParameter("disabled", container->disabledGroups);
}

void TrafficRouteSerializer::ElementParametersLoaded() {
    LevelElement::ElementParametersLoaded();
    const Ref<TrafficRouteContainer> container = RouteContainer();
    if (!container) return;
    TryGetParameter("route", container->routes);
    TryGetParameter("disabled", container->disabledGroups);
    // Marks the lanes at once, inactive ones included. The routes' GUIDs stay unresolved until
    // CacheRoutes runs.
    for (const Ref<TrafficLineGroup>& lane : Find::All<TrafficLineGroup>(Include::Inactive)) {
        lane->Disabled = IsListed(container->disabledGroups, lane->GUID);
    }
}

// The curve starts at start and ends at end but is only drawn towards control: at t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
Vector3 TrafficUtils::Bezier2(Vector3 start, Vector3 end, Vector3 control, float t) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * control + t * t * end;
}

Vector2 TrafficUtils::Bezier2(Vector2 start, Vector2 end, Vector2 control, float t) {
    const float u = 1 - t;
    return u * u * start + 2 * t * u * control + t * t * end;
}

// The cubic curve multiplied out in powers of t. At t = 1 the control points cancel and only end
// remains.
Vector3 TrafficUtils::Bezier3(Vector3 start, Vector3 end, Vector3 control1, Vector3 control2, float t) {
    return start + 3 * (control1 - start) * t + 3 * (start - 2 * control1 + control2) * t * t +
           (-1 * start + 3 * control1 - 3 * control2 + end) * t * t * t;
}

// Chords cut across the bend, so the sum does not exceed the true length and a finer step comes
// closer. A step of 0.25 adds four chords, starting at t = 0, 0.25, 0.5 and 0.75. A NaN step also
// gives 0, as it fails the comparison.
float TrafficUtils::Bezier2Length(Vector3 start, Vector3 end, Vector3 control, float step) {
    // A step that does not move the parameter would never reach the end.
    if (!(step > 0)) return 0;
    float length = 0;
    for (float t = 0; t <= 1 - step; t += step) {
        length += Distance(Bezier2(start, end, control, t + step), Bezier2(start, end, control, t));
    }
    return length;
}

// Expects baseMin not above baseMax, while the target range may run downwards. From 0..10 onto
// 100..200, 5 gives 150 and 20 is clamped to 200. Equal base ends are spread by 0.001 to keep the
// divisor from being zero.
float TrafficUtils::Range(float baseMin, float baseMax, float targetMin, float targetMax, float t) {
    if (std::abs(baseMin - baseMax) <= std::numeric_limits<float>::min()) baseMax += 0.001f;
    const float fraction = Clamp01((Clamp(t, baseMin, baseMax) - baseMin) / (baseMax - baseMin));
    return targetMin + (targetMax - targetMin) * fraction;
}

// Takes the vector from p3 to p1 and removes its part along the line, which leaves the
// perpendicular. With p1 (0, 0, 0), p2 (10, 0, 0) and p3 (3, 0, 4), v goes from (-3, 0, -4) to (0,
// 0, -4), and the result is (3, 0, 0).
Vector3 TrafficUtils::ClosestPointOnLine(Vector3 p1, Vector3 p2, Vector3 p3) {
    const Vector3 d = (p2 - p1).Normalized();
    Vector3 v = p1 - p3;
    v = v - Dot(v, d) * d;
    return p3 + v;
}

// Looks in the neighbour's list, which OnCreate fills for traffic lanes only.
bool TrafficUtils::IsNeighbor(const Ref<TrafficLineGroup>& toCheck, const Ref<TrafficLineGroup>& neighbor) {
    return toCheck && neighbor && IsListed(neighbor->SideLines, toCheck);
}

REGISTER_ENUM(TrafficLine, Left, Right);
REGISTER_ENUM(PointType, Control, Traffic, GPS, Pavement, PavementConnector);
REGISTER_ENUM(TransitionType, Line, CurveBezier2, CurveBezier3);
REGISTER_ENUM(Direction, Left, Right, Straight, None);
REGISTER_ENUM(CrossroadSide, Bottom, Right, Top, Left);
REGISTER_ENUM(SpawnType, Certain, Optional);
REGISTER_ENUM(PreferedVehicle, Random, Defined);
REGISTER_ENUM(RouteType, Inteligent, Predefined);
REGISTER_ENUM(RoadEndAction, Despawn, Stay, Loop);
REGISTER_ENUM(PavementConnectionType, None, Simple, FourSide);
REGISTER_ENUM(TrafficVehicleType, Car0, Car1, Car2, Car3, Car4, Car5, Car6, Car7, Car8, Car9, Car10, Car11, Car12,
              Car13);

// The ids and cached world poses are left out because Register works them out.
REGISTER(TrafficPointData) {
    type.Storable();
    FIELDS(position, rotation, transitionLength);
}
REGISTER(GroupConnection) { FIELDS(transitionType, curvePoint, curvePoint2, group, direction, transitionLength); }
REGISTER(Connection) { FIELDS(point, transitionType, curvePoint); }
REGISTER(TrafficPoint, Component) {
    FIELDS(nextConnection, prevConnection, line, group, groupType, lineWidth, lineDistance, pointType);
}
// The resolved data pointer is not stored; CacheRoutes finds it again from PointId.
REGISTER(SpawnPoint) {
    type.Storable()
        .Stored("PointId", &SpawnPoint::PointId)
        .Stored("SpawnType", &SpawnPoint::SpawnType)
        .Stored("VehicleType", &SpawnPoint::VehicleType)
        .Stored("PreferedVehicle", &SpawnPoint::PreferedVehicle)
        .Stored("RouteId", &SpawnPoint::RouteId);
}
// Only the GUIDs are stored, and groups is rebuilt from them.
REGISTER(TrafficRoute) {
    type.Storable()
        .Stored("Triggered", &TrafficRoute::Triggered)
        .Stored("GroupsGUIDS", &TrafficRoute::GroupsGUIDS)
        .Stored("SpawnPoints", &TrafficRoute::SpawnPoints)
        .Stored("RouteType", &TrafficRoute::RouteType)
        .Stored("RoadEndAction", &TrafficRoute::RoadEndAction);
}
REGISTER(TrafficLineGroup, Component) {
    FIELDS(GUID, trafficLine, points, crossing, generateSpeedSign, speedLimitSign, lockGroupConnections, stopSign,
           stopSignObject, groupType, outgoingSide, incomingSide, autoIncommingSide, autoOutgoingSide, maxAllowedSpeed,
           pointType, lineWidth, lineDistance, nextGroups);
}
REGISTER(TrafficRouteContainer, Component) { FIELDS(routes, disabledGroups); }
REGISTER(TrafficRouteSerializer, LevelElement) {}

}  // namespace game
