#include "game/goals/route/bus_stop.h"
#include "game/goals/scores/comfort_points.h"
#include "game/goals/scores/time_scores.h"
#include "game/input/driving/vehicle_commands.h"
#include "game/session/messages/message_display_manager.h"
#include "game/ui/touch/drag_observer.h"
#include "game/vehicles/car.h"
#include "platform/input/input_feed.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

using Kind = ComfortPointsType;

/// A bus route of two stops, 20 m and 40 m up z, scored by comfort.
class ComfortTest : public GoalsTest {
public:
    ComfortTest() {
        for (const float z : {20, 40}) PlaceWaypoint({0, 0, z}, "BusStop").Set("time", 10.0f);
        Place("Scoring/Comfort", {});
    }

    void PlayComfort() {
        Open();
        Config().scoringMode = ScoringMode::Comfort;
        Config().endGameAtCrash = false;
        Templates::Require("Prefabs/Hud/Route").Clone();
        ASSERT_TRUE(Reaches(GameState::Playing));
        RunSeconds(2.5);  // Until "GO!" has gone, which would hold the messages back.
    }

    static ComfortPoints& Comfort() { return *ComfortPoints::Instance(); }
    static ChangeDoorCommand& Doors() { return *Comfort().ChangeDoorButton; }
    static std::string Messages() { return MessageDisplayManager::Instance()->ShownText(); }

    static void Collide() { Session().GetVehicle()->VehicleCollision.Raise(Collision{}); }

    /// Stands the bus in the stop at z, and opens its doors.
    void OpenDoorsAt(float z) {
        Session().GetVehicle()->Rigidbody()->SetVelocity({});
        MoveTo({0, 0, z});
        ASSERT_TRUE(Doors().Owner().IsActive());
        Tap(Doors().Owner());
    }

    void Tap(const Object& button) {
        const Vector2 at = DragObserver::Instance()->Cam()->WorldToScreenPoint(button.Position()).XY();
        InputFeed::PlaceFinger(0, at);
        RunFrames();
        InputFeed::LiftFinger(0);
        RunFrames(2);
    }
};

/// The same route driven in one of the game's cars, which has the cabin's belts and wipers.
class ComfortInACarTest : public ComfortTest {
public:
    ComfortInACarTest() {
        WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", R"({"include": "Prefabs/Vehicles/Car0/Car"})");
    }
};

TEST_F(ComfortInACarTest, BucklingUpEarnsItsBonusOnceAndTheBeltsStayBuckled) {
    PlayComfort();
    const Ref<Object> belts = Find::Named("SeatbeltButton");
    ASSERT_TRUE(belts);
    const Ref<Car> car = Session().GetVehicle().As<Car>();
    ASSERT_TRUE(car);
    Tap(*belts);
    EXPECT_TRUE(car->Seatbelts);
    EXPECT_EQ(Comfort().currentPoints, 540);
    EXPECT_EQ(Messages(), "Seatbelt");
    RunSeconds(1.5);
    Tap(*belts);
    EXPECT_TRUE(car->Seatbelts);
    EXPECT_EQ(Comfort().currentPoints, 540);

    // The wiper switch toggles the wipers and turns over each time.
    const Ref<Object> wipers = Find::Named("WipersButton");
    ASSERT_TRUE(wipers);
    Tap(*wipers);
    EXPECT_TRUE(car->Wipers());
    RunSeconds(0.5);
    Tap(*wipers);
    EXPECT_FALSE(car->Wipers());
    EXPECT_NEAR(Angle(wipers->LocalRotation(), Quaternion::Identity()), 0, 0.01f);
}

TEST_F(ComfortTest, BonusesStopAtTheMostAndPenaltiesAtTheLeastWhichLosesTheLevel) {
    PlayComfort();
    EXPECT_EQ(Comfort().currentPoints, 500);

    Comfort().currentPoints = 980;
    Comfort().IncreasePoints(Kind::Doors, 1);
    EXPECT_EQ(Comfort().currentPoints, 1000);
    EXPECT_THAT(Messages(), testing::HasSubstr("Closed doors"));

    // Kinds without a bonus, and braking while it is not tracked, change nothing and say nothing.
    RunSeconds(1.5);
    Comfort().IncreasePoints(Kind::Crash, 1);
    Comfort().DecreasePoints(Kind::Braking, 1);
    EXPECT_EQ(Comfort().currentPoints, 1000);
    EXPECT_EQ(Messages(), "");

    Comfort().DecreasePoints(Kind::Waypoint, 3.7f);
    EXPECT_EQ(Comfort().currentPoints, 963);
    EXPECT_THAT(Messages(), testing::HasSubstr("Late"));

    Comfort().currentPoints = 30;
    Comfort().DecreasePoints(Kind::Crash, 1);
    EXPECT_EQ(Comfort().currentPoints, 0);
    EXPECT_EQ(Session().GetGameState(), GameState::EndGameAnimation);
    EXPECT_EQ(Session().GetGameResult(), GameResult::Failed);
}

