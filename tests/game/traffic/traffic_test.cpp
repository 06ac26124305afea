/*
 * Runs traffic in the city scene and checks its lanes, junctions, lights, signs, spawning,
 * rewinding and car visuals. The city fixture places the player's car and the routes; its tests
 * open the session, load the city and step time until enough cars drive. They then read or change
 * state through singletons such as the traffic manager, which exist once the scene is loaded. Cars
 * are pooled, so a car held over a longer run may have been switched off or given a new place. The
 * layout and light tests use the plain session fixture, and the flare formula is tested without a
 * scene.
 */
#include "game/audio_performance/performance/device_performance.h"
#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/goals/scores/comfort_points.h"
#include "game/rewind/game_state_recorder.h"
#include "game/traffic/car_body.h"
#include "game/traffic/crossing.h"
#include "game/traffic/route_wrapper.h"
#include "game/traffic/signs.h"
#include "game/traffic/traffic_car.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

// Inactive groups count as well. Groups with another point type are left out, since the checks on
// crossings and loads apply to lanes that cars drive on.
std::vector<Ref<TrafficLineGroup>> Lanes() {
    std::vector<Ref<TrafficLineGroup>> lanes;
    for (const Ref<TrafficLineGroup>& lane : Find::All<TrafficLineGroup>(Include::Inactive)) {
        if (lane->pointType == PointType::Traffic) lanes.push_back(lane);
    }
    return lanes;
}

/// The city, with the player's car standing on the pavement at the corner of the two avenues.
class CityTest : public SessionTest {
public:
    CityTest() {
        level.elements.clear();
        Place("Vehicles/Car", {14, 0.5f, 14});
        Place("Traffic/Routes", {});
    }

    void Drive() {
        Open();
        // A device of the fastest class gets the city's full traffic.
        DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
        Scenes::Load("game_city");
        ASSERT_TRUE(Reaches(GameState::Playing));
    }

    static TrafficManager& Traffic() { return *TrafficManager::Instance(); }

    // Skips empty entries and cars that are not set up. The result is a snapshot: a car in it can
    // be switched off as soon as time runs on.
    static std::vector<Ref<TrafficCarBehaviour>> Driving() {
        std::vector<Ref<TrafficCarBehaviour>> cars;
        for (const Ref<TrafficCarBehaviour>& car : Traffic().activeTrafficCars) {
            if (car && car->Initialized) cars.push_back(car);
        }
        return cars;
    }

    /// How far a car is from the lane segment that it drives on.
    static float OffTheRoad(const TrafficCarBehaviour& car) {
        // On a turn the chord between the two points says nothing about the path, and with fewer
        // than two points there is no segment. Both give 0, so such cars never count as off the
        // road.
        if (car.Route.size() < 2 || car.Route[1]->transitionType != TransitionType::Line) return 0;
        const Vector3 a = car.Route[0]->cachedGlobalPosition, b = car.Route[1]->cachedGlobalPosition;
        const Vector3 foot = TrafficUtils::ClosestPointOnLine(a, b, car.CarPosition);
        return Distance(foot.XZ(), car.CarPosition.XZ());
    }
};

