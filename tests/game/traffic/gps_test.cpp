/*
 * Checks the city's lane graph and what works on it: the GPS route with its arrows and ribbons,
 * the minimap and the plan, the rules for the player's car at junctions, and the pedestrians.
 * Lanes are nodes joined by their nextGroups, and the tests walk these edges themselves to judge
 * routes and crossings. In the GPS tests Drive must come first, because it loads the city and
 * gives the GPS time to find the car's own point; Target then sets a destination and runs the
 * frames in which the route is searched. Several checks compare points by identity, since copies
 * of a point with equal values do occur in routes.
 */
#include "game/menus/minimap/minimap.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/levels/level_data.h"
#include "game/session/levels/level_data_manager.h"
#include "game/traffic/crossing.h"
#include "game/traffic/gps/gps_map.h"
#include "game/traffic/gps/gps_targets.h"
#include "game/traffic/gps/player_car_rules.h"
#include "game/traffic/gps/traffic_gps.h"
#include "game/traffic/pedestrians.h"
#include "game/traffic/traffic_manager.h"
#include "game/ui/touch/observer_touch.h"
#include "game/vehicles/vehicle.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

std::vector<Ref<TrafficLineGroup>> LanesOf(PointType type) {
    std::vector<Ref<TrafficLineGroup>> lanes;
    // Inactive lanes are included, so the result does not depend on which parts of the city are
    // switched on.
    for (const Ref<TrafficLineGroup>& lane : Find::All<TrafficLineGroup>(Include::Inactive)) {
        if (lane->pointType == type) lanes.push_back(lane);
    }
    return lanes;
}

/// The lanes that can be reached from one, by their edges.
std::set<const TrafficLineGroup*> Reachable(const Ref<TrafficLineGroup>& from) {
    std::set<const TrafficLineGroup*> seen{from.Get()};
    std::vector<Ref<TrafficLineGroup>> open{from};
    while (!open.empty()) {
        const Ref<TrafficLineGroup> lane = open.back();
        open.pop_back();
        for (const GroupConnection& next : lane->nextGroups) {
            // A lane is marked as seen when it is pushed, so it enters the list only once and the
            // search ends even though the lanes form loops. Edges without a group are skipped.
            if (next.group && seen.insert(next.group.Get()).second) open.push_back(next.group);
        }
    }
    return seen;
}

/// The city with the player's car on the avenue, heading north.
class GpsTest : public SessionTest {
public:
    GpsTest() {
        level.elements.clear();
        Place("Vehicles/Car", {5.25f, 0.5f, -420});
    }

    void Drive() {
        Open();
        Scenes::Load("game_city");
        ASSERT_TRUE(Reaches(GameState::Playing));
        // The half second lets the GPS set itself up and look for the road under the car, which
        // the tests check right after Drive.
        RunSeconds(0.5);
    }

    static TrafficGPS& Gps() { return *TrafficGPS::Instance(); }

    /// Sends the GPS to the road nearest a place.
    void Target(Vector3 place) {
        // The place is passed beside the point found for it, so the GPS gets both the road point
        // and the spot that was asked for. The frames afterwards are needed because the route is
        // not ready when SetTargetPoint returns.
        Gps().SetTargetPoint(Gps().FindClosestTrafficPoints(place, false), place);
        RunFrames(4);
    }
};

