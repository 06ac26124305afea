/*
 * Checks the computer drivers from single steps up to whole drives through the city, together with
 * the choice of their cars, their tuning and their spawning. The city fixture lays four route
 * waypoints and a matching spline up one avenue; drivers turn these into a ring of targets that
 * all of them share through static fields. A test has to call Drive before it makes a Bot, because
 * the ring is sampled from the spline that Drive sets. The smaller tests fill that ring by hand or
 * call the selection functions directly, with expected results worked out beforehand.
 */
#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/splines/bezier_spline.h"
#include "game/goals/props/level_props.h"
#include "game/goals/route/waypoint_group.h"
#include "game/traffic/ai/ai_builder.h"
#include "game/traffic/ai/ai_config.h"
#include "game/traffic/ai/ai_parts.h"
#include "game/traffic/ai/ai_spawner.h"
#include "game/traffic/ai/path_ai.h"
#include "game/traffic/ai/path_movement.h"
#include "game/traffic/traffic_manager.h"
#include "game/vehicles/carkit/car_controller_ai.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/multiplayer_car_controller_voxel.h"
#include "game/vehicles/vehicle.h"
#include "platform/physics/physics.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

/// The centre lane northwards on the avenue at x = 0.
constexpr float kLaneX = 5.25f;

/// The city with a route up the avenue from its south end to its north end.
class AIDriverTest : public SessionTest {
public:
    AIDriverTest() {
        level.elements.clear();
        // The player stands far up in the north, where the traffic keeps to.
        Place("Vehicles/Car", {14, 0.5f, 420});
        Place("Traffic/Routes", {});
        Place("Waypoint/WaypointGroup", {});
        // The waypoints stand at z = -150, -50, 50 and 150, with their indices in driving order.
        for (int i = 0; i < 4; ++i) Place("Waypoint/Waypoint", {kLaneX, 0, -150.0f + 100.0f * i}).Set("index", i);
    }

    void Drive() {
        Open();
        Templates::Require("Prefabs/Hud/Route").Clone();
        DevicePerformance::Instance().SetPerformanceClass(DevicePerformanceClass::Fast);
        Scenes::Load("game_city");
        ASSERT_TRUE(Reaches(GameState::Playing));
        // The line that computer drivers follow: straight up the avenue.
        auto spline = std::make_shared<BezierSplineSerializable>();
        // Four control points make one cubic piece. They are evenly spaced at 140 units on a
        // straight line, so equal steps of the curve's parameter are equal distances along the
        // avenue, and the sample positions can be predicted.
        spline->points = {{kLaneX, 0, -200}, {kLaneX, 0, -60}, {kLaneX, 0, 80}, {kLaneX, 0, 220}};
        spline->density = {40};
        spline->reachCurveEnd = {true};
        spline->easeType = {nullptr};
        // There is one mode for each end of the piece, while density, end flag and easing have one
        // entry for the piece itself.
        spline->modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
        WaypointGroup::Instance()->spline = spline;
        // Other cars in the lane could hold a driver up and spoil the time limits and the measured
        // path.
        TrafficManager::Instance()->DisableAllVehicles();
    }

    /// A car of the catalogue, made computer-driven where the race logic would put it.
    static Object& Bot(Vector3 at) {
        Object& car = Templates::Require("Prefabs/PerLevel/Vehicles/Car1/Normal/Car").Clone(at, Quaternion::Identity());
        // The race state comes first: the driver takes the car's collision box from it.
        Object& body = car.GetInChildren<Vehicle>()->Owner();
        body.Add<MultiplayerCarControllerVoxel>().colliderBounds = body.GetInChildren<BoxCollider>();
        car.Add<AIBuilder>().BuildAI(AIBuilder::AIType::Path);
        // Activation follows BuildAI, so the car is active whatever state building left it in. The
        // engine, the wheels and the body are then released in turn; a sleeping body would not be
        // simulated until something disturbed it.
        car.SetActive(true);
        const Ref<Vehicle> vehicle = car.GetInChildren<Vehicle>();
        vehicle->StartEngine();
        car.GetInChildren<Drivetrain>()->blockWheels = false;
        vehicle->Rigidbody()->WakeUp();
        return car;
    }
};