TEST_F(SessionTest, TheCityIsLaidOutForTraffic) {
    Open();
    Scenes::Load("game_city");
    const std::vector<Ref<TrafficLineGroup>> lanes = Lanes();
    ASSERT_GE(lanes.size(), 90u);
    std::map<const TrafficLineGroup*, std::vector<const TrafficLineGroup*>> next;
    for (const Ref<TrafficLineGroup>& lane : lanes) {
        SCOPED_TRACE(lane->Owner().Path());
        EXPECT_GE(lane->points.size(), 3u);
        for (const auto& point : lane->points) EXPECT_GT(point->transitionLength, 0);
        ASSERT_TRUE(lane->crossing);
        // Checks the link from both ends: the lane names its crossing and side, and the crossing
        // must list the lane under that side.
        EXPECT_TRUE(IsListed(lane->crossing->IncommingGroups(static_cast<int>(lane->incomingSide)), lane));
        // Right-hand traffic: the lane lies right of the middle of the road that it runs on.
        const Vector3 along = lane->points.back()->position - lane->points.front()->position;
        const Vector3 fromMiddle = lane->Owner().Position() - lane->crossing->Owner().Position();
        // With y up, the y of this product is along.z * from.x - along.x * from.z. A lane running
        // along +z and lying at +x of the middle gives a positive value, so positive means right.
        EXPECT_GT(Cross(along, fromMiddle).y, 0);
        EXPECT_FALSE(lane->nextGroups.empty());
        for (const GroupConnection& connection : lane->nextGroups) {
            ASSERT_TRUE(connection.group);
            EXPECT_NE(connection.group->outgoingSide, lane->incomingSide) << "a U-turn";
            EXPECT_GT(connection.transitionLength, 0);
            // Collects the links as a graph with an edge from each lane to the lanes that follow
            // it, for the search below.
            next[lane.Get()].push_back(connection.group.Get());
        }
    }
    // Every lane can be reached from every other.
    for (const bool forwards : {true, false}) {
        std::map<const TrafficLineGroup*, std::vector<const TrafficLineGroup*>> edges = next;
        // The second pass turns the edges round. If the first lane reaches all lanes, and all
        // reach it, then any lane reaches any other by way of the first.
        if (!forwards) {
            edges.clear();
            for (const auto& [from, targets] : next) {
                for (const TrafficLineGroup* to : targets) edges[to].push_back(from);
            }
        }
        std::set<const TrafficLineGroup*> seen{lanes.front().Get()};
        std::vector<const TrafficLineGroup*> open{lanes.front().Get()};
        while (!open.empty()) {
            const TrafficLineGroup* lane = open.back();
            open.pop_back();
            for (const TrafficLineGroup* to : edges[lane]) {
                // The insertion succeeds once for each lane, so a lane is opened once and the
                // search ends although the streets form loops.
                if (seen.insert(to).second) open.push_back(to);
            }
        }
        EXPECT_EQ(seen.size(), lanes.size());
    }
    for (const Ref<TrafficCrossing>& crossing : Find::All<TrafficCrossing>(Include::Inactive)) {
        for (const Ref<Object>& head :
             {crossing->bottomLights, crossing->rightLights, crossing->topLights, crossing->leftLights}) {
            // A crossing need not have a light head on each side; one that it has must carry all
            // three lamps with renderers.
            if (!head) continue;
            for (const char* lamp : {"GREEN", "ORANGE", "RED"}) {
                const Ref<Object> found = head->FindChild(lamp);
                EXPECT_TRUE(found && found->Get<Renderer>()) << crossing->Owner().Name() << " " << lamp;
            }
        }
    }
    const TrafficManager& traffic = *TrafficManager::Instance();
    EXPECT_TRUE(traffic.enabledNewTraffic);
    EXPECT_GE(traffic.vehicleData.size(), 5u);
}

