/*
 * Checks how a drive ends: by parking in a place, entering a zone, crossing the city boundary or
 * keeping the right distance to a followed car. A level is put together with Place and
 * PlaceWaypoint, then Play opens it and clones the route's HUD. From there MoveTo sets the car
 * down by hand and runs a few frames so that the triggers notice, and the test reads the session's
 * state and result. The session, the ghosts and the indicators are reached through shared
 * instances, so what one step leaves behind is what the next one meets. The ParkingErrorTest cases
 * need no session and only check the arithmetic.
 */
#include "game/goals/finish/end_game_triggers.h"
#include "game/goals/finish/enter_zone_finish.h"
#include "game/goals/finish/follow_indicator.h"
#include "game/goals/finish/follow_vehicle_finish.h"
#include "game/goals/parking/parking_indicator.h"
#include "game/goals/parking/parking_place.h"
#include "game/goals/parking/precise_parking_finish.h"
#include "game/input/player_input.h"
#include "game/rewind/game_state_recorder.h"
#include "game/rewind/ghosts/ghost_manager.h"
#include "game/rewind/ghosts/ghost_player.h"
#include "game/session/messages/message_display_manager.h"
#include "game/traffic/radar/radar_object.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

// The expected values are a distance factor times an angle factor. Both offsets are summed against
// the limit of 5 and both angles against 30, with the first 1.5 degrees free; 30 degrees more
// halve the result. Offsets of 1 and angles of 6 in sum give 0.8 * (0.5 + 0.5 * 0.85) = 0.74,
// however the sums are split.
TEST(ParkingErrorTest, PricesDistanceAndAngle) {
    const struct {
        ParkingError error;
        float precision;
    } cases[] = {
        {{{0, 0}, {1.5f, 0}}, 1},     {{{1, 0}, {6, 0}}, 0.74f}, {{{0.5f, 0.5f}, {2, 4}}, 0.74f},
        {{{0, 0}, {31.5f, 0}}, 0.5f}, {{{5, 0}, {0, 0}}, 0},
    };
    for (const auto& [error, precision] : cases) EXPECT_NEAR(error.Precision(5, 30), precision, 1e-5);
    // Without an angle limit the angles do not count: 90 degrees cost nothing and 1 of 20 leaves
    // 0.95.
    EXPECT_FLOAT_EQ((ParkingError{{1, 0}, {90, 0}}.Precision(20, std::nullopt)), 0.95f);
}

