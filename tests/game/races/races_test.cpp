/*
 * Runs whole races on a small test level and checks how each kind sets the rules, scores the
 * player and resets. A test first places its define in the level data, then calls Play, and only
 * then reaches for the define, score or car that loading has created. Later changes to the level
 * data need LoadAgain to take effect. The remaining tests drive parts that races share: the start
 * countdown, gear buttons, opponent names and free roaming.
 */
#include "game/goals/route/waypoint_manager.h"
#include "game/menus/map/free_roam_button.h"
#include "game/races/levels/level_utils.h"
#include "game/races/missions/checkpoint_races.h"
#include "game/races/missions/drag_racing_define.h"
#include "game/races/missions/drift_define.h"
#include "game/races/scores/race_scores.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/messages/message_manager.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/text_utils.h"
#include "game/vehicles/carkit/drivetrain.h"
#include "game/vehicles/catalogue/vehicle_utils.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

/// A level with one race define; every tier finds its target under its own name.
class RacesTest : public GoalsTest {
public:
    // Writes the same target for every tier, so the result does not depend on the tier of the test
    // car. With the suffix "Time", tier T1 gets the key T1Time. Without a suffix no target is
    // written. The parameters are returned so that a test can add its own, as the circuit does
    // with its laps.
    ParameterMap& PlaceDefine(const std::string& kind, std::string_view suffix = {}, float target = 0) {
        ParameterMap& parameters = Place("Races/" + kind, {});
        for (const CarTier tier : EnumValues<CarTier>()) {
            if (!suffix.empty()) parameters.Set(std::string(EnumName(tier)) + std::string(suffix), target);
        }
        return parameters;
    }

    /// Loads another level of the same file, as the map does after a race.
    void LoadAgain() {
        // The level is written out first because LoadLevel reads the resource; edits to the level
        // made in memory would otherwise go unseen.
        WriteResource("Levels/Template/test.bytes", AsText(*Serializer::Serialize(level)));
        Session().LoadLevel("test", "", GameMode::Template, GameDifficulty::Normal, VehicleType::Car0);
        ASSERT_TRUE(Reaches(GameState::Playing));
    }
};

TEST_F(RacesTest, EachKindSetsTheClockAndALevelWithoutADefineGetsTheRulesBack) {
    PlaceDefine("SpeedTrap", "Speed", 72);
    Play();
    EXPECT_EQ(MissionManager::CurrentRaceTypeOrNone(), RaceType::SpeedTrap);
    EXPECT_EQ(Config().scoringMode, ScoringMode::SpedTrap);
    EXPECT_EQ(Config().timeSettings->timeFlow, TimeFlow::Decrease);
    EXPECT_EQ(Config().timeSettings->timeoutBehaviour, TimeoutBehaviour::EndGame);
    EXPECT_NE(dynamic_cast<SpeedTrapScore*>(Session().Score().get()), nullptr);

    // Removing the define and loading again shows that the speed trap's clock and scoring do not
    // carry over into a level without one.
    level.elements.erase("Races/SpeedTrap");
    LoadAgain();
    EXPECT_EQ(MissionManager::CurrentRaceTypeOrNone(), RaceType::None);
    EXPECT_EQ(Config().scoringMode, ScoringMode::ReversedTime);
    EXPECT_EQ(Config().timeSettings->timeFlow, TimeFlow::Increase);
    EXPECT_EQ(Config().timeSettings->timeoutBehaviour, TimeoutBehaviour::DoNothing);

    // A drag race runs on the same row as no race.
    PlaceDefine("Drag");
    LoadAgain();
    EXPECT_EQ(MissionManager::CurrentRaceTypeOrNone(), RaceType::Drag);
    EXPECT_EQ(Config().scoringMode, ScoringMode::DefaultTime);
    EXPECT_EQ(Config().timeSettings->timeFlow, TimeFlow::Increase);
}

TEST_F(RacesTest, AStartedRaceGoesToTheAnalyticsBeforeItsListenersHearOfIt) {
    Play();
    MissionManager& manager = *MissionManager::Instance();
    std::vector<int> loggedWhenHeard;
    // The listener notes how often the event had been logged at the moment it was called. A single
    // 1 therefore proves two things: it was called once, and the event was already logged.
    manager.RaceTypeChanged.Subscribe(
        this, [&](RaceType) { loggedWhenHeard.push_back(CountLogged("Activity event STARTED_SpeedTrap")); });
    manager.ChangeActiveMissionType(RaceType::SpeedTrap);
    EXPECT_EQ(loggedWhenHeard, std::vector{1});
    // The listener writes to a local vector, so it must be gone before the test returns.
    manager.RaceTypeChanged.UnsubscribeAll(this);
}

