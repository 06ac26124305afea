/*
 * Moves a vehicle over waypoints and checkpoints and reads back what the route makes of it: the
 * active index, the progress, the visibility of the waypoints and the callbacks. RouteTest lays a
 * straight route of four waypoints, while the checkpoint tests use GoalsTest directly and place a
 * single checkpoint with its own parameters. Waypoints and their parameters have to be placed
 * before Play, and the route is read only after it.
 */
#include "game/goals/parking/parking_indicator.h"
#include "game/goals/parking/parking_place.h"
#include "game/goals/route/checkpoint.h"
#include "game/races/hud/check_point_counter.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

using testing::ElementsAre;

/// Four waypoints, 25 m apart along z.
class RouteTest : public GoalsTest {
public:
    RouteTest() {
        for (const float z : {25, 50, 75, 100}) PlaceWaypoint({0, -1, z});
    }

    // In route order, so that the n-th value belongs to the waypoint of index n.
    static std::vector<float> Visibilities() {
        std::vector<float> all;
        for (const Ref<Waypoint>& each : Route().Waypoints()) all.push_back(each->waypointVisualInstance->Visibility());
        return all;
    }

    /// Slides the vehicle along z, clear of the waypoints.
    void PassBy(float from, float to) {
        // The end is exclusive: PassBy(1, 30) stops at z = 29, which is 4 m past the first
        // waypoint and still 21 m short of the second.
        for (float z = from; z < to; z += 1) {
            Session().GetVehicle()->Owner().SetPosition({8, 0, z});
            RunFrames(2);
        }
    }

    static void SetVisited(int index, bool visited) {
        // The flag changes first, so that the waypoint handed to the route already carries its new
        // state.
        Route().Waypoints()[index]->SetIsVisited(visited);
        Route().WaypointStateChanged(*Route().Waypoints()[index]);
    }
};

TEST_F(RouteTest, CountsWaypointsOnlyInOrderAndHighlightsTheNextThree) {
    Play();
    // 1, 0.25 and 0 are exact as floats and are compared exactly, while 0.1 is not and needs the
    // tolerant match.
    EXPECT_THAT(Visibilities(), ElementsAre(1, 0.25f, testing::FloatEq(0.1f), 0));
    int completions = 0;
    Route().AllWaypointsVisited = [&] { ++completions; };

    // The second waypoint is driven through before the first, which must not move the active
    // index.
    MoveTo({0, 0, 50});
    EXPECT_EQ(Route().ActiveWaypointIndex(), 0);
    MoveTo({0, 0, 25});
    // Halfway between the waypoints at 25 and 50, this is one and a half of four equal stretches:
    // 1.5 / 4 = 0.375.
    MoveTo({0, 0, 37.5f});
    EXPECT_NEAR(Route().Progress(), 0.375f, 1e-3);
    // The fades take time, so the visibilities are read only once they have run out.
    RunSeconds(1);
    EXPECT_THAT(Visibilities(), ElementsAre(0, 1, 0.25f, testing::FloatEq(0.1f)));

    // The first three moves finish the route. The last two drive over its end again, which must
    // not announce a second completion.
    for (const float z : {50, 75, 100, 75, 100}) MoveTo({0, 0, z});
    EXPECT_TRUE(Route().VisitedAll());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Route().ActiveWaypoint(), Route().Waypoints().back());
    // The whole-number progress reads 99, not 100, even with every waypoint visited.
    EXPECT_EQ(Route().ProgressInt(), 99);

    Restart();
    EXPECT_EQ(Route().ActiveWaypointIndex(), 0);
    EXPECT_EQ(Route().ProgressInt(), 0);
    EXPECT_THAT(Visibilities(), ElementsAre(1, 0.25f, testing::FloatEq(0.1f), 0));
}

TEST_F(RouteTest, TheNextSetHoldsTheWaypointsOfTheNextThreeIndicesWithoutWrappingRound) {
    Play();
    const std::vector<Ref<Waypoint>>& all = Route().Waypoints();
    using Set = std::array<Ref<Waypoint>, WaypointManager::kHighlighted>;
    EXPECT_EQ(Route().GetNextWaypointsSet(0), (Set{all[0], all[1], all[2]}));
    // Index 4 does not exist, so the third place stays null instead of going back to the first
    // waypoint.
    EXPECT_EQ(Route().GetNextWaypointsSet(2), (Set{all[2], all[3], nullptr}));
    // One past the last index is accepted and gives a set of nulls.
    EXPECT_EQ(Route().GetNextWaypointsSet(4), Set{});
}

TEST_F(RouteTest, AFadeOfNoLengthLandsOnItsTargetAtOnce) {
    Play();
    Route().waypointAppearanceTime = 0;
    MoveTo({0, 0, 25});
    // Read straight after the move, without the second of waiting that a fade with a length needs.
    EXPECT_THAT(Visibilities(), ElementsAre(0, 1, 0.25f, testing::FloatEq(0.1f)));
}

TEST_F(RouteTest, ARewindKeepsTheProgressAndAStretchDrivenAgainCountsOnce) {
    Play();
    for (const float z : {25, 50}) MoveTo({0, 0, z});
    MoveTo({0, 0, 10});
    EXPECT_NEAR(Route().Progress(), 0.5f, 1e-3);
    // Taken back from the latest waypoint to the earliest, as a rewind would meet them.
    SetVisited(1, false);
    SetVisited(0, false);
    SetVisited(0, true);  // Scrubbing forwards again.
    MoveTo({0, 0, 10});
    EXPECT_EQ(Route().ActiveWaypointIndex(), 1);
    EXPECT_EQ(Route().ActiveWaypoint(), Route().Waypoints()[1]);
    // One waypoint is marked as visited now, yet the progress stays at the 2 / 4 reached before
    // the rewind. It rises again only beyond z = 50, so 62.5 gives 0.625.
    EXPECT_NEAR(Route().Progress(), 0.5f, 1e-3);
    MoveTo({0, 0, 50});
    EXPECT_EQ(Route().ActiveWaypointIndex(), 2);
    EXPECT_NEAR(Route().Progress(), 0.5f, 1e-3);
    MoveTo({0, 0, 62.5f});
    EXPECT_NEAR(Route().Progress(), 0.625f, 1e-3);
}