TEST_F(SessionTest, TheCitysGuideLinesAndPavementsConnect) {
    Open();
    Scenes::Load("game_city");
    // Every GPS lane reaches every other one.
    const std::vector<Ref<TrafficLineGroup>> guides = LanesOf(PointType::GPS);
    ASSERT_GE(guides.size(), 40u);
    // The first, middle and last lanes serve as starting points. The start itself is in the
    // reached set, so a full reach equals the number of guides, and edges out to other kinds of
    // lanes would make it too large.
    for (const Ref<TrafficLineGroup>& lane : {guides.front(), guides[guides.size() / 2], guides.back()}) {
        EXPECT_EQ(Reachable(lane).size(), guides.size()) << lane->GUID;
    }
    // Pavements go round: each has a way on, and the ways over a road are a step and the crossing itself.
    const std::vector<Ref<TrafficLineGroup>> pavements = LanesOf(PointType::Pavement);
    ASSERT_GE(pavements.size(), 64u);
    int crossings = 0;
    for (const Ref<TrafficLineGroup>& pavement : pavements) {
        ASSERT_FALSE(pavement->nextGroups.empty()) << pavement->GUID;
        EXPECT_GE(pavement->points.size(), 3u);
        EXPECT_FALSE(pavement->crossing) << pavement->GUID;
        for (const GroupConnection& step : pavement->nextGroups) {
            // A way over the road is a chain of pavement, connector, connector, pavement. The
            // first connector leads only to the second, and the second only back to a pavement, so
            // a walker on it has no choice to make.
            if (step.group->pointType != PointType::PavementConnector) continue;
            ++crossings;
            ASSERT_EQ(step.group->nextGroups.size(), 1u);
            const Ref<TrafficLineGroup> over = step.group->nextGroups[0].group;
            EXPECT_EQ(over->pointType, PointType::PavementConnector);
            ASSERT_EQ(over->nextGroups.size(), 1u);
            EXPECT_EQ(over->nextGroups[0].group->pointType, PointType::Pavement);
            EXPECT_TRUE(step.group->crossing && !step.group->crossing->allwaysGreen);
            EXPECT_EQ(step.group->crossing->pavementConnectionType, PavementConnectionType::FourSide);
        }
    }
    // This makes 72. The outer loop visits pavements only, so a way over is counted where it
    // leaves a pavement and not again at its second connector.
    EXPECT_EQ(crossings, 9 * 8);
    for (const auto* type : {&guides, &pavements}) {
        for (const Ref<TrafficLineGroup>& lane : *type) {
            for (const auto& point : lane->points) EXPECT_GT(point->transitionLength, 0) << lane->GUID;
        }
    }
}

TEST_F(GpsTest, RoutesToATargetAndLaysArrowsWithoutTouchingTheGraph) {
    Drive();
    ASSERT_TRUE(Gps().IsInitialized());
    ASSERT_TRUE(Gps().ClosestPoint);
    // The transition types are noted before any target is set, keyed by the point objects in the
    // graph, so that a search which writes into the shared points is noticed.
    std::map<const TrafficPointData*, TransitionType> before;
    for (const Ref<TrafficLineGroup>& lane : LanesOf(PointType::GPS)) {
        for (const auto& point : lane->points) before[point.get()] = point->transitionType;
    }
    Target({-250, 0, 100});
    ASSERT_TRUE(Gps().TargetPoint);
    ASSERT_GE(Gps().path.size(), 3u);
    EXPECT_EQ(Gps().StartGroup(), Gps().path.front());
    EXPECT_GE(Gps().PathPoints.size(), Gps().path.size());
    EXPECT_GE(Gps().PathArrowCount(), 6);
    EXPECT_GE(Gps().ShownArrowCount(), 6);
    EXPECT_GE(Gps().pathPointsPositions.size(), 2u);
    // The line for the map is flattened to one height, whatever height the road has.
    for (const Vector3& vertex : Gps().pathPointsPositions) EXPECT_EQ(vertex.y, TrafficGPS::kMapHeight);
    // The turns of the route are the route's own: the graph's points keep the way that they are reached by.
    for (const Ref<TrafficLineGroup>& lane : LanesOf(PointType::GPS)) {
        for (const auto& point : lane->points) EXPECT_EQ(point->transitionType, before[point.get()]) << lane->GUID;
    }
    // Each lane of the route must be a direct successor of the one before it, so the route never
    // jumps between lanes that merely lie close together.
    for (size_t i = 1; i < Gps().path.size(); ++i) {
        const auto& edges = Gps().path[i - 1]->nextGroups;
        EXPECT_TRUE(
            std::ranges::any_of(edges, [&](const GroupConnection& edge) { return edge.group == Gps().path[i]; }));
    }
}