/// Reaches the driver's own steps.
struct DriverSteps : PathAI {
    // A member named through the derived struct yields a pointer to the base class's member, so it
    // can be applied to any PathAI, even where the member is protected. No DriverSteps object is
    // ever made, and the struct must not add state of its own.
    static void Avoid(PathAI& driver) { (driver.*&DriverSteps::AvoidMovingBackwards)(); }
    static float& Speed(PathAI& driver) { return driver.*&DriverSteps::localVelocityMag; }
};

TEST_F(EngineTest, ADriverRollingForwardInReverseIsPutInNeutral) {
    Object& car = Object::Create("Car");
    Drivetrain& drivetrain = car.Add<Drivetrain>();
    PathAI& driver = car.Add<FollowPathAI>();
    drivetrain.gear = drivetrain.firstReverse;
    driver.brakeInput = 0.5f;
    // A forward speed of 12 contradicts the reverse gear. The step resolves this by going to
    // neutral and also lets go of the brake, from 0.5 to 0.
    DriverSteps::Speed(driver) = 12;
    DriverSteps::Avoid(driver);
    EXPECT_EQ(drivetrain.gear, drivetrain.neutral);
    EXPECT_EQ(driver.brakeInput, 0);
}

TEST_F(EngineTest, APathIsTakenUpPastItsStartAndTargetsKeepBeforeTheNextCheckpoint) {
    Object& car = Object::Create("Car");
    FollowPathAI& driver = car.Add<FollowPathAI>();
    // A path's first corner is its own start; the second is skipped too when it is close already.
    struct Case {
        std::vector<Vector3> corners;
        int from;
    };
    // A lone corner has nothing after it, so the index stays 0. In the last two cases the second
    // corner is at 10 both times and only the third one moves: at 14 the driver starts with index
    // 2, at 15 it still starts with index 1.
    for (const Case& c : {Case{{{0, 0, 0}}, 0}, Case{{{0, 0, 0}, {0, 0, 10}}, 1},
                          Case{{{0, 0, 0}, {0, 0, 10}, {0, 0, 14}}, 2}, Case{{{0, 0, 0}, {0, 0, 10}, {0, 0, 15}}, 1}}) {
        driver.SetupPath(c.corners);
        EXPECT_EQ(driver.pathPointIndex, c.from) << c.corners.size();
        EXPECT_EQ(driver.nextPathPoint, c.corners[c.from]);
    }

    // A ring of six along z, with checkpoints at 0 and 4.
    FollowPathAI::waypointsArray.clear();
    // Waypoint i stands at z = 100 * i, and i % 4 == 0 marks 0 and 4 as checkpoints.
    for (int i = 0; i < 6; ++i) {
        FollowPathAI::waypointsArray.push_back({.position = {0, 0, 100.0f * i}, .checkpoint = i % 4 == 0, .index = i});
    }
    // The count is kept beside the array and does not follow it, so whoever fills the array by
    // hand must set it too. The wrap at the end of the ring depends on it.
    FollowPathAI::count = 6;
    driver.AssignNextWaypoint(FollowPathAI::waypointsArray[1]);
    EXPECT_EQ(driver.checkpointIndex, 4);
    // The car stands still, so its speed of 0 is raised to the lower bound.
    EXPECT_EQ(driver.minDis, 20) << "the speed, kept within 20 and 40";
    // The nearest waypoint wins, but never the checkpoint itself nor one beyond it.
    driver.curPos = {0, 0, 480};
    // From z = 480 the closest waypoints are 5 at distance 20 and 4 at distance 80. Number 4 is
    // the checkpoint and 5 lies beyond it, so the choice falls to 3, at distance 180.
    driver.GetNearestWaypoint();
    EXPECT_EQ(driver.index, 3);
    // A target within reach is passed; after the last one the ring starts over.
    driver.AssignNextWaypoint(FollowPathAI::waypointsArray[5]);
    driver.curPos = {0, 0, 490};
    driver.waypointDistance = 1000;
    // Waypoint 5 is 10 units away, which is less than the reach of 20, so it counts as passed. The
    // following index would be 6, equal to the count, and becomes 0.
    driver.NextWaypoint();
    EXPECT_EQ(driver.index, 0);
    EXPECT_EQ(driver.targetPos, Vector3(0, 0, 0));
    // The ring is static and would otherwise still hold these six waypoints for the next test in
    // the process.
    FollowPathAI::ClearWaypoints();
}