TEST_F(CityTest, CarsComeDriveOnTheirLanesAndStopAtRedLights) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return Driving().size() >= 10; }, 5));
    // Remembers where the cars stood, keyed by object, to measure at the end how far they got.
    std::map<const TrafficCarBehaviour*, Vector3> starts;
    for (const auto& car : Driving()) starts[car.Get()] = car->CarPosition;

    const Ref<TrafficCrossing> middle = Find::Named("J12")->Get<TrafficCrossing>();
    ASSERT_TRUE(middle);
    int queued = 0, admittedOnRed = 0;
    float worstOffTheRoad = 0;
    for (int second = 0; second < 60; ++second) {
        RunSeconds(1);
        for (const auto& car : Driving()) {
            // A crashed car may be pushed anywhere, so it does not count towards the greatest
            // distance from the lane.
            if (!car->Crashed) worstOffTheRoad = std::max(worstOffTheRoad, OffTheRoad(*car));
        }
        for (int side = 0; side < 4; ++side) {
            // Adds up the queue anew each second: a car that waits five seconds counts about five
            // times. The test needs just a sum above 0.
            for (const auto& lane : middle->QueueOf(side)) queued += Count(lane);
            if (middle->StateOf(side) != LightState::Red) continue;
            // Cars inside the junction from a side that shows red must have gone in before it turned.
            for (const auto& lane : middle->CarsOnCrossroadOf(side)) {
                for (const auto& car : lane) {
                    // A car that entered in time may still be clearing the junction when its side
                    // turns red. It counts as wrong only while more than 30 from the world's
                    // origin, that is, still far out on the approach.
                    if (car && Distance(car->CarPosition.XZ(), Vector2()) > 30) ++admittedOnRed;
                }
            }
        }
    }
    EXPECT_TRUE(TakeFaults().empty());
    EXPECT_GT(queued, 0) << "no car ever waited at the middle junction";
    EXPECT_EQ(admittedOnRed, 0);
    EXPECT_LT(worstOffTheRoad, 2.5f);
    int moved = 0;
    // The condition adds 1 or 0. A car that went back to the pool in the meantime counts as not
    // moved, which is one reason why half of them is enough.
    for (const auto& [car, start] : starts) moved += car->Initialized && Distance(car->CarPosition, start) > 20;
    EXPECT_GE(moved, static_cast<int>(starts.size()) / 2);
    EXPECT_LE(Count(Traffic().activeTrafficCars), Traffic().maxActiveCars);
}

TEST_F(CityTest, LaneLoadsStayExactThroughDespawnAndReuse) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return Driving().size() >= 10; }, 5));
    // Gives the cars time to change lanes and to leave, so that the counts are put through more
    // than the first spawn.
    RunSeconds(20);
    Traffic().DisableAllVehicles();
    // A car that left without being taken off its lane would show here as a count above 0.
    for (const Ref<TrafficLineGroup>& lane : Lanes()) EXPECT_EQ(lane->ObjectsOnGroup, 0) << lane->Owner().Path();
    ASSERT_TRUE(RunUntil([] { return Driving().size() >= 5; }, 10));
    int onLanes = 0;
    for (const Ref<TrafficLineGroup>& lane : Lanes()) onLanes += lane->ObjectsOnGroup;
    // The sums match only if cars taken from the pool again are counted on their new lanes and no
    // longer on their old ones.
    EXPECT_EQ(onLanes, Count(Driving()));
}

TEST_F(CityTest, TrafficComesBackAfterARestartAndAReloadOfTheSameLevel) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return Driving().size() >= 10; }, 5));
    // The order matters: each step starts from what the one before left behind, so leftovers of a
    // reload meet a restart and then a plain scene load.
    for (const char* how : {"restart", "reload", "reload again", "restart after reload", "come back"}) {
        if (std::string_view(how).starts_with("restart")) {
            Session().RestartLevel();
        } else if (std::string_view(how) == "come back") {
            Scenes::Load("game_city");
        } else {
            Session().LoadLevel();
        }
        ASSERT_TRUE(Reaches(GameState::Playing, 20)) << how;
        EXPECT_TRUE(RunUntil([] { return Driving().size() >= 10; }, 5)) << how << ": " << Driving().size();
        // There may be no more routes than lanes. A manager that added routes again at each load
        // would go past this after the first repeat.
        EXPECT_LE(Count(Traffic().trafficRoute->routes), Count(Lanes())) << how;
    }
}