TEST_F(GpsTest, ArrowsFollowACurvedJoinAndStopOnlyAtTheTargetsOwnPoint) {
    Drive();
    Target({-250, 0, 100});
    ASSERT_TRUE(Gps().StartGroup());
    // The points made below borrow the group of the real start, so they pass for points of the
    // lane that the car is on.
    const int group = Gps().StartGroup()->GroupId;
    const auto point = [&](Vector3 at, int id) {
        // Each call makes a new object. Two points with the same place and numbers are therefore
        // still different points, which the copy round depends on.
        auto made = std::make_shared<TrafficPointData>();
        made->cachedGlobalPosition = at;
        made->groupId = group;
        made->pointId = id;
        return made;
    };
    // A stretch far from the origin on a cubic join, as a route gets it: the join's curve point is set on the
    // point, and nothing sets a second one.
    const auto target = point({300, 0, 300}, 0);
    const auto end = point({320, 0, 300}, 1);
    end->transitionType = TransitionType::CurveBezier3;
    // The curve point lies halfway along and 10 to the side. A Bezier curve stays within the hull
    // of its control points, so the arrows must lie within 300 to 320 in x and 300 to 310 in z. A
    // second curve point read while still unset would pull them out of that box.
    end->curvePoint1 = {310, 0, 310};
    end->transitionLength = 20;
    Gps().TargetPoint = target;
    // This point has the target's place and ids but is another object, so it must not be taken for
    // the target.
    Gps().ClosestPoint = point({300, 0, 300}, 0);

    // Laying stops at the target's own point, not at a copy of it that stands in the route.
    for (const bool isCopy : {false, true}) {
        SCOPED_TRACE(isCopy);
        // When the route begins with the target object itself, laying ends at once and gives no
        // arrows. A copy in the same place does not end it, and the stretch of 20 units then gets
        // at least four.
        Gps().PathPoints = {isCopy ? target->Copy() : target, end};
        Gps().GetPathArrowPositions();
        if (!isCopy) {
            EXPECT_EQ(Gps().PathArrowCount(), 0);
            continue;
        }
        ASSERT_GE(Gps().PathArrowCount(), 4);
        for (int i = 0; i < Gps().PathArrowCount(); ++i) {
            const Vector3 at = Gps().pathArrowsPositions[i].position;
            EXPECT_TRUE(at.x >= 300 && at.x <= 320 && at.z >= 300 && at.z <= 310) << i << ": " << at.x << ", " << at.z;
        }
    }
}

TEST_F(GpsTest, ATargetChosenWhileDrivingAgainstTheLaneGivesNoRouteYet) {
    // The turn goes into the level's data, so it has to be made before Drive opens the level. The
    // car then faces south in a lane that runs north, and no point is found for it.
    level.elements["Vehicles/Car"].back()->transformValue.SetRotation({0, 180, 0});
    Drive();
    ASSERT_FALSE(Gps().ClosestPoint);
    Target({-250, 0, 100});
    ASSERT_TRUE(Gps().TargetPoint);
    EXPECT_TRUE(Gps().path.empty());
    // The search must also finish when there is nothing to find; a flag left on would look like a
    // search still running.
    EXPECT_FALSE(Gps().IsUpdating);
}

TEST_F(GpsTest, AJunctionIsRoadForANewTargetWhileARouteIsShown) {
    Drive();
    const Vector3 junction{0, 0, 0};
    ASSERT_TRUE(Gps().FindClosestTrafficPoints(junction, false));
    Target({250, 0, 380});
    ASSERT_GE(Gps().path.size(), 2u);
    // The lookup is repeated while a route is on show and must still find a point at the junction.
    // The target set next has to be this very object.
    const std::shared_ptr<TrafficPointData> match = Gps().FindClosestTrafficPoints(junction, false);
    ASSERT_TRUE(match);
    Target(junction);
    EXPECT_EQ(Gps().TargetPoint, match);
    EXPECT_FALSE(Gps().path.empty());
}

TEST_F(GpsTest, ATargetChosenOffTheRoadIsRoutedOnceTheCarIsBackOnIt) {
    Drive();
    Target({-250, 0, 100});
    ASSERT_FALSE(Gps().path.empty());
    Object& car = Session().GetVehicle()->Owner();
    const Vector3 onTheRoad = car.Position();
    // This place is far outside the city, so no road can be found near the car.
    car.SetPosition({3000, 0.5f, 3000});
    RunFrames(4);
    EXPECT_FALSE(Gps().path.empty()) << "a check that finds no road keeps the route";
    // The old route survives the lost road, but a new target does not inherit it: the route is
    // emptied and the target waits. It is routed without being set again once the car is back.
    Target({250, 0, 380});
    EXPECT_FALSE(Gps().ClosestPoint);
    EXPECT_TRUE(Gps().path.empty());
    car.SetPosition(onTheRoad);
    RunFrames(8);
    EXPECT_TRUE(Gps().ClosestPoint);
    EXPECT_FALSE(Gps().path.empty());
}