TEST_F(AIDriverTest, ADriverFollowsTheRouteOnTheCityMesh) {
    Drive();
    ASSERT_TRUE(Navigation::NearestPoint({kLaneX, 0, 0}, 2)) << "the city has no navigation mesh";
    EXPECT_FALSE(Navigation::NearestPoint({60, 0, 60}, 2)) << "a block is not for driving";
    const NavigationPath across = Navigation::FindPath({kLaneX, 0, -240}, {240, 0, 5});
    EXPECT_EQ(across.status, PathStatus::Complete);

    Object& car = Bot({kLaneX, 0.6f, -215});
    const Ref<FollowPathAI> driver = car.GetInChildren<FollowPathAI>();
    ASSERT_TRUE(driver);
    // The ring and the first target exist only after the driver has had a few frames to start.
    RunFrames(3);
    ASSERT_FALSE(FollowPathAI::waypointsArray.empty());
    // The first target is the route's first waypoint, not the spline's start.
    EXPECT_TRUE(driver->waypoint.checkpoint);
    // The spline starts at z = -200 and the first waypoint is at -150, so the two cannot be
    // confused.
    EXPECT_NEAR(driver->targetPos.z, -150, 1);

    const Object& body = driver->Owner();
    float furthest = body.Position().z, widest = 0;
    int highest = 0;
    // Up the avenue to the last waypoint; the ring then goes back to its start, by whatever way the mesh offers.
    for (int second = 0; second < 40 && furthest < 150; ++second) {
        // From z = -215 to 150 are 365 units, so 40 seconds ask for an average of a little over 9
        // units a second. The loop ends as soon as 150 is reached, because the way back may leave
        // the avenue and would spoil the width check.
        RunSeconds(1);
        furthest = std::max(furthest, body.Position().z);
        widest = std::max(widest, std::abs(body.Position().x));
        highest = std::max(highest, driver->index);
    }
    EXPECT_TRUE(TakeFaults().empty());
    EXPECT_GE(furthest, 150) << "the driver should have come up the avenue to the last waypoint";
    EXPECT_LT(widest, 14) << "the driver left the avenue";
    EXPECT_GT(highest, FollowPathAI::count / 2) << "the targets should have moved along the ring";
}