TEST_F(RacesTest, ATimeTrialTakesItsTiersTargetAndEarnsStarsWithinSharesOfTheLimit) {
    PlaceDefine("TimeTrial", "Time", 45);
    Play();
    EXPECT_FLOAT_EQ(TimeTrialDefine::Instance()->TargetTime, 45);
    // Stars are measured against this limit, the target of 45 times the configured multiplier, and
    // not against the bare target.
    const float limit = Session().TimeLimit();
    EXPECT_FLOAT_EQ(limit, 45 * Config().timeSettings->timeLimitMultiplier);

    IScore& score = *Session().Score();
    // Both ends are inclusive: 0.66 of the limit still earns three stars and exactly 1.0 still
    // earns one. At 1.01 the time is over and nothing is left.
    for (const auto& [share, stars] : {std::pair(0.5f, 3), {0.66f, 3}, {0.8f, 2}, {1.0f, 1}, {1.01f, 0}}) {
        Session().SetElapsedTime(share * limit);
        EXPECT_EQ(score.CalculateStarsCount(), stars) << share;
    }
    // The time displayed for three stars is the same 0.66 share that the count above uses.
    EXPECT_EQ(score.GetStartScore(3), TextUtils::TimeFormater(0.66f * limit));
}

TEST_F(RacesTest, ATrapPassedAgainCountsOnceAndNoTrapGivesNoSpeed) {
    PlaceWaypoint({0, 0, 20});
    PlaceWaypoint({0, 0, 40}, "SpeedTrap");
    PlaceWaypoint({0, 0, 60}, "SpeedTrap");
    PlaceDefine("SpeedTrap", "Speed", 36);
    Play();
    SpeedTrapDefine& trap = *SpeedTrapDefine::Instance();
    // The target is given in kilometres an hour and kept in metres a second: 36 / 3.6 = 10.
    EXPECT_FLOAT_EQ(trap.TargetSpeed, 10);
    // With no trap passed there is nothing to divide by, and the average has to come out as 0.
    EXPECT_EQ(trap.VehicleAverageSpeed(), 0);
    EXPECT_EQ(Session().Score()->CalculateStarsCount(), 0);

    Vehicle& car = *Session().GetVehicle();
    MoveTo({0, 0, 20});
    trap.RegisterVehicleSpeed(car, 1);
    ASSERT_EQ(Route().ActiveWaypointIndex(), 1);
    // Before the first trap is reached the route's index is 1, and the sum is what the traps measured.
    trap.vehicleSpeed = 0;
    EXPECT_EQ(trap.VehicleAverageSpeed(), 0);

    // The same trap measured again, as after a rewind, replaces its speed.
    trap.RegisterVehicleSpeed(car, 1);
    trap.RegisterVehicleSpeed(car, 1);
    // If the second call added to the first, the sum would be twice the car's velocity.
    EXPECT_FLOAT_EQ(trap.vehicleSpeed, car.Velocity());
}

TEST_F(RacesTest, ACircuitOpponentThatIsNotThereShowsNothing) {
    PlaceDefine("Circuit").Set("circuitLap", 3);
    Play();
    CircuitScore score;
    // Runs from below the lowest star to the highest, since an opponent missing for any of them
    // has to give empty text and not fail.
    for (const int star : {-1, 0, 1, 2, 3}) EXPECT_EQ(score.GetStartScore(star), "") << star;
    EXPECT_EQ(score.CalculateStarsCount(), 0);  // Nothing moves the player from fourth.
}

TEST_F(RacesTest, ADragLaunchedAgainLetsTheCarGoOnlyAtItsOwnGo) {
    PlaceDefine("Drag");
    Play();
    DragRacingDefine& drag = *Find::First<DragRacingDefine>();
    Vehicle& car = *Session().GetVehicle();
    // The first count starts at 0 seconds and the second at 2. At 4.5 the first would have
    // finished, but the car must still be held; by 6.5 the second has finished and lets it go.
    drag.LaunchSequence();
    RunSeconds(2);
    drag.LaunchSequence();  // As a restart does, halfway through the first count.
    RunSeconds(2.5);        // The first count's "GO!" would have come by now.
    EXPECT_FALSE(car.CanDrive());
    RunSeconds(2);
    EXPECT_TRUE(car.CanDrive());
}