TEST_F(GpsTest, TheMinimapCameraDrawsOneFrameInThreeOverTheCarTurnedToItsHeading) {
    Drive();
    Object& car = Session().GetVehicle()->Owner();
    Object& follower = *Find::Named("/MinimapCamera");
    const Ref<Camera> camera = follower.Get<Camera>();
    std::vector<int> drawn;
    for (int frame = 0; frame < 9; ++frame) {
        RunFrames(1);
        // The camera is enabled only in the frames that it draws, so noting those frames shows its
        // rhythm. Three draws in nine frames, each three apart, hold whichever frame the count
        // starts on.
        if (camera->IsEnabled()) drawn.push_back(frame);
    }
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1] - drawn[0], 3);
    EXPECT_EQ(drawn[2] - drawn[1], 3);
    EXPECT_NEAR(follower.Position().y, 1050, 1e-3f);
    EXPECT_LT(Distance(follower.Position().XZ(), car.Position().XZ()), 2);
    // The angles are compared by their shortest difference, so 359 and 1 degrees count as 2 apart.
    EXPECT_NEAR(DeltaAngle(follower.EulerAngles().y, car.EulerAngles().y), 0, 2);
    // A pitch of 90 degrees looks straight down.
    EXPECT_NEAR(follower.EulerAngles().x, 90, 1e-2f);
}

TEST_F(GpsTest, TheMapButtonSwapsTheMinimapAndItsCameraForThePlan) {
    Drive();
    GPSMapUITmp& toggle = *Find::First<GPSMapUITmp>();
    Object &minimap = *toggle.minimap, &map = *toggle.map, &camera = *Find::Named("/MinimapCamera");
    EXPECT_TRUE(minimap.IsActiveSelf() && camera.IsActiveSelf() && !map.IsActiveSelf());
    toggle.OpenMap();
    EXPECT_TRUE(!minimap.IsActiveSelf() && !camera.IsActiveSelf() && map.IsActiveSelf());
    // The same call also closes the plan again and brings back both the minimap and its camera.
    toggle.OpenMap();
    EXPECT_TRUE(minimap.IsActiveSelf() && camera.IsActiveSelf() && !map.IsActiveSelf());
}

TEST_F(GpsTest, ATapOnThePlanSendsTheGpsToTheStreetUnderIt) {
    Drive();
    GPSMapUITmp& toggle = *Find::First<GPSMapUITmp>();
    Object& map = *toggle.map;
    map.Parent()->SetActive(true);  // As a free drive shows it.
    toggle.OpenMap();
    RunFrames(2);
    GPSMapGetTarget& taps = *map.Get<GPSMapGetTarget>();
    const Ref<Minimap> plan = map.Get<Minimap>();
    ASSERT_TRUE(plan && !plan->IsFullscreen());
    // Opening the plan also makes it the current Minimap instance.
    ASSERT_EQ(Minimap::Instance(), plan);
    // Still in the corner, the plan takes the place as well as growing.
    const Vector3 street{-250, 0, 100};
    // The world's x and z, scaled by multipler, become the plan's local x and y. TransformPoint
    // then gives the place on screen, which the tap handler has to turn back into the street.
    const Vector3 on = map.TransformPoint({street.x * taps.multipler, street.z * taps.multipler, 0});
    ObserverTouch touch;
    touch.worldPosition = on.XY();
    taps.HandleColliderTouchDown(touch);
    ASSERT_TRUE(Gps().TargetPoint);
    // The tap must give the same point object as a direct lookup at that street.
    EXPECT_EQ(Gps().TargetPoint, Gps().FindClosestTrafficPoints(street, false));
}