TEST_F(RouteTest, SkipsWhatTheVehicleLeavesBehindUntilARewind) {
    Place("Waypoint/WaypointGroup", {}).Set("visitMode", VisitMode::OrderedAllowSkipping);
    Play();
    std::vector<bool> results;
    // The flag is false for a waypoint that was left behind and not driven through.
    Route().WaypointVisited.Subscribe(this, [&](Waypoint&, bool reached) { results.push_back(reached); });
    PassBy(1, 30);
    EXPECT_THAT(results, ElementsAre(false));

    // After a rewind every waypoint has to be driven through, until the level is loaded again.
    Session().GetVehicle()->Owner().SetPosition({8, 0, 10});
    SetVisited(0, false);
    PassBy(10, 105);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_EQ(Route().ActiveWaypointIndex(), 0);

    Restart();
    PassBy(1, 105);
    // The one result from before the restart and one for each of the four waypoints passed since.
    EXPECT_EQ(results.size(), 5u);
    EXPECT_TRUE(Route().VisitedAll());
}

TEST_F(GoalsTest, ACheckpointCountsDownWhileTheVehicleStandsInItPrecisely) {
    ParameterMap& parameters = PlaceWaypoint({0, 0, 20}, "Checkpoint");
    parameters.Set("checkpointTime", 3.0f);
    parameters.Set("requiredPrecision", 0.7f);
    Play();
    const CheckPointCounter& counter = *CheckPointCounter::Instance();
    const ParkingIndicator& bar = *Find::First<ParkingIndicator>();

    // The second round repeats everything after a restart, so anything left over from the first
    // count-down would show.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RunSeconds(1);
        // The active checkpoint's frame stands out from the start of each attempt.
        const Ref<FrameVisual> frame = Find::First<VehicleVisualPlacement>()->frame;
        ASSERT_TRUE(frame);
        EXPECT_GT(frame->Visibility(), 0.5f);
        MoveTo({0, 0, 18});
        // Longer than the whole count-down of 3 seconds. The bar shows but the counter does not
        // start, so standing 2 m short of the centre is not precise enough.
        RunSeconds(4);
        EXPECT_TRUE(bar.IsShown());
        EXPECT_FALSE(counter.GetFontActive());

        MoveTo({0, 0, 18});
        RigidBody& body = *Session().GetVehicle()->Rigidbody();
        // Neither stand lasts the 3 seconds, but together they make 4, so a count-down that went
        // on after the rolling would have visited the checkpoint.
        for (const double standing : {1.5, 2.5}) {  // Rolling in between starts the count-down over.
            body.SetVelocity({0, 0, 2});
            RunSeconds(0.4);
            body.SetVelocity({});
            RunSeconds(standing);
            EXPECT_FALSE(Route().VisitedAll());
        }
        // 2.5 of the 3 seconds have passed, and the remaining half second is shown rounded up.
        EXPECT_EQ(counter.GetText(), "1");
        // This brings the stand to 3.2 seconds, just past the end of the count-down.
        RunSeconds(0.7);
        EXPECT_EQ(counter.GetText(), "GO!");
        EXPECT_TRUE(Route().VisitedAll());
        EXPECT_FALSE(bar.IsShown());
        Restart();
    }
}

TEST_F(GoalsTest, ACheckpointWithNoCountDownIsVisitedBeforeItSaysTheVehicleStands) {
    ParameterMap& parameters = PlaceWaypoint({0, 0, 20}, "Checkpoint");
    parameters.Set("checkpointTime", 0.0f);
    parameters.Set("requiredPrecision", 0.7f);
    Play();
    Checkpoint& checkpoint = *Find::First<Checkpoint>();
    // Both events write to one list, which therefore keeps the order in which they were raised.
    std::vector<std::string> heard;
    checkpoint.WaypointVisited.Subscribe(this, [&heard](Waypoint&) { heard.emplace_back("visited"); });
    checkpoint.ShowBusIndicator.Subscribe(this, [&heard](Checkpoint&) { heard.emplace_back("standing"); });
    RunSeconds(1);
    MoveTo({0, 0, 20});
    RunSeconds(0.5);
    EXPECT_TRUE(Route().VisitedAll());
    EXPECT_THAT(heard, ElementsAre("visited", "standing"));
}

TEST_F(GoalsTest, ACheckpointShowsItsCabOutlineAgainOnlyWhenItIsBuiltAgain) {
    ParameterMap& parameters = PlaceWaypoint({0, 0, 20}, "Checkpoint");
    parameters.Set("checkpointTime", 3.0f);
    parameters.Set("requiredPrecision", 0.7f);
    Play();
    // Held across the restart, so that the same object is looked at before and after it.
    const Ref<Object> outline = Find::First<Checkpoint>()->GetTruckPlacement();
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->IsActive());
    // The restart hides it with the rest of the checkpoint, and becoming the active waypoint again does not bring it
    // back.
    Restart();
    RunSeconds(1);
    // Rules out that the outline is hidden merely because its checkpoint is not the active one.
    EXPECT_EQ(Route().ActiveWaypoint(), Route().Waypoints()[0]);
    EXPECT_FALSE(outline->IsActive());
}

}  // namespace
}  // namespace game