TEST_F(AIDriverTest, WalkersWanderTheMeshAndFollowACarThatComesIntoSight) {
    Drive();
    Object& wanderer = Object::Create("Wanderer");
    wanderer.SetPosition({kLaneX, 0, 100});
    PathMovement& walk = wanderer.Add<PathMovement>();
    walk.acceleration = 4;
    Object& watcher = Object::Create("Watcher");
    watcher.SetPosition({-kLaneX, 0, -100});
    // The trigger sphere is what the watcher sees with: a car has to enter it to be spotted.
    watcher.Add<SphereCollider>().SetTrigger(true);
    PathMovement& watch = watcher.Add<PathMovement>();
    watch.idle = true;
    watch.acceleration = 4;
    RunSeconds(20);
    // Without a target a walker only picks places: it is given no path to them.
    EXPECT_FALSE(walk.waitForDestination);
    EXPECT_TRUE(Navigation::NearestPoint(walk.destination, 0.5f)) << "a wanderer picks a place on the mesh";
    EXPECT_TRUE(walk.pathPoints.empty());
    EXPECT_TRUE(watch.inactive) << "an idle walker rests until it spots something";
    // An idle walker has not moved from its place in 20 seconds, whereas the wanderer has picked a
    // destination by then.
    EXPECT_LT(Distance(watcher.Position(), Vector3(-kLaneX, 0, -100)), 0.01f);

    // The car starts 40 units south of the watcher on the same line, so driving north brings it
    // into the sphere.
    const Object& car = Bot({-kLaneX, 0.6f, -140});
    ASSERT_TRUE(RunUntil([&] { return watch.spot; }, 5)) << "the car drove into its sight";
    bool isCar = false;
    // What was spotted may be a part deep inside the car, so the search climbs from the target
    // through its parents until it meets the car's root or runs out of parents.
    for (Ref<Object> part = watch.target; part && !isCar; part = part->Parent()) isCar = part.Get() == &car;
    EXPECT_TRUE(isCar);
    EXPECT_FALSE(watch.pathPoints.empty()) << "a path towards what it spotted";
    EXPECT_FALSE(watch.inactive);
    EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(AIDriverTest, TheRouteIsSampledOnceAndKeptWhileAnyDriverLives) {
    Drive();
    Object& first = Bot({kLaneX, 0.6f, -215});
    // The second car stands 3.5 units to the side, so the two do not start inside each other.
    Object& second = Bot({kLaneX - 3.5f, 0.6f, -215});
    RunFrames(3);
    const int samples = Count(FollowPathAI::waypointsArray);
    ASSERT_GT(samples, 4);
    // Route waypoint i stands on sample floor(samples / 4 * i), which takes its place.
    int checkpoints = 0;
    for (const FollowPathAI::WaypointAI& entry : FollowPathAI::waypointsArray) checkpoints += entry.checkpoint;
    EXPECT_EQ(checkpoints, 4);
    // The integer division gives the same sample as the rule above. With 41 samples, 41 / 4 * 2 is
    // 20.5 and rounds down to 20, and 82 / 4 is 20 as well. Route waypoint 2 stands at z = -150 +
    // 200 = 50.
    const FollowPathAI::WaypointAI& third = FollowPathAI::waypointsArray[samples * 2 / 4];
    EXPECT_TRUE(third.checkpoint);
    EXPECT_NEAR(third.position.z, 50, 0.01f);

    first.Destroy();
    // The two frames let the removal take effect. The ring is dropped with the last driver, not
    // with the first that leaves, since the others still read their targets from it.
    RunFrames(2);
    EXPECT_EQ(Count(FollowPathAI::waypointsArray), samples) << "another driver still laps the ring";
    second.Destroy();
    RunFrames(2);
    EXPECT_TRUE(FollowPathAI::waypointsArray.empty());
}

TEST_F(SessionTest, AICarsTakeTheConfiguredTuningAndLevelsBringNoneByDefault) {
    Open();
    const std::shared_ptr<AIConfig> config = AIManagerHandler::Config();
    ASSERT_TRUE(config && config->settings);
    EXPECT_FALSE(AIManagerHandler::Instance().UseAI);
    EXPECT_EQ(AIManagerHandler::MaxPlayers(), 4);

    const AISettings::CarControllerSettings& tuning = config->settings->carControllerSettings;
    Object& car = Templates::Require("Prefabs/PerLevel/Vehicles/Car1/Normal/Car").Clone();
    // Inactive objects are searched too, so the controller is found even if the clone or a part of
    // it is switched off.
    const Ref<CarController> controller = car.GetInChildren<CarController>(Include::Inactive);
    ASSERT_TRUE(controller);
    tuning.ApplyCarController(*controller);
    EXPECT_EQ(controller->steerReleaseTime, tuning.steerReleaseTime);
    EXPECT_EQ(controller->SteerAssistanceMinVelocity, tuning.steerAssistanceMinVelo);
    EXPECT_EQ(controller->ABSMinVelocity, tuning.absMinVelocity);
    EXPECT_EQ(controller->ESP, tuning.esp);
    // Values that neither the car nor the shipped tuning has, so that each copy shows.
    AISettings::CarControllerSettings odd = tuning;
    // This is a copy, so the changed values do not reach the shared configuration that tuning
    // refers to.
    odd.force = 3;
    odd.driftFixedSteerMinVelo = 4;
    odd.optimalAngle = 6;
    odd.slipDirInput = 7;
    odd.ApplyCarController(*controller);
    EXPECT_EQ(controller->force, 3);
    EXPECT_EQ(controller->driftFixedSteerMinVelo, 4);
    EXPECT_EQ(controller->optimalAngle, 6);
    EXPECT_EQ(controller->slipDirInput, 7);

    const std::shared_ptr<AIVehiclesSetConfig> sets = AIVehiclesSetConfig::Instance();
    ASSERT_TRUE(sets);
    EXPECT_FALSE(sets->GetSetByName("Random").cars.empty());
    // An unknown name does not fail: it yields a default set with four cars.
    const AIVehiclesSetConfig::CarsSet unknown = sets->GetSetByName("Nowhere");
    EXPECT_TRUE(unknown.name.starts_with("Default"));
    EXPECT_EQ(Count(unknown.cars), 4);
    // The list is filled up to the wanted length, here six.
    EXPECT_EQ(Count(sets->PrepareCarsList(sets->GetSetByName("Random"), 6)), 6);

    Object& plain = Object::Create("NoController");
    // Without a CarController, building stops early: no controller is recorded and the object
    // stays active.
    plain.Add<AIBuilder>().BuildAI(AIBuilder::AIType::Path);
    EXPECT_TRUE(plain.IsActive()) << "a car without a controller is left as it was";
    EXPECT_FALSE(plain.Get<AIBuilder>()->controller);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(AISpawnerTest, CandidateCarsLieAroundTheOnesInPlay) {
    const int n = Count(EnumValues<VehicleType>());
    const struct {
        std::vector<int> seeds;
        std::vector<int> expected;
    } cases[] = {
        {{0}, {1, 2, 3, 4, 5, 6, 7}},
        {{5}, {6, 4, 3, 7, 2, 8, 1, 9}},
        {{3, 9}, {4, 5, 6, 7, 10, 2, 1, 11}},
        {{n - 1}, {n - 2, n - 3, n - 4, n - 5, n - 6, n - 7, n - 8}},
    };
    // The cars in play never appear in their own result. Around 5 the candidates widen on both
    // sides, at distances 1, 1, 2, 2, 3, 3, 4 and 4. At 0 and at n - 1 one side is missing, so the
    // list runs one way and has seven entries. Between 3 and 9 the gap is used first, from 4 to 7,
    // before 10, 2, 1 and 11.
    for (const auto& [seeds, expected] : cases) {
        EXPECT_EQ(AISpawner::GetCarPossibilities(seeds, 2), expected) << seeds.front();
    }
}

TEST(AISpawnerTest, HeavierCarsAndWheelsComeFirstAndEqualOnesKeepTheirOrder) {
    using CarID = AIVehiclesSetConfig::CarsSet::CarID;
    std::vector<CarID> cars{{.name = "a", .occurrence = 0.5f},
                            {.name = "b", .occurrence = 1},
                            {.name = "c", .occurrence = 0.5f},
                            {.name = "d", .occurrence = 1}};
    // The order of equal weights comes from the stable sort and not from Before: b and d have 1
    // and keep their order, then a and c follow with 0.5.
    std::ranges::stable_sort(cars, &CarID::Before);
    std::vector<std::string> order;
    for (const CarID& car : cars) order.push_back(car.name);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "c"}));
    // After sorting, the first two are b and d with equal weights. Before must be false both ways
    // for them, because the standard sorts require a strict ordering.
    EXPECT_FALSE(CarID::Before(cars[0], cars[1]));
    EXPECT_FALSE(CarID::Before(cars[1], cars[0]));
}