TEST_F(CityTest, StopSignsJudgeThePlayerWhoComesUpTheirLanes) {
    Drive();
    const std::vector<Ref<SignStop>> signs = Find::All<SignStop>();
    ASSERT_FALSE(signs.empty());
    // Every lane that ends at a stop sign ends inside a sign's zone that faces the way it runs.
    for (const Ref<TrafficLineGroup>& lane : Lanes()) {
        if (!lane->stopSign) continue;
        const Vector3 end = lane->points.back()->cachedGlobalPosition;
        // Takes the direction from the last two points, as the lane's way at the sign is what
        // counts. This needs at least two points in the lane.
        const Vector3 heading = (end - lane->points[Count(lane->points) - 2]->cachedGlobalPosition).Normalized();
        const bool isJudged = std::ranges::any_of(signs, [&](const Ref<SignStop>& sign) {
            const Ref<BoxCollider> zone = sign->Owner().FindChild("StartLine")->Get<BoxCollider>();
            // A dot product above 0.7 means less than about 46 degrees between sign and lane. The
            // lane's end is raised by 1 so that it is tested inside the zone and not at road
            // level.
            return Dot(sign->Owner().Forward(), heading) > 0.7f && zone->WorldBounds().Contains(end + Vector3(0, 1, 0));
        });
        EXPECT_TRUE(isJudged) << lane->Owner().Path();
    }

    // The player's car comes up to one, stands, and drives on.
    const Ref<SignStop> sign = signs.front();
    Object& car = Session().GetVehicle()->Owner();
    const Vector3 start = sign->Owner().FindChild("StartLine")->Position();
    // The car is put down without driving up, so it has no speed in the zone and counts as stopped
    // after a few frames.
    car.SetPose(start + Vector3(0, 0.5f, 0), sign->Owner().Rotation());
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerStoppedInZone) << "a standstill in the zone";
    // Sets the car 40 back, clear of the zone, so that the next try begins from the outside state
    // and not from the stop before.
    car.SetPose(start + Vector3(0, 0.5f, 0) - sign->Owner().Forward() * 40, sign->Owner().Rotation());
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerOutsideZone);
    // Coming the other way does not count.
    car.SetPose(start + Vector3(0, 0.5f, 0), sign->Owner().Rotation() * Quaternion::Euler(0, 180, 0));
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerOutsideZone);
}

TEST_F(CityTest, NoEntrySignsAtTheWallJudgeWhoeverDrivesOut) {
    // The comfort score has to be placed before the level loads, as the test reads it through its
    // singleton afterwards.
    Place("Scoring/Comfort", {});
    Drive();
    RunSeconds(2.5);
    const std::vector<Ref<NoEntrySign>> signs = Find::All<NoEntrySign>();
    ASSERT_FALSE(signs.empty());
    ComfortPoints& comfort = *ComfortPoints::Instance();
    const Ref<NoEntrySign> sign = signs.front();
    Object& car = Session().GetVehicle()->Owner();
    const Vector3 mouth = sign->Owner().FindChild("StartLine")->Position() + Vector3(0, 0.5f, 0);
    const Vector3 end = sign->Owner().FindChild("EndLine")->Position() + Vector3(0, 0.5f, 0);
    // A place 30 before the mouth on the city side, used as the start of an approach and as the
    // way back.
    const Vector3 inside = mouth - sign->Owner().Forward() * 30;

    // Into the mouth and back into the city: nothing is lost.
    const float before = comfort.currentPoints;
    car.SetPose(mouth, sign->Owner().Rotation());
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerInZone);
    car.SetPose(inside, sign->Owner().Rotation());
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerOutsideZone);
    // The score may rise by itself while time runs, so the check is that it has not fallen.
    EXPECT_GE(comfort.currentPoints, before);

    // On through the end line: the passengers mind.
    car.SetPose(mouth, sign->Owner().Rotation());
    RunFrames(3);
    // The penalty takes both steps in this order, first the mouth and then the end line. The
    // frames between let the sign notice the car in its zone.
    car.SetPose(end, sign->Owner().Rotation());
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerOutsideZone);
    EXPECT_LT(comfort.currentPoints, before);

    // Coming into the city the other way does not count.
    const float after = comfort.currentPoints;
    // Brings the car back to the city side first, so that the sign is not still following the
    // drive out.
    car.SetPose(inside, sign->Owner().Rotation());
    RunFrames(3);
    // Now the end line comes before the mouth and the car is turned by 180 degrees, as for a car
    // that enters the city.
    car.SetPose(end, sign->Owner().Rotation() * Quaternion::Euler(0, 180, 0));
    RunFrames(3);
    car.SetPose(mouth, sign->Owner().Rotation() * Quaternion::Euler(0, 180, 0));
    RunFrames(3);
    EXPECT_EQ(sign->state, SignState::PlayerOutsideZone);
    EXPECT_GE(comfort.currentPoints, after);
}