TEST_F(ComfortTest, CrashesCostOnePenaltyInEachSpellOfTwoSeconds) {
    PlayComfort();
    Collide();
    RunSeconds(1.5);
    Collide();
    EXPECT_EQ(Comfort().currentPoints, 460);
    RunSeconds(0.6);
    Collide();
    EXPECT_EQ(Comfort().currentPoints, 420);
}

TEST_F(ComfortTest, EachAttemptStartsAfreshButTheWipersKeepTheirSwitchAndVerdict) {
    PlayComfort();
    Comfort().SetWipers(true);
    Comfort().IncreasePoints(Kind::Wipers, 1);
    Comfort().IncreasePoints(Kind::Seatbelt, 1);
    Comfort().DecreasePoints(Kind::HeadLights, 1);
    EXPECT_TRUE(Comfort().WipersBonusGranted);
    Restart();
    EXPECT_EQ(Comfort().currentPoints, 500);
    EXPECT_FALSE(Comfort().SeatbeltBonusGranted);
    EXPECT_FALSE(Comfort().HeadLightsBonusGranted);
    EXPECT_TRUE(Comfort().Wipers());
    EXPECT_TRUE(Comfort().WipersBonusGranted);
}

TEST_F(ComfortTest, TheDoorsAtEachStopPlayItsSceneAndTheLastEndsTheLevel) {
    PlayComfort();
    EXPECT_FALSE(Doors().Owner().IsActive());

    // On time at the first stop; the door button shows only while the bus stands in the active stop.
    OpenDoorsAt(20);
    EXPECT_EQ(Comfort().currentPoints, 540);
    EXPECT_THAT(Messages(), testing::HasSubstr("On time"));
    EXPECT_EQ(Route().ActiveWaypointIndex(), 1);
    EXPECT_FALSE(Doors().Owner().IsActive());
    RunSeconds(6.5);
    EXPECT_TRUE(Doors().Owner().IsActive());

    // Driving off with the doors open costs the doors' penalty.
    Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 5});
    RunFrames(3);
    EXPECT_EQ(Comfort().currentPoints, 500);
    EXPECT_FALSE(Doors().DoorsOpened());

    // Late at the last: 10 points a second, and the scene ends the level as won 5 s later.
    Session().SetElapsedTime(Comfort().NextBusStopTime + 3.7f);
    OpenDoorsAt(40);
    EXPECT_EQ(Comfort().currentPoints, 463);
    RunSeconds(4.5);
    EXPECT_EQ(Session().GetGameState(), GameState::Playing);
    ASSERT_TRUE(Reaches(GameState::EndGameAnimation, 1));
    EXPECT_EQ(Session().GetGameResult(), GameResult::Finished);
    EXPECT_EQ(Session().Score()->finalScore, 463);
    EXPECT_EQ(Session().Score()->StarCount(), 1);

    // Once play has ended, a penalty at the least points no longer turns the win into a loss.
    Comfort().currentPoints = 0;
    Comfort().DecreasePoints(Kind::Speed, 1);
    EXPECT_EQ(Session().GetGameResult(), GameResult::Finished);
}

TEST_F(ComfortTest, StarsGoByTheMarginAboveTheLeastPoints) {
    PlayComfort();
    ComfortScore score;
    // {least, points, stars}
    const std::vector<std::tuple<float, float, int>> cases{{0, 800, 3}, {0, 799, 2},   {0, 500, 2},   {0, 499, 1},
                                                           {0, 0, 0},   {100, 190, 0}, {100, 201, 1}, {100, 100, 0}};
    for (const auto& [least, points, stars] : cases) {
        Comfort().minPoints = least;
        Comfort().currentPoints = points;
        EXPECT_EQ(score.CalculateStarsCount(), stars) << least << " " << points;
    }
    EXPECT_EQ(score.GetStartScore(1), "");
}

}  // namespace
}  // namespace game