TEST_F(GpsTest, ClearingTheTargetEmptiesTheRouteAndTheMapLine) {
    Drive();
    Target({-250, 0, 100});
    ASSERT_FALSE(Gps().path.empty());
    int changes = 0;
    // Subscribed after the first route is ready, so only the clearing is counted.
    Gps().onPatchChanged.Subscribe(this, [&changes] { ++changes; });
    Gps().SetTargetPoint(nullptr, {});
    RunFrames(2);
    EXPECT_FALSE(Gps().TargetPoint);
    EXPECT_TRUE(Gps().path.empty());
    EXPECT_TRUE(Gps().PathPoints.empty());
    EXPECT_TRUE(Gps().pathPointsPositions.empty());
    EXPECT_EQ(Gps().PathArrowCount(), 0);
    EXPECT_EQ(Gps().ShownArrowCount(), 0);
    EXPECT_EQ(changes, 1);
    // The handler holds a reference to the local counter and must be gone before the test returns.
    Gps().onPatchChanged.UnsubscribeAll(this);
}

TEST_F(GpsTest, AVehicleLoadKeepsTheTargetAndFindsTheWayAgain) {
    Drive();
    Target({-250, 0, 100});
    ASSERT_FALSE(Gps().path.empty());
    // The flag imitates a search that was under way when the vehicle was replaced. The load has to
    // clear it and start a new search, while the target stays.
    Gps().IsUpdating = true;
    Session().VehicleLoaded.Raise();
    RunFrames(4);
    EXPECT_FALSE(Gps().IsUpdating);
    EXPECT_TRUE(Gps().TargetPoint);
    EXPECT_FALSE(Gps().path.empty());
    EXPECT_TRUE(Gps().StartGroup());
}

TEST_F(GpsTest, TheMapsRibbonIsTheWorldsScaledOntoTheMap) {
    Drive();
    Object& ribbon = Spawn(R"({"components": {"MeshRenderer": {}, "GPSPath": {"isMap": true, "modifier": 0.5}}})");
    // The line runs 10 units north, at a height that must not show up on the map.
    Gps().pathPointsPositions = {{0, 10001, 0}, {0, 10001, 10}};
    ribbon.Get<GPSPath>()->UpdatePath();
    const std::vector<Vector3>& vertices = ribbon.Get<MeshRenderer>()->mesh->Positions();
    ASSERT_GE(vertices.size(), 4u);
    // Half a width of 3 in the world is 1.5 on a map of half the scale; the world's z is the map's y.
    EXPECT_NEAR(Distance(vertices[0], vertices[1]), 3, 1e-3f);
    // Vertices 2 and 3 belong to the line's second point: its z of 10 times 0.5 is 5. The height
    // is dropped, so the map's z stays 0.
    EXPECT_NEAR(vertices[2].y, 5, 1e-3f);
    EXPECT_NEAR(std::abs(vertices[2].x), 1.5f, 1e-3f);
    EXPECT_EQ(vertices[2].z, 0);
    EXPECT_TRUE(TakeFaults().empty());
}