TEST_F(CityTest, OnlyWhatLiesInFrontOfTheCameraAndInItsPictureIsInView) {
    Drive();
    Object& eye = Spawn(R"({"position": [0, 20, 0], "components": {"Camera": {}}})");
    Object& rig = Spawn(R"({"components": {"CarCameras": {}}})");
    // The rig is given its camera by hand, since the two are separate objects here.
    rig.Get<CarCameras>()->camera = eye.Get<Camera>();
    CameraSettingsManager::Instance().RegisterCarCam(rig.Get<CarCameras>());
    // Behind the camera a point projects into the picture mirrored; counted as seen, it would keep the traffic from
    // every place behind the player.
    const std::vector<std::tuple<const char*, Vector3, bool>> cases{
        {"ahead", eye.Position() + eye.Forward() * 50, true},
        {"behind", eye.Position() - eye.Forward() * 50, false},
        {"aside", eye.Position() + eye.Right() * 500 + eye.Forward(), false}};
    // The point aside is 1 ahead and 500 to the right, so it passes a test for being in front and
    // is refused just for lying outside the picture.
    for (const auto& [name, point, inView] : cases) EXPECT_EQ(Traffic().CheckIfCarIsInCamera(point), inView) << name;
}

TEST_F(CityTest, SpawnPointsOutsideTheLaneAreRefused) {
    Drive();
    TrafficManager& traffic = Traffic();
    traffic.DisableAllVehicles();
    ASSERT_FALSE(traffic.spawnPoints.empty());
    // Works on a copy, so that the bad ids do not get into the manager's own list of spawn points.
    auto point = std::make_shared<SpawnPoint>(*traffic.spawnPoints.front());
    const int laneLength = Count(traffic.trafficRoute->routes[point->RouteId]->groups[0]->points);
    // Valid ids run from 0 to the length less 1. For a lane of 12 points the cases are -1, 12 and
    // 17: one below, the first one past the end, and one well past it.
    for (const int id : {-1, laneLength, laneLength + 5}) {
        point->PointId = id;
        EXPECT_FALSE(traffic.SpawnVehicle(traffic.GetRandomAvailableVehicleType(), point)) << id;
    }
    // The same spawn point with the last valid id is accepted, which shows that the id alone
    // caused the refusals.
    point->PointId = laneLength - 1;
    EXPECT_TRUE(traffic.SpawnVehicle(traffic.GetRandomAvailableVehicleType(), point));
}

TEST_F(CityTest, ATurnCarriesItsLaneAndLengthAndAPooledCarForgetsItsTrigger) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return !Driving().empty(); }, 5));
    const Ref<TrafficCarBehaviour> car = Driving().front();
    RouteWrapperTraffic_v2& wrapper = *car->Owner().Get<RouteWrapperTraffic_v2>();
    const Ref<TrafficLineGroup> lane = Lanes().front();
    const auto& ways = lane->NextGroups();
    // Needs a way that turns, because a straight one would not show whether the curve and its
    // control point are handed over.
    const auto turn = std::ranges::find_if(ways, [](const auto& way) { return way.direction != Direction::Straight; });
    ASSERT_NE(turn, ways.end());

    // Starting at the lane's last point makes the next point the first one of the following lane.
    wrapper.InitRoute(lane->points.back(), lane);
    // The direction is an index into the list of ways: if the turn is the third way, this is 2.
    wrapper.nextCrossroadDirection = static_cast<int>(turn - ways.begin());
    const std::shared_ptr<TrafficPointData> first = wrapper.GetNextPoint();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transitionType, TransitionType::CurveBezier2);
    // The point handed out must already name the new lane and its first point, and carry the
    // length of the link and not that of a lane segment.
    EXPECT_EQ(first->groupId, turn->group->GroupId);
    EXPECT_EQ(first->pointId, 0);
    EXPECT_FLOAT_EQ(first->transitionLength, turn->transitionLength);
    // The control point lies at the corner between the two lanes, not at the world's origin.
    EXPECT_LT(Distance(first->curvePoint1, lane->points.back()->cachedGlobalPosition), 20);
    // Fetching the point also moves the wrapper on to the new lane, which is why the route is set
    // up again before the next check.
    EXPECT_EQ(wrapper.GetCurrentGroup(), turn->group);

    // An undecided wrapper is given the first way on, so that it hands out a point.
    wrapper.InitRoute(lane->points.back(), lane);
    wrapper.nextCrossroadDirection = -1;
    // The car's stored decision is -1 as well, so the direction has to come from the fallback in
    // GetCrossRoadDirection.
    car->decisions = {-1};
    car->LastDecisionIndex = 0;
    car->GetCrossRoadDirection(ways);
    EXPECT_EQ(wrapper.nextCrossroadDirection, 0);
    EXPECT_TRUE(wrapper.GetNextPoint());

    // The flag is set by hand to stand for an earlier use. Left in place, it would pass to the
    // car's next turn on the road.
    car->Triggered = true;
    Traffic().DisableVehicle(*car, true);
    EXPECT_FALSE(car->Triggered);
}