// TakePrecision returns the precision and also keeps the sums and factors it came from. The angle
// factor is kept as 0.85, before it is halved into the product.
TEST(ParkingErrorTest, APrecisionKeepsItsPartsAndTheAnglesOnlyWhileTheyCount) {
    ParkingPrecisionParts parts;
    EXPECT_NEAR(parts.TakePrecision({{0.5f, 0.5f}, {2, 4}}, 5, 30), 0.74f, 1e-5);
    EXPECT_EQ(parts.distances, (std::array{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(parts.distance, 1);
    EXPECT_FLOAT_EQ(parts.distanceMultiplier, 0.8f);
    EXPECT_EQ(parts.angles, (std::array{2.0f, 4.0f}));
    EXPECT_FLOAT_EQ(parts.alignment, 6);
    EXPECT_FLOAT_EQ(parts.angleMultiplier, 0.85f);

    // With no angle limit the result is 1 - 2 / 5 = 0.6, and the alignment must stay at the 6 of
    // the call before instead of turning into 90.
    EXPECT_FLOAT_EQ(parts.TakePrecision({{2, 0}, {90, 0}}, 5, std::nullopt), 0.6f);
    EXPECT_FLOAT_EQ(parts.distance, 2);
    EXPECT_FLOAT_EQ(parts.alignment, 6);
}

// The zone counts only after the waypoint at 20 has been passed and only when the car faces the
// way the place does. Being in the zone is still not enough to finish: the precision must reach
// the required one as well.
TEST_F(GoalsTest, ParkingNeedsTheRouteTheRightWayRoundAndPrecision) {
    PlaceWaypoint({0, 0, 20});
    Place("Finish/Parking", {0, 0, 40});
    Play();
    const PreciseParkingFinish& finish = *Find::First<PreciseParkingFinish>();
    const auto parkAt = [&](float z, float yaw) {
        // The stop at 30 takes the car out of the place first, so that each parking is a new entry
        // and not a shift inside the zone.
        MoveTo({0, 0, 30});
        MoveTo({0, 0, z}, yaw);
    };
    // The demand grows by 0.01 a level and stops growing at level index 10, so it is never above
    // 0.7.
    EXPECT_FLOAT_EQ(finish.RequiredPrecision(), 0.6f + 0.01f * static_cast<float>(Min(Session().LevelIndex(), 10)));

    parkAt(40, 0);
    EXPECT_FALSE(finish.IsInFinishZone());
    MoveTo({0, 0, 20});
    parkAt(40, 180);
    EXPECT_FALSE(finish.IsInFinishZone());
    // 2.5 m short of the centre gives 1 - 2.5 / 5 = 0.5. That is under the lowest demand of 0.6,
    // so the car is in the zone, the bar is up and the play goes on.
    parkAt(37.5f, 0);
    EXPECT_NEAR(finish.ParkingPrecision(), 0.5f, 1e-3);
    EXPECT_TRUE(Find::First<ParkingIndicator>()->IsShown());
    EXPECT_TRUE(IsPlaying());
    // While a crash's window is up the bar makes way for it, and it comes back when the drive goes on.
    Session().SetGameState(GameState::CheckingContinue);
    RunSeconds(0.1);
    EXPECT_FALSE(Find::First<ParkingIndicator>()->IsShown());
    Session().SetGameState(GameState::Playing);
    RunSeconds(0.1);
    EXPECT_TRUE(Find::First<ParkingIndicator>()->IsShown());

    // The new vehicle is not in the place that the old one never left.
    Restart();
    // The restart also starts the route again, so the waypoint has to be passed once more before
    // parking can count.
    MoveTo({0, 0, 20});
    EXPECT_FALSE(finish.IsInFinishZone());
    // 1 m and 6 degrees off are the errors priced at 0.74 above, which is enough even for the
    // highest demand of 0.7.
    parkAt(39, 6);
    EXPECT_EQ(Session().GetGameState(), GameState::EndGameAnimation);
    EXPECT_EQ(Session().GetGameResult(), GameResult::Finished);
}

// Cab and trailer are siblings here, so moving the one leaves the other where it is. That lets the
// test park the cab alone first.
TEST_F(GoalsTest, APlaceHasAnOutlineForEachTrailerAndAllMustBeInside) {
    WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", R"({
        "layer": "Vehicle", "components": {"LevelElement": {}},
        "children": [
            {"name": "Cab", "components": {"Vehicle": {}, "RigidBody": {"useGravity": false}, "BoxCollider": {},
                                           "MeshRenderer": {"mesh": "Builtin/Cube"}}},
            {"name": "Trailer", "position": [0, 0, -3],
             "components": {"Trailer": {}, "RigidBody": {"useGravity": false}, "BoxCollider": {},
                            "MeshRenderer": {"mesh": "Builtin/Cube"}}}]})");
    // The turn of 30 degrees is there to be undone: with an unturned template the check for the
    // identity rotation below would prove nothing.
    WriteResource("Prefabs/Markers/TurnedArea.json",
                  R"({"name": "TurnedArea", "rotation": [0, 30, 0], "include": "Prefabs/Markers/Area"})");
    WriteResource("Prefabs/PerLevel/Finish/Tiles.json", R"({"components": {
        "PreciseParkingFinish": {}, "VehiclePlacement": {"outlineTile": "@Prefabs/Markers/FrameSide",
                                                         "stretchableArea": "@Prefabs/Markers/TurnedArea"}}})");
    Place("Finish/Tiles", {0, 0, 40});
    Play();
    // The outlines lie a quarter of a metre outside the unit cubes. The cab at 40 ends at 40.5, so
    // its front is at 40.75; the trailer at 37 ends at 36.5, so its back is at 36.25.
    EXPECT_EQ(Find::Named("CabinFront")->Position(), Vector3(0, 0, 40.75f));
    EXPECT_EQ(Find::Named("TrailerOutline00/TrailerBack")->Position(), Vector3(0, 0, 36.25f));
    // The area lies as the place does, whichever way its template was turned.
    const VehiclePlacement& place = *Find::First<VehiclePlacement>();
    EXPECT_EQ(place.GetVehiclePlacement()->FindDescendant("TurnedArea")->LocalRotation(), Quaternion::Identity());
    const Ref<Object> tile = Find::Named("TrailerOutline00/TrailerBack");
    // From a tile deep inside the outline the search must climb to the object that carries the
    // placement.
    EXPECT_EQ(VehiclePlacement::GetLevelElementRoot(*tile), Ref<Object>(place.Owner()));

    // MoveTo moves the object of the Vehicle component, which is the cab. The trailer is still
    // near the origin, so the play must not end yet.
    MoveTo({0, 0, 40});
    EXPECT_TRUE(IsPlaying());
    // The trailer's own spot is 37, so it stands 0.5 m off while the cab is exact: 1 - 0.5 / 5 =
    // 0.9.
    Find::Named("Trailer")->SetPosition({0, 0, 37.5f});
    RunFrames(5);
    EXPECT_NEAR(Find::First<PreciseParkingFinish>()->ParkingPrecision(), 0.9f, 1e-3);
    EXPECT_FALSE(IsPlaying());
}

// The end animation takes the controls over and holds the brakes. A restart in the middle of it
// must give them back and must not let the earlier entry end the new attempt.
TEST_F(GoalsTest, ARestartDuringTheEndAnimationForgetsThatTheZoneWasEntered) {
    Place("Finish/Zone", {0, 0, 40});
    Play();
    MoveTo({0, 0, 40});
    EXPECT_EQ(Session().GetGameState(), GameState::EndGameAnimation);
    EXPECT_EQ(PlayerInput::Instance().Brakes(), 1);

    Restart();
    // A full second of play gives a remembered entry the time to show itself.
    RunSeconds(1);
    EXPECT_TRUE(IsPlaying());
    EXPECT_FALSE(PlayerInput::Instance().UseRemote());
}

/// Whether the finish zone's look is up once the first of three waypoints is passed.
bool ZoneShownAfterTheFirstOfThree(GoalsTest& test, bool circuit) {
    if (circuit) test.Place("Races/Circuit", {}).Set("circuitLap", 2);
    // The waypoints stand at 10, 20 and 30, well before the zone at 60. Passing the first leaves
    // the two with index 1 and 2.
    for (int i = 0; i < 3; ++i) test.PlaceWaypoint({0, 0, 10.0f + 10 * i});
    test.Place("Finish/Zone", {0, 0, 60});
    test.Play();
    const Ref<EnterZoneFinish> finish = Find::First<EnterZoneFinish>();
    EXPECT_FALSE(finish->ZoneVisualsInstance()->IsActiveSelf());
    test.MoveTo({0, 0, 10});
    EXPECT_EQ(GoalsTest::Route().ActiveWaypointIndex(), 1);
    return finish->ZoneVisualsInstance()->IsActiveSelf();
}

TEST_F(GoalsTest, TheZoneComesUpWithTheLastTwoWaypoints) { EXPECT_TRUE(ZoneShownAfterTheFirstOfThree(*this, false)); }
TEST_F(GoalsTest, TheZoneOfACircuitDoesNotComeUpOnTheWay) { EXPECT_FALSE(ZoneShownAfterTheFirstOfThree(*this, true)); }

TEST_F(GoalsTest, TheCityBoundaryWarnsAndThenEndsThePlayInEveryAttempt) {
    Play();
    Spawn(
        R"({"position": [0, 0, 20], "components": {"EndGameWarningTrigger": {}, "BoxCollider": {"isTrigger": true}}})");
    Spawn(R"({"position": [0, 0, 40], "components": {"EndGameTrigger": {}, "BoxCollider": {"isTrigger": true}}})");
    RunSeconds(2);
    MoveTo({0, 0, 20});
    EXPECT_THAT(MessageDisplayManager::Instance()->ShownText(), testing::HasSubstr("LEAVING THE CITY"));
    // The triggers are spawned once, outside the loop, so the second round shows that the same
    // trigger fires again after a restart.
    for (int attempt = 0; attempt < 2; ++attempt) {
        MoveTo({0, 0, 40});
        EXPECT_FALSE(IsPlaying());
        Restart();
    }
}

// The entered state is shared between the boundaries: once one has fired, another stays quiet
// until a rewind clears it.
TEST_F(GoalsTest, OnlyOneBoundaryFiresUntilARewindTakesTheCarBack) {
    Play();
    if (!GameStateRecorder::Instance()) Spawn(R"({"components": {"GameStateRecorder": {}}})");
    const auto boundaryAt = [this](int z) {
        return Spawn(
                   fmt::format(
                       R"({{"position": [0, 0, {}], "components": {{"EndGameTrigger": {{}}, "BoxCollider": {{"isTrigger": true}}}}}})",
                       z))
            .Get<EndGameTrigger>();
    };
    const Ref<EndGameTrigger> first = boundaryAt(40), second = boundaryAt(60);
    RunFrames(2);
    MoveTo({0, 0, 40});
    EXPECT_TRUE(first->wasAreaEntered);
    // The car carries two box colliders, so the count is not compared with one exact number.
    EXPECT_GT(first->collidersInArea, 0);
    MoveTo({0, 0, 60});
    EXPECT_FALSE(second->wasAreaEntered);
    // Leaving empties the count, but the entry itself is remembered, which is what keeps the
    // second boundary from firing.
    EXPECT_EQ(first->collidersInArea, 0);

    // Raising the event stands for a rewind; no recorded state is played back, so the car has to
    // be moved by hand afterwards.
    GameStateRecorder::Instance()->StateChanged.Raise(RecorderState::Rewinding);
    EXPECT_FALSE(EndGameTrigger::AnyZoneEntered());
    EXPECT_FALSE(first->wasAreaEntered);
    // The car is still inside the second area. It must leave first, because only a new entry can
    // fire the trigger.
    MoveTo({0, 0, 0});
    MoveTo({0, 0, 60});
    EXPECT_TRUE(second->wasAreaEntered);
}

TEST_F(GoalsTest, TheFollowFinishTakesTheLevelsGhostCarUnlessTheLevelRecordsOne) {
    for (const bool records : {false, true}) {
        SCOPED_TRACE(records ? "recording" : "playing");
        // The level description outlives a round, so the elements of the round before are taken
        // out and placed anew.
        level.elements.erase("Ghosts/Ghost");
        level.elements.erase("Finish/Follow");
        Place("Ghosts/Ghost", {}).Set("recordGhostData", records);
        ParameterMap& follow = Place("Finish/Follow", {});
        // The first pair fixes the element type as a name and a float; the plain braces after it
        // are converted to that type.
        for (const auto& [key, value] : {std::pair{"minDistance", 5.0f},
                                         {"minDistanceWarning", 10},
                                         {"maxDistanceWarning", 20},
                                         {"maxDistance", 30}}) {
            follow.Set(key, value);
        }
        follow.Set("trafficGroupID", 0);
        follow.Set("lostVisibilityTimer", 10.0f);
        Play();
        const Ref<GhostPlayer> ghost = GhostManager::Instance()->ghostCar();
        ASSERT_TRUE(ghost);
        const Ref<MRObjectDetectedOnRadar> marker = ghost->Owner().Get<MRObjectDetectedOnRadar>();
        EXPECT_EQ(static_cast<bool>(marker), !records);
        if (marker) {
            EXPECT_EQ(marker->objectType, Radar3DObjectType::TARGET);
            EXPECT_TRUE(marker->alwaysShowOnRadar && marker->updateRadarPosition);
        }
        ghost->PlaybackEnded.Raise();
        RunFrames(2);
        // The end of a followed drive ends the play; one that is not followed is no concern of the finish.
        EXPECT_EQ(IsPlaying(), records);
    }
}

TEST_F(GoalsTest, TheFollowFinishLaysTheBarOutAlsoWhenTheGhostCarIsMissing) {
    Place("Ghosts/Ghost", {}).Set("recordGhostData", false);
    ParameterMap& follow = Place("Finish/Follow", {});
    for (const auto& [key, value] : {std::pair{"minDistance", 5.0f},
                                     {"minDistanceWarning", 10},
                                     {"maxDistanceWarning", 20},
                                     {"maxDistance", 30}}) {
        follow.Set(key, value);
    }
    follow.Set("trafficGroupID", 0);
    follow.Set("lostVisibilityTimer", 10.0f);
    Play();
    GhostManager& ghosts = *GhostManager::Instance();
    ASSERT_TRUE(ghosts.ghostCar());
    ghosts.ghostCar()->Owner().DestroyNow();
    BarProgress& bar = *FollowIndicator::Instance()->barProgress;
    // Both zones get a value that is neither of the expected ones, so the layout can only come
    // from the event raised next.
    for (BarProgress::ColorZone& zone : bar.colorZones) zone.changeValue = 0.5f;
    ghosts.GhostLoaded.Raise();
    // The warning distances are placed within the span from 5 to 30: (10 - 5) / 25 = 0.2 and (20 -
    // 5) / 25 = 0.6.
    EXPECT_FLOAT_EQ(At(bar.colorZones, 0).changeValue, 0.2f);
    EXPECT_FLOAT_EQ(At(bar.colorZones, 1).changeValue, 0.6f);
}

TEST_F(GoalsTest, TheFollowIndicatorOfAnotherLevelKeepsQuietWhenItsBarChanges) {
    Play();
    FollowIndicator& indicator = *FollowIndicator::Instance();
    int heard = 0;
    indicator.WarningDistanceChanged.Subscribe(this, [&heard](DistanceBracket) { ++heard; });
    indicator.SetProgress(0.9f);
    RunFrames(2);
    // The bar itself did change its zone; only the announcement must be missing in a level without
    // a follow finish.
    EXPECT_EQ(indicator.barProgress->zone, 2);
    EXPECT_EQ(heard, 0);
}

TEST_F(GoalsTest, AFollowLevelBuiltInPlaceAfterAnotherKindListensToTheBar) {
    Play();
    Place("Finish/Follow", {}).Set("trafficGroupID", 0);
    // The level is loaded into the running session instead of calling Play again, which would
    // clone a second HUD. The indicator therefore has to take up listening after it was already
    // there.
    WriteResource("Levels/Template/test.bytes", AsText(*Serializer::Serialize(level)));
    Session().LoadLevel("test", "", GameMode::Template, GameDifficulty::Normal, VehicleType::Car0);
    ASSERT_TRUE(Reaches(GameState::Playing));
    ASSERT_TRUE(Find::First<FollowVehicleFinish>());
    FollowIndicator& indicator = *FollowIndicator::Instance();
    std::vector<DistanceBracket> heard;
    indicator.WarningDistanceChanged.Subscribe(this, [&heard](DistanceBracket bracket) { heard.push_back(bracket); });
    indicator.SetProgress(0.9f);
    EXPECT_THAT(heard, testing::Contains(DistanceBracket::TooClose));
}

TEST_F(GoalsTest, TheFollowIndicatorOfAnotherLevelPassesNoTimerOn) {
    Play();
    FollowIndicator& indicator = *FollowIndicator::Instance();
    int heard = 0;
    indicator.VisibilityTimePassed.Subscribe(this, [&heard] { ++heard; });
    indicator.DistanceTimePassed.Subscribe(this, [&heard] { ++heard; });
    EXPECT_FALSE(indicator.roundProgressVisibility->Owner().IsActive());
    EXPECT_FALSE(indicator.gameObjectAnimation->Owner().IsActive());
    // The timers are raised directly although their displays are off, to show that the indicator
    // does not pass them on here.
    indicator.roundProgressVisibility->TimePassed.Raise();
    indicator.roundProgressDistance->TimePassed.Raise();
    EXPECT_EQ(heard, 0);
}

TEST_F(GoalsTest, TheFollowIndicatorAnnouncesTheBarsZoneWhenTheGhostLoadsAndHidesAtTheEnd) {
    Place("Finish/Follow", {}).Set("trafficGroupID", 0);
    Play();
    FollowIndicator& indicator = *FollowIndicator::Instance();
    EXPECT_FLOAT_EQ(indicator.Progress(), 0.5f);
    EXPECT_FALSE(indicator.IsShown());
    std::vector<DistanceBracket> heard;
    indicator.WarningDistanceChanged.Subscribe(this, [&heard](DistanceBracket bracket) { heard.push_back(bracket); });
    indicator.SetProgress(0.1f);
    // The change to 0.1 may have been announced already. Clearing the list leaves only what the
    // loading of the ghost adds.
    heard.clear();
    // With no ghost element the finish follows nobody, but the indicator still says where the bar stands.
    GhostManager::Instance()->GhostLoaded.Raise();
    EXPECT_THAT(heard, testing::ElementsAre(DistanceBracket::TooFar));

    int reversed = 0;
    indicator.gameObjectAnimation->AnimationReverseStarted.Subscribe(this,
                                                                     [&reversed](ObjectAnimation&) { ++reversed; });
    Session().EndGameAnimationStarted.Raise();
    // The indicator was also hidden at the start, so the count of reversals is what shows that the
    // hiding was set off.
    EXPECT_EQ(reversed, 1);
    EXPECT_FALSE(indicator.IsShown());
}

TEST_F(GoalsTest, ACheckpointLevelBuiltInPlaceAfterAnotherShowsItsParkingBar) {
    Play();
    ParameterMap& parameters = PlaceWaypoint({0, 0, 20}, "Checkpoint");
    parameters.Set("checkpointTime", 3.0f);
    parameters.Set("requiredPrecision", 0.7f);
    WriteResource("Levels/Template/test.bytes", AsText(*Serializer::Serialize(level)));
    Session().LoadLevel("test", "", GameMode::Template, GameDifficulty::Normal, VehicleType::Car0);
    ASSERT_TRUE(Reaches(GameState::Playing));
    // The car is 4 m long, so at 18 it reaches from 16 to 20 and touches the checkpoint.
    MoveTo({0, 0, 18});
    RunSeconds(1);
    EXPECT_TRUE(Find::First<ParkingIndicator>()->IsShown());
}

/// The followed car stands at the origin.
class FollowTest : public GoalsTest {
public:
    FollowTest() {
        ParameterMap& parameters = Place("Finish/Follow", {});
        parameters.Set("trafficGroupID", 0);
        for (const auto& [key, value] : {std::pair{"minDistance", 5.0f},
                                         {"minDistanceWarning", 10},
                                         {"maxDistanceWarning", 20},
                                         {"maxDistance", 30},
                                         {"lostVisibilityTimer", 10},
                                         {"warningZoneTimer", 5}}) {
            parameters.Set(key, value);
        }
        Play();
        // The car is brought within range before anybody is followed, so that the distance does
        // not start outside the limits.
        MoveTo({0, 0, -15});
        Find::First<FollowVehicleFinish>()->Follow(Object::Create("Ghost").Add<LevelElement>(), playbackEnded);
    }

    // Stands the car the given distance behind the followed one. The 1.5 seconds are play time too
    // and count towards a running warning.
    DistanceBracket BracketAt(float distance) {
        MoveTo({0, 0, -distance});
        RunSeconds(1.5);
        return FollowIndicator::Instance()->GetDistance();
    }

    // Stands in for the ghost's own event. It is a member so that a test can raise it after the
    // constructor has handed it over.
    Event<> playbackEnded;
};

// The warning distances set the bar's zones from its near end while the bar fills from the far one: with 5, 10, 20
// and 30 m the right distance is 15 to 25 m.
TEST_F(FollowTest, WarnsAtTheWarningDistancesAndIsWonBetweenThem) {
    // At distance d the bar is filled to (30 - d) / 25, with zones changing at 0.2 and 0.6: 16 m
    // gives 0.56 and is right, 11 m gives 0.76 and is too close, 26 m gives 0.16 and is too far.
    EXPECT_EQ(BracketAt(16), DistanceBracket::JustRight);
    EXPECT_EQ(BracketAt(11), DistanceBracket::TooClose);
    EXPECT_EQ(BracketAt(24), DistanceBracket::JustRight);
    EXPECT_EQ(BracketAt(21), DistanceBracket::JustRight);
    EXPECT_EQ(BracketAt(26), DistanceBracket::TooFar);
    BracketAt(20);
    // Longer than the warning time of 5, so a warning left running from the 26 m before would have
    // ended the play.
    RunSeconds(6);
    ASSERT_TRUE(IsPlaying());
    playbackEnded.Raise();
    RunFrames(2);
    EXPECT_FALSE(IsPlaying());
    EXPECT_EQ(Session().GetGameResult(), GameResult::Finished);
}

TEST_F(FollowTest, IsLostWhenTheWarningRunsOut) {
    // 28 m fills the bar to 0.08, which is too far, and uses up 1.5 of the 5 seconds of warning.
    BracketAt(28);
    EXPECT_TRUE(IsPlaying());
    ASSERT_TRUE(Reaches(GameState::EndGameAnimation, 5));
    EXPECT_EQ(Session().GetGameResult(), GameResult::Failed);
}

}  // namespace
}  // namespace game