TEST(GpsPathTest, TheRibbonKeepsItsWidthAtCornersAndWhereTheLineDoublesBack) {
    struct Case {
        std::vector<Vector3> line;
        float cornerHalfWidth;
    };
    // A straight line keeps the half width of 3. At a right angle the corner pair moves out to 3 /
    // sin(45 degrees), about 4.24, so that both arms keep their width. Where the line turns back
    // on itself the same formula would divide by zero, so the plain 3 is used.
    const std::vector<Case> cases{
        {{{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 3},
        {{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 3 / std::sin(kPi / 4)},
        {{{0, 0, 0}, {0, 0, 10}, {0, 0, 0}}, 3},
    };
    for (const Case& c : cases) {
        // Four pairs are asked for and the line has three points, so there are eight vertices.
        // Point i owns the vertices 2 * i and 2 * i + 1.
        const std::vector<Vector3> ribbon = GPSPath::Ribbon(c.line, 4);
        ASSERT_EQ(ribbon.size(), 8u);
        for (const Vector3& vertex : ribbon) EXPECT_TRUE(std::isfinite(vertex.x) && std::isfinite(vertex.z));
        EXPECT_NEAR(Distance(ribbon[2], c.line[1]), c.cornerHalfWidth, 1e-3f);
        EXPECT_NEAR(Distance(ribbon[0], ribbon[1]), 2 * GPSPath::kHalfWidth, 1e-3f);
        // The pairs after the last vertex repeat the last pair.
        EXPECT_EQ(ribbon[6], ribbon[4]);
    }
    // A single point has no direction to lay a width across, so the six vertices keep their
    // default value and do not move to that point.
    EXPECT_EQ(GPSPath::Ribbon({{1, 0, 1}}, 3), std::vector<Vector3>(6));
}

TEST_F(EngineTest, AMarkerTurnsInTheWorldWithItsTargetsHeading) {
    // The map the marker lies on is turned itself: the marker still shows the heading as the world has it.
    Object& map = Object::Create("Map");
    map.SetEulerAngles({0, 0, 40});
    Object& icon = Object::Create("Marker", &map);
    GPSMarker& marker = icon.Add<GPSMarker>();
    marker.applyRotation = true;
    marker.applyPosition = false;
    Object& car = Object::Create("Car");
    car.SetEulerAngles({0, 30, 0});
    marker.SetTarget(car);
    const Vector3 shown = icon.Rotation() * Vector3::Right();
    // A heading of 30 degrees about the world's y axis appears as -30 degrees about z on the flat
    // map. Turned vectors are compared instead of the quaternions, because a quaternion and its
    // negative stand for the same rotation.
    const Vector3 expected = Quaternion::Euler({0, 0, -30}) * Vector3::Right();
    EXPECT_LT(Distance(shown, expected), 1e-4f);
}

TEST_F(EngineTest, ThePriorityQueueTakesTheCheapestFirstAndKeepsEqualCostsInOrder) {
    Object& root = Object::Create("Lanes");
    std::vector<Ref<TrafficLineGroup>> lanes;
    for (const float cost : {5.0f, 1.0f, 3.0f, 1.0f, 4.0f}) {
        const Ref<TrafficLineGroup> lane = Object::Create("Lane", root).Add<TrafficLineGroup>();
        lane->AStarCost = cost;
        lanes.push_back(lane);
    }
    PriorityQueue queue;
    for (const auto& lane : lanes) queue.Insert(lane);
    // Lanes 1 and 3 both cost 1, and the one inserted first comes out first.
    EXPECT_EQ(queue.RemoveRoot(), lanes[1]);
    EXPECT_EQ(queue.RemoveRoot(), lanes[3]);
    lanes[4]->AStarCost = 2;
    // Changing a cost does not move the lane within the queue, so the heap has to be built again.
    // Lane 4 then costs 2 and comes out before lane 2 with 3 and lane 0 with 5.
    queue.BuildHeap();
    EXPECT_EQ(queue.RemoveRoot(), lanes[4]);
    EXPECT_EQ(queue.RemoveRoot(), lanes[2]);
    EXPECT_EQ(queue.RemoveRoot(), lanes[0]);
    // An empty queue returns a null reference instead of failing, so a search can use that as its
    // end.
    EXPECT_FALSE(queue.RemoveRoot());
}

TEST_F(GpsTest, ARewindForgetsTheLightThatTheJunctionWasEnteredOn) {
    Drive();
    const Ref<GPSPlayerCar> rules = GameManager::PlayerVehicle()->Owner().Get<GPSPlayerCar>();
    ASSERT_TRUE(rules);
    // The remembered light is set by hand, so the test does not need a junction to be crossed
    // first.
    rules->_enteredOnRed = 1;
    GameStateRecorder& recorder = *GameStateRecorder::Instance();
    recorder.StartRewind();
    EXPECT_EQ(rules->EnteredOnRed(), -1);
    // It is set once more during the rewind to show that stopping clears it too. A light
    // remembered from time that has been undone must not count afterwards; -1 stands for none.
    rules->_enteredOnRed = 0;
    recorder.StopRewind(StopRewindMethod::Regular);
    EXPECT_EQ(rules->EnteredOnRed(), -1);
    RunSeconds(1);
    EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(EngineTest, AJunctionsSideIsTheOneThatADirectionPointsTo) {
    Object& crossing = Object::Create("Crossing");
    crossing.SetEulerAngles({0, 90, 0});  // Its top faces east.
    // With the top facing east, the right side faces south, the bottom west and the left north.
    // The last two directions are slightly slanted and still belong to the side that they point to
    // most.
    const std::vector<std::pair<Vector3, CrossroadSide>> cases{{{1, 0, 0}, CrossroadSide::Top},
                                                               {{0, 0, -1}, CrossroadSide::Right},
                                                               {{-1, 0, 0.2f}, CrossroadSide::Bottom},
                                                               {{0.3f, 0, 1}, CrossroadSide::Left}};
    for (const auto& [direction, side] : cases) {
        EXPECT_EQ(GPSPlayerCar::GetSide(crossing, direction.Normalized()), side) << direction.x << " " << direction.z;
    }
}

TEST_F(EngineTest, EveryLevelKeepsItsTrafficRoutes) {
    for (const char* level : {"Levels/Sandbox/FreeRoam", "Levels/Sandbox/level01", "Levels/Sandbox/level04"}) {
        const auto data = LevelDataManager::Instance().LoadData<LevelData>(level);
        ASSERT_TRUE(data) << level;
        EXPECT_TRUE(data->elements.contains("Traffic/Routes")) << level;
    }
}

TEST(PedestrianPoolTest, TakesTheSizeOfTheBestClassAtOrBelowTheDevice) {
    PedestrianPoolData data;
    data.defaultPedestrianPool = 7;
    data.pedestrianPool = {{DevicePerformanceClass::Slow, 2}, {DevicePerformanceClass::Medium, 5}};
    using enum DevicePerformanceClass;
    // Fast has no entry of its own and takes the 5 of Medium, the best one below it. Medium_Slow
    // takes the 2 of Slow in the same way. None lies below all entries, so the default of 7
    // applies.
    const std::vector<std::pair<DevicePerformanceClass, int>> cases{
        {Fast, 5}, {Medium, 5}, {Medium_Slow, 2}, {Slow, 2}, {None, 7}};
    for (const auto& [device, size] : cases) {
        EXPECT_EQ(PedestrianManager::PoolSize(data, device), size) << static_cast<int>(device);
    }
}

TEST_F(EngineTest, AWalkerAtTheEndOfAPavementNeverDrawsItsLastWayOn) {
    Object& root = Object::Create("Pavements");
    PedestrianManager& manager = root.Add<PedestrianManager>();
    std::vector<Ref<TrafficLineGroup>> lanes;
    for (int id = 0; id < 3; ++id) {
        const Ref<TrafficLineGroup> lane = &Object::Create("Pavement", root).Add<TrafficLineGroup>();
        lane->pointType = PointType::Pavement;
        for (int i = 0; i < 2; ++i) {
            auto point = std::make_shared<TrafficPointData>();
            point->pointId = i;
            point->groupId = id;
            // The lanes lie 10 apart in x, and each runs from z = 0 to 10 with two points. The
            // back point is therefore the end of its pavement.
            point->cachedGlobalPosition = Vector3(10.0f * id, 0, 10.0f * i);
            lane->points.push_back(point);
        }
        lanes.push_back(lane);
        manager.TrafficGroups.push_back(lane);
    }
    // There are two ways on, and the last of them is lane 2. Only lane 1 is left to be drawn,
    // which the loop checks many times because the draw is random.
    lanes[0]->nextGroups = {{lanes[1], Direction::Straight}, {lanes[2], Direction::Right}};
    const Ref<PedestrianBehaviour> walker = &Object::Create("Walker", root).Add<PedestrianBehaviour>();
    for (int i = 0; i < 24; ++i) {
        // The choice from the round before is cleared, so Init has to draw again.
        walker->NextGroup = -1;
        walker->Init(lanes[0]->points.back());
        EXPECT_EQ(walker->CurrentGroup, lanes[1]);
        // The walker is taken off its lane before it is set up again in the next round.
        walker->DisablePedestrian();
    }
}

/// The city with the player's car on the avenue just north of the middle, among the crossings with lights.
class PedestrianTest : public SessionTest {
public:
    PedestrianTest() {
        level.elements.clear();
        Place("Vehicles/Car", {5.25f, 0.5f, 40});
    }
};

TEST_F(PedestrianTest, AWalkerStepsAPhysicsStepsWorthOfItsPaceInEachFrame) {
    Open();
    Scenes::Load("game_city");
    ASSERT_TRUE(Reaches(GameState::Playing));
    // Walkers need a started game, and whether it has started already depends on the level, so it
    // is started only if needed.
    if (!Session().IsGameStarted()) Session().StartGame();
    PedestrianManager& walkers = *PedestrianManager::Instance();
    const auto walking = [&]() -> Ref<PedestrianBehaviour> {
        for (const Ref<PedestrianBehaviour>& walker : walkers.ActivePedestrians) {
            // A walker that waits, or has no point ahead, would not show a full step.
            if (walker->IsWalking() && walker->NextPoint) return walker;
        }
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return walking() != nullptr; }, 10));
    const Ref<PedestrianBehaviour> walker = walking();
    const Vector3 from = walker->Owner().Position();
    RunFrames(1);
    ASSERT_TRUE(walker->IsWalking());
    // The step runs along the heading, whose length the turn's smoothing may have shortened.
    const float step = Distance(walker->Owner().Position(), from) / walker->Forward.Length();
    // The length of a step comes from the fixed physics step and not from the frame's own
    // duration, so one frame gives exactly one such step at maxMoveSpeed.
    EXPECT_NEAR(step, Time::FixedStep() * walker->maxMoveSpeed, 1e-3f);
}

TEST_F(PedestrianTest, WalkersCrossTheRoadOnlyOnGreenAndKeepTheirLanesCounted) {
    Open();
    Scenes::Load("game_city");
    ASSERT_TRUE(Reaches(GameState::Playing));
    if (!Session().IsGameStarted()) Session().StartGame();
    PedestrianManager& walkers = *PedestrianManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return walkers.ActiveCount() >= 8; }, 5));
    std::map<const PedestrianBehaviour*, Ref<TrafficLineGroup>> lastLane;
    int crossed = 0, onRed = 0;
    // Ten minutes: how soon a walker reaches a crossing depends on where the pools put them.
    for (int frame = 0; frame < 60 * 600; ++frame) {
        RunFrames(1);
        for (const Ref<PedestrianBehaviour>& walker : walkers.ActivePedestrians) {
            const Ref<TrafficLineGroup> lane = walker->CurrentGroup;
            // A walker seen for the first time gets a null entry here, so its first lane is not
            // taken for a change of lane.
            const Ref<TrafficLineGroup> was = lastLane[walker.Get()];
            lastLane[walker.Get()] = lane;
            if (!lane || !was || lane == was) continue;
            // Only the change from one connector to the next counts, as that is when the walker
            // leaves the kerb. Stepping from a pavement to a connector, or back, does not put it
            // on the road.
            if (was->pointType != PointType::PavementConnector || lane->pointType != PointType::PavementConnector)
                continue;
            ++crossed;
            // The light is the one for the lane just left, where the walker stood waiting, and it
            // is read in the same frame as the change.
            if (was->crossing->StateOf(static_cast<int>(was->incomingSide)) != LightState::Green) ++onRed;
        }
    }
    // Without at least one crossing, the check for red lights would pass without having tested
    // anything.
    EXPECT_GE(crossed, 1);
    EXPECT_EQ(onRed, 0);
    // Each walker is counted on the lane that it walks, and on no other.
    std::map<const TrafficLineGroup*, int> counted;
    for (const Ref<PedestrianBehaviour>& walker : walkers.ActivePedestrians) ++counted[walker->CurrentGroup.Get()];
    for (const Ref<TrafficLineGroup>& lane : Find::All<TrafficLineGroup>(Include::Inactive)) {
        if (lane->pointType == PointType::Pavement || lane->pointType == PointType::PavementConnector) {
            // The lane's own counter is compared with a fresh count of the active walkers. A lane
            // that nobody walks gets 0 from the map, so a walker who left without being subtracted
            // is noticed as well.
            EXPECT_EQ(lane->ObjectsOnGroup, counted[lane.Get()]) << lane->GUID;
        }
    }
}

}  // namespace
}  // namespace game