TEST_F(SessionTest, ADeathMatchLineUpDrawsDistinctCarsAndThenFallsBackOnTheDefaultSet) {
    Open();
    // The configured set holds Car1 to Car4; its last car is drawn only once it is the only one left.
    for (int draw = 0; draw < 20; ++draw) {
        const AIDeathMatchVehicleSet three = AIVehiclesSetConfig::GetDeathMatchSet(3);
        // A set drops repeated names, so three names left from three cars means that all of them
        // differ. The draw is random, which is why it is repeated.
        std::set<std::string> names;
        for (const auto& car : three.cars) names.insert(car.name);
        EXPECT_EQ(Count(names), 3);
        EXPECT_FALSE(names.contains("Car4"));
    }
    AIDeathMatchVehicleSet all = AIVehiclesSetConfig::GetDeathMatchSet(6);
    ASSERT_EQ(Count(all.cars), 4);
    EXPECT_EQ(all.cars.back().name, "Car4");
    std::vector<std::string> handedOut;
    // The first four calls hand out the drawn cars in order, ending with Car4. Calls five and six
    // find the line-up used up and get Car1 both times instead of failing.
    for (int i = 0; i < 6; ++i) handedOut.push_back(all.GetCar().name);
    EXPECT_EQ(handedOut[3], "Car4");
    EXPECT_EQ(handedOut[4], "Car1");
    EXPECT_EQ(handedOut[5], "Car1");
    EXPECT_TRUE(TakeFaults().empty());
}