TEST_F(CityTest, ARewindRebuildsTheJunctionQueuesFromTheCars) {
    Drive();
    const Ref<TrafficCrossing> middle = Find::Named("J12")->Get<TrafficCrossing>();
    ASSERT_TRUE(middle);
    // Counts the cars over the lanes of all four sides. An entry of QueueOf is one lane's queue,
    // so its size is added and not 1.
    const auto queued = [&] {
        int count = 0;
        for (int side = 0; side < 4; ++side) {
            for (const auto& lane : middle->QueueOf(side)) count += Count(lane);
        }
        return count;
    };
    // Without waiting cars the checks after the rewind would pass on empty queues, so the test
    // first waits up to 40 seconds for two.
    ASSERT_TRUE(RunUntil([&] { return queued() >= 2; }, 40));
    RunSeconds(1);
    GameStateRecorder& recorder = *GameStateRecorder::Instance();
    // The time is read before the rewind starts, so that the jump goes back 8 seconds from the
    // moment of play.
    const float now = GameManager::Instance()->ElapsedTime();
    recorder.StartRewind();
    recorder.SetTime(now - 8);
    recorder.StopRewind(StopRewindMethod::Regular);

    // Whoever the junction holds says so of itself, and whoever says it waits here is held.
    for (int side = 0; side < 4; ++side) {
        for (const auto& lane : middle->QueueOf(side)) {
            for (const auto& car : lane) {
                ASSERT_TRUE(car);
                // Waiting and being inside exclude each other, so a car in a queue must have the
                // first flag without the second.
                EXPECT_TRUE(car->WaitingOnCrossroad && !car->OnCrossroad);
                EXPECT_EQ(car->RouteWrapper->lastCrossing, middle);
            }
        }
        for (const auto& lane : middle->CarsOnCrossroadOf(side)) {
            for (const auto& car : lane) {
                ASSERT_TRUE(car);
                EXPECT_TRUE(car->OnCrossroad);
            }
        }
    }
    // Plays on from the restored state: queues that do not fit the cars could cause faults only
    // later, when the lights change.
    RunSeconds(30);
    EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(CityTest, AJunctionForgetsWhoWaitedOnceACarMayDriveIn) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return Driving().size() >= 3; }, 5));
    TrafficCrossing& middle = *Find::Named("J12")->Get<TrafficCrossing>();
    std::vector<Ref<TrafficCarBehaviour>> free;
    for (const auto& car : Driving()) {
        // Takes cars that no junction holds, so that the flags and lists changed below are not in
        // use elsewhere.
        if (!car->OnCrossroad && !car->WaitingOnCrossroad) free.push_back(car);
    }
    ASSERT_GE(free.size(), 2u);
    TrafficCarBehaviour& car = *free[0];
    int side = 0;
    while (side < 4 && middle.QueueOf(side).empty()) ++side;
    // Stops at the first side that has lanes. The index is checked before it is used as a side.
    ASSERT_LT(side, 4);

    // A car with nothing to follow finds the exit free and no longer waits for the one it waited for.
    const Ref<RouteWrapperBase> wrapper = car.RouteWrapper;
    // The route and the turn are taken away for this one question and put back after it, since the
    // car goes on being a live part of the traffic.
    car.RouteWrapper = nullptr;
    car.WaitingFor = free[1];
    const Direction turn = car.CarTurnDirection;
    car.CarTurnDirection = Direction::None;
    EXPECT_TRUE(middle.CanDrive(car, 0, side, false));
    // The answer alone is not enough: a reference left behind would keep the car tied to one that
    // no longer blocks it.
    EXPECT_FALSE(car.WaitingFor);
    car.CarTurnDirection = turn;
    car.RouteWrapper = wrapper;

    // Whoever is inside the junction waits there no longer, whether or not it stood in the queue.
    middle.AddCarToCrossRoad(car, 0, side);
    // The car was put straight inside and never stood in the queue, so a notice that looked
    // through the queue alone would leave this flag set.
    car.WaitingOnCrossroad = true;
    middle.NotifyWaitingCars(side);
    EXPECT_FALSE(car.WaitingOnCrossroad);
    // Takes the car out again, so that the junction does not go on holding a car that is not
    // there.
    middle.RemoveCarFromCrossRoad(car);
}