TEST_F(RacesTest, TheDragGearButtonsShiftOneWayEachAndOneWithoutAGearNone) {
    PlaceDefine("Drag");
    Play();
    // The test car has no gearbox; a bare one stands in for it.
    Drivetrain& drivetrain = *Spawn(R"({"components": {"Drivetrain": {}}})").Get<Drivetrain>();
    // The gear buttons shift the drivetrain that the define holds, so the spare one is put there
    // before any button is pressed.
    Find::First<DragRacingDefine>()->vehicleDrivetrain = drivetrain;
    for (const auto& [gearType, step] : {std::pair{"none", 0}, {"gearUp", 1}, {"gearDown", -1}}) {
        SCOPED_TRACE(gearType);
        Object& object =
            Spawn(std::string(R"({"components": {"Button": {}, "GearChanger": {"gearType": ")") + gearType + R"("}}})");
        // Each pass starts with no shift under way and none pending, so a step left by the button
        // before cannot be mistaken for this one's.
        drivetrain.changingGear = false;
        drivetrain.nextGear = drivetrain.gear;
        Button& button = *object.Get<Button>();
        button.ButtonUp.Raise(button);
        // No frames run after the press, so the gear itself has not moved yet and the pending gear
        // can be compared with it directly.
        EXPECT_EQ(drivetrain.nextGear, drivetrain.gear + step);
    }
}

TEST_F(RacesTest, AStoppedCountLeavesTheMessagesShownSinceInItsSlotsAlone) {
    Play();
    // The level may have brought a message manager already; another is spawned only when there is
    // none.
    if (!MessageManager::Instance()) Spawn(R"({"components": {"MessageManager": {}}})");
    MessageManager& messages = *MessageManager::Instance();
    MessageDisplayManager& display = *MessageDisplayManager::Instance();
    RunSeconds(5);  // Whatever the start showed is gone.
    messages.PlayCountDown();
    RunFrames(2);
    ASSERT_EQ(display.ShownText(), "3");
    // Lets the count end by itself, so the later stop meets a count that is already over.
    RunSeconds(3);
    ASSERT_FALSE(messages.CountDownRunning());
    // Filling the entire pool makes sure that the slots the count used now belong to other
    // messages. Each note gets its own place, and none may be refused.
    for (int i = 0; i < display.messageElementPool; ++i) {
        const Vector3 place(static_cast<float>(i), 0, 0);
        ASSERT_NE(display.DisplayMessage(fmt::format("Note {}", i), MessageStyle::Default(), place, 0.1f, 30),
                  MessageDisplayManager::kRefused);
    }
    const std::string shown = display.ShownText();
    // Finding the tenth note confirms that the pool holds at least ten and that they are still on
    // screen before the stop.
    ASSERT_NE(shown.find("Note 9"), std::string::npos);
    messages.StopCountDown();  // As at every restart and finish.
    RunFrames(2);
    EXPECT_EQ(display.ShownText(), shown);
}

TEST_F(RacesTest, ARestartForgetsTheCombo) {
    PlaceDefine("Drift", "Points", 1000);
    Play();
    DriftDefine& drift = *DriftDefine::Instance();
    EXPECT_FLOAT_EQ(drift.TargetScore, 1000);
    // The state is written directly, as if in the middle of a chain of drifts. 750 of the 1000
    // points wanted is worth two stars.
    drift.Score = 750;
    drift.ComboMultiplier = 2;
    drift.NextDriftTimer = 1;
    EXPECT_EQ(Session().Score()->CalculateStarsCount(), 2);

    Restart();
    EXPECT_EQ(drift.Score, 0);
    EXPECT_EQ(drift.ComboMultiplier, 0);
    EXPECT_EQ(drift.NextDriftTimer, 0);
    EXPECT_FALSE(drift.IsChaining());
}

TEST_F(RacesTest, OpponentNamesRunOutWithoutEndlessDrawing) {
    // The settings are written before the relaunch so that the new run reads them. "Ada" stands
    // twice, so three entries hold only two different names.
    WriteResource("Configuration/Races/LevelUtilsSettings.json",
                  R"({"aiNames": ["Ada", "Ada", "Ben"], "racesSettings": []})");
    Relaunch();
    std::set<std::string> drawn;
    // Two draws have to give two different names. Passing over used names must also pass over the
    // second "Ada", or the set would hold one name only.
    for (int i = 0; i < 2; ++i) drawn.insert(LevelUtils::GetRandomAIName(true));
    EXPECT_EQ(drawn, (std::set<std::string>{"Ada", "Ben"}));
    // Both names are in use, yet fewer than the list holds: the next draw takes any.
    EXPECT_FALSE(LevelUtils::GetRandomAIName(true).empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(RacesTest, FreeRoamingTurnsCrashEndingsOffForItsOwnDriveOnly) {
    Play();
    // Switched on by hand so that both the switching off and the return can be seen.
    Config().endGameAtCrash = true;
    Button& button =
        *Spawn(R"({"components": {"BoxCollider": {}, "ObserverCollider": {}, "Button": {}, "FreeRoamButton": {}}})")
             .Get<Button>();
    RunFrames(2);
    button.Release();
    EXPECT_FALSE(Config().endGameAtCrash);

    // The next level of another kind has the rule back.
    Session().LoadLevel("test", "", GameMode::Template, GameDifficulty::Normal, VehicleType::Car0);
    EXPECT_TRUE(Config().endGameAtCrash);
}

}  // namespace
}  // namespace game