TEST_F(SessionTest, AIWaypointsTakeFreeNumbersAndRefuseATakenOne) {
    Open();
    // An index of -1 asks for a free number, so the first two points get 0 and 1. The explicit 0
    // then finds its number taken, and 5 is accepted although it leaves a gap. The index is set
    // after Add and is read only in the frames that follow.
    for (const int index : {-1, -1, 0, 5}) Object::Create("Point").Add<AIWaypoint>().index = index;
    RunFrames(2);
    std::vector<int> numbers;
    for (const auto& [number, point] : AIWaypoint::Waypoints()) numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 5})) << "the second 0 stays out";
}

TEST_F(SessionTest, ARestartReplacesTheBotsInsteadOfAddingMore) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    // The bots appear only with this switch on. It is put back at the end because the test of the
    // level defaults expects it to be off.
    AIManagerHandler::Instance().UseAI = true;
    for (int i = 0; i < 3; ++i) {
        Object& point = Object::Create(fmt::format("Spawn{}", i));
        point.SetPosition({10.0f * i, 0, 30});
        point.Add<MultiplayerSpawnPointVoxel>().index = i;
    }
    const Ref<AISpawner> spawner(Object::Create("Bots").Add<AISpawner>());
    RunFrames(2);
    for (int restart = 0; restart < 2; ++restart) {
        Session().RestartLevel();
        ASSERT_TRUE(Reaches(GameState::Playing));
        EXPECT_EQ(Count(spawner->Bots()), 2) << "one bot for each spawn point but the first";
        // Inactive vehicles are counted as well, so old bots that were merely switched off by a
        // restart would show up here.
        EXPECT_EQ(Count(Find::All<Vehicle>(Include::Inactive)), 3) << "the player's car and two bots, no more";
    }
    AIManagerHandler::Instance().UseAI = false;
}

}  // namespace
}  // namespace game