TEST_F(CityTest, FlaresAreDimmedByTheWayTheFollowCameraLooks) {
    Open();
    // A follow camera whose lens looks back, there before the traffic as in the game.
    Spawn(R"({"name": "Rig", "rotation": [0, 30, 0], "components": {"CarCameras": {}}, "children": [
        {"name": "Lens", "rotation": [0, 180, 0], "components": {"Camera": {"enabled": false}}}]})");
    const Ref<CarCameras> rig = CameraSettingsManager::Instance().CarCamera();
    // The scene text names no camera for the rig, so a camera here means that the rig found the
    // lens among its children.
    ASSERT_TRUE(rig && rig->camera);
    Scenes::Load("game_city");
    ASSERT_TRUE(Reaches(GameState::Playing));
    ASSERT_TRUE(RunUntil([] { return !Driving().empty(); }, 5));
    // Makes sure that loading the city has not put another rig in place of this one, or the
    // rotation used below would be the wrong one.
    ASSERT_EQ(CameraSettingsManager::Instance().CarCamera(), rig);
    const Ref<TrafficCarBehaviour> car = Driving().front();
    const Ref<TrafficCarVisualUpdate> visuals = car->Owner().Get<TrafficCarVisualUpdate>();
    ASSERT_TRUE(visuals);
    if (const Ref<TrafficCarBody> body = car->Owner().GetInChildren<TrafficCarBody>()) body->visible = true;
    // The flare looks where the rig does.
    const Ref<LensFlare> flare = Spawn(R"({"name": "Flare", "components": {"LensFlare": {}}})").Get<LensFlare>();
    // The lens looks the opposite way. Brightness measured against the lens would be 0, measured
    // against the rig it is the greatest, so the two cannot be mixed up.
    flare->Owner().SetRotation(rig->Owner().Rotation());
    visuals->flares.push_back(flare);
    // A value outside the range shows that the update has really written the brightness.
    flare->brightness = -1;
    RunFrames(1);
    EXPECT_NEAR(flare->brightness, LensFlare::kMaxBrightness, 1e-3f);
}

TEST_F(CityTest, WheelMeshesFollowTheirWheelsOnlyWhileTheRewindRecords) {
    Drive();
    ASSERT_TRUE(RunUntil([] { return !Driving().empty(); }, 5));
    const Ref<TrafficCarBehaviour> car = Driving().front();
    const Ref<TrafficCarVisualUpdate> visuals = car->Owner().Get<TrafficCarVisualUpdate>();
    ASSERT_TRUE(visuals && !visuals->wheelTransforms.empty() && visuals->wheelTransforms[0]);
    // Sets the flag by hand, so that the result does not hang on whether a camera happens to see
    // the car.
    if (const Ref<TrafficCarBody> body = car->Owner().GetInChildren<TrafficCarBody>()) body->visible = true;
    const Ref<Object> wheel = visuals->wheelTransforms[0];
    // A place 50 above the wheel cannot be mistaken for one reached by the wheel's own movement.
    const Vector3 aside = car->wheelColliders[0]->WheelPosition() + Vector3{0, 50, 0};

    GameStateRecorder& recorder = *GameStateRecorder::Instance();
    recorder.StartRewind();
    wheel->SetPosition(aside);
    RunFrames(2);
    EXPECT_EQ(wheel->Position(), aside) << "a rewind moved the wheel mesh";
    recorder.StopRewind(StopRewindMethod::Regular);
    // Following is tied to the recording state, so the test waits for that state and then gives
    // the visuals two frames to catch up.
    ASSERT_TRUE(RunUntil([&] { return recorder.State() == RecorderState::Recording; }, 2));
    RunFrames(2);
    EXPECT_LT(Distance(wheel->Position(), car->wheelColliders[0]->WheelPosition()), 0.01f);
    EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(SessionTest, LightsTakeTurnsAndStandStillWithoutACycle) {
    Open();
    Scenes::Load("game_city");
    ASSERT_TRUE(Reaches(GameState::Playing));
    TrafficCrossing& crossing = *Find::Named("J12")->Get<TrafficCrossing>();
    // The axes alternate: while one shows green or yellow, the other shows red.
    std::set<std::pair<LightState, LightState>> seen;
    // Samples 68 times at half a second, 34 seconds in all, to meet the phases looked for below.
    for (int i = 0; i < 4 * 17; ++i) {
        RunSeconds(0.5);
        const LightState bottom = crossing.StateOf(0), right = crossing.StateOf(1);
        // Opposite sides, 0 and 2 or 1 and 3, form one axis and must show the same light.
        EXPECT_EQ(bottom, crossing.StateOf(2));
        EXPECT_EQ(right, crossing.StateOf(3));
        // At least one axis must be closed at each sample. Red with yellow still counts as closed,
        // and both axes may be closed at once between the phases.
        EXPECT_TRUE(bottom == LightState::Red || bottom == LightState::YellowAndRed || right == LightState::Red ||
                    right == LightState::YellowAndRed);
        // A set keeps each pair once, so the checks below ask whether a phase occurred and not
        // when or how often.
        seen.insert({bottom, right});
    }
    EXPECT_TRUE(seen.contains({LightState::Green, LightState::Red}));
    EXPECT_TRUE(seen.contains({LightState::Red, LightState::Green}));
    EXPECT_TRUE(seen.contains({LightState::Yellow, LightState::Red}));

    // With traffic switched off there is no cycle: the lights stay as they are.
    TrafficManager::Instance()->Owner().DestroyNow();
    Spawn(R"({"components": {"TrafficManager": {"enabledNewTraffic": false}}})");
    ASSERT_EQ(TrafficManager::Instance()->TotalLightsTimeCycle(), 0);
    // A copy, so that later changes to the crossing's own list would show in the comparison.
    const std::vector<int> before = crossing.lightsStates;
    RunSeconds(20);
    EXPECT_EQ(crossing.lightsStates, before);
    EXPECT_TRUE(TakeFaults().empty());
}

// Calls the static formula with unit directions alone, so it needs no engine. Each case gives the
// lowest and highest brightness allowed; where both are equal the value is fixed. The last case is
// about 17 degrees off the line, where some light must remain without passing the maximum.
TEST(TrafficCarVisualsTest, FlaresStayWithinTheirRange) {
    const struct {
        Vector3 camera, flare;
        float least, most;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}, LensFlare::kMaxBrightness, LensFlare::kMaxBrightness},  // Straight along it.
        {{0, 0, 1}, {0, 0, -1}, 0, 0},                                                 // Looking away.
        {{0, 0, 1}, {1, 0, 0}, 0, 0},                                                  // Across.
        {{0, 0, 1}, Vector3{0.3f, 0, 1}.Normalized(), 0.1f, LensFlare::kMaxBrightness},
    };
    for (const auto& c : cases) {
        const float brightness = TrafficCarVisualUpdate::FlareBrightness(c.camera, c.flare);
        EXPECT_GE(brightness, c.least);
        EXPECT_LE(brightness, c.most);
    }
}

}  // namespace
}  // namespace game
