/*
 * Takes a session through its states: loading, the count-down, play, crash handling, the ending
 * and the end screen. Most tests open a level, wait until a state is reached, disturb the session
 * there, and then check its state, clock, vehicle or saved score. Much of this depends on timing,
 * such as loads that overlap, a pause during slow motion or an ending during the count-down, so
 * the number of frames or seconds between two steps is part of what is tested. Settings that the
 * session reads when play starts have to be changed before waiting for play.
 */
#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/input/player_input.h"
#include "game/rewind/crash_handling.h"
#include "game/rewind/game_state_recorder.h"
#include "game/session/levels/level_data_manager.h"
#include "game/session/levels/level_settings_modifier_manager.h"
#include "game/session/messages/message_display_manager.h"
#include "game/session/messages/message_manager.h"
#include "game/session/stars_bar.h"
#include "game/vehicles/vehicle.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

using enum GameState;

// The display is reached through its singleton, so a level must be open before this is called.
std::string ShownMessage() { return MessageDisplayManager::Instance()->ShownText(); }

TEST_F(SessionTest, CountsDownWithTheVehicleHeldAndThenSaysGo) {
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    for (const char* digit : {"3", "2", "1"}) {
        // Each digit stands for 0.6 s. Half of that before and half after the check puts every
        // look in the middle of a digit, away from the change.
        RunSeconds(0.3);
        EXPECT_EQ(ShownMessage(), digit);
        EXPECT_FALSE(Session().GetVehicle()->CanDrive());
        RunSeconds(0.3);
    }
    // Three digits have used up the whole count-down, so play has to begin within a tenth of a
    // second.
    ASSERT_TRUE(Reaches(Playing, 0.1));
    EXPECT_EQ(ShownMessage(), "GO!");
    EXPECT_TRUE(Session().GetVehicle()->CanDrive());
    // A message on display is not pushed aside: the second one is refused, and the caller learns
    // this from the return value.
    EXPECT_EQ(MessageDisplayManager::Instance()->DisplayMessage("In the way"), MessageDisplayManager::kRefused);
    RunSeconds(1.4);
    EXPECT_EQ(ShownMessage(), "");
}

TEST_F(SessionTest, TheWaitForTheVehicleEntersPlayOnceItMayDrive) {
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    // The vehicle is held back first, so that the routine has something to wait for.
    Session().GetVehicle()->SetCanDrive(false);
    Session().StartRoutine(Session().WaitForVehicleToDrive());
    // Three frames are far shorter than the count-down, so play cannot have begun by that way
    // either.
    RunFrames(3);
    EXPECT_FALSE(Session().IsGameStarted());
    Session().GetVehicle()->SetCanDrive(true);
    RunFrames(1);
    EXPECT_EQ(Session().GetGameState(), Playing);
    EXPECT_TRUE(Session().IsGameStarted());
}

TEST_F(SessionTest, EndingPlayDuringTheCountDownKeepsItEnded) {
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    Session().PlayEndGameAnimation(GameResult::Failed);
    // Five seconds are well beyond the count-down of about 1.8 s. If ending play left it running,
    // it would start play within this time.
    RunSeconds(5);
    EXPECT_FALSE(Session().IsGameStarted());
    EXPECT_NE(Session().GetGameState(), Playing);
}

TEST_F(SessionTest, OverlappingLoadsAndRestartsEndOnceWithOneVehicle) {
    Open();
    // Two frames bring the first load under way, so the next call meets it and is turned away with
    // a log line.
    RunFrames(2);
    Session().LoadLevel();
    EXPECT_EQ(CountLogged("already in progress"), 1);
    ASSERT_TRUE(Reaches(Playing));

    int loaded = 0;
    Session().LevelLoaded.Subscribe(this, [&] { ++loaded; });
    // The gaps let the second request arrive at different stages of the first, each time once as a
    // restart and once as a load.
    for (const int framesBetween : {1, 5, 30}) {
        for (const bool thenLoad : {false, true}) {
            loaded = 0;
            Session().RestartLevel();
            RunFrames(framesBetween);
            thenLoad ? Session().LoadLevel() : Session().RestartLevel();
            RunSeconds(5);
            // Two requests must end in one loaded signal. Two would mean that both ran to the end,
            // and the next check would find a second vehicle.
            EXPECT_EQ(loaded, 1) << framesBetween << thenLoad;
            EXPECT_EQ(Find::All<Vehicle>().size(), 1u);
            EXPECT_EQ(Session().GetGameState(), Playing);
        }
    }
}

TEST_F(SessionTest, RestartWithoutALevelChangesNothing) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    // Without the data of the last loaded level a restart has nothing to build from. It has to
    // notice this before it opens the loading window or leaves play.
    LevelDataManager::Instance().SetLastLoadedLevelData(nullptr);
    Session().RestartLevel();
    EXPECT_EQ(CountLogged("Cannot restart. Level was not loaded"), 1);
    EXPECT_EQ(Session().GetGameState(), Playing);
    EXPECT_FALSE(Menus().GetMenu("Loading")->IsOpenOrOpening());
}

TEST_F(SessionTest, TheVehicleIsMeasuredInTheFrameOfTheElementAboveIt) {
    // The vehicle's file is looked up by difficulty, so the same one is written for each of them
    // and the test does not depend on which is chosen.
    for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
        WriteResource("Prefabs/PerLevel/Vehicles/Car0/" + EnumName(difficulty) + "/Car.json", R"({
            "components": {"LevelElement": {}},
            "children": [{"name": "Body", "layer": "Vehicle", "position": [0, 0, 3], "components": {
                "LevelElement": {}, "Vehicle": {}, "BoxCollider": {}, "RigidBody": {"useGravity": false},
                "MeshRenderer": {"mesh": "Builtin/Cube"}}}]})");
    }
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    // The body sits 3 along z below its parent, and the parent stands at x = 5. Measured in the
    // parent's frame the centre is (0, 0, 3), while the world position is (5, 0, 3).
    EXPECT_EQ(Session().GetVehicleSize().cabBounds.center, Vector3(0, 0, 3));
    EXPECT_EQ(Session().GetVehicle()->Owner().Position(), Vector3(5, 0, 3));
}

TEST_F(SessionTest, DifficultyScalesTheTargetTime) {
    // Kids doubles the time and drops the fraction, 45.3 to 90.6 to 90, with a limit one above.
    // Fun adds a quarter, 56.625 to 56. Baby multiplies by four and makes the result negative,
    // which stands for a level without a limit; the limit field then holds the plain amount. A
    // time that is negative in the file stays so for Kids too, -10 to -20.
    const struct {
        float inFile;
        GameDifficulty difficulty;
        float target, defaultLimit;
    } cases[] = {{45.3f, GameDifficulty::Normal, 45, 46}, {45.3f, GameDifficulty::Kids, 90, 91},
                 {45.3f, GameDifficulty::Fun, 56, 57},    {45.3f, GameDifficulty::Baby, -181, 181},
                 {-10, GameDifficulty::Baby, -40, 40},    {-10, GameDifficulty::Kids, -20, 20}};
    for (const auto& each : cases) {
        level.settings->targetTime = each.inFile;
        const auto copy = LevelSettingsModifierManager::Instance().ModifySettings(*level.settings, each.difficulty);
        EXPECT_EQ(copy.targetTime, each.target);
        EXPECT_EQ(copy.levelParameters->At(LevelSettingsParameters::DefaultTimeLimit), Any(each.defaultLimit));
    }
    // The changes go into the copy. The loaded settings still have no parameters, so they can be
    // modified again for another difficulty without adding up.
    EXPECT_FALSE(level.settings->levelParameters);
}

TEST_F(SessionTest, RunningOutOfTimeFailsTheLevelUnlessItHasNoLimit) {
    for (const GameDifficulty difficulty : {GameDifficulty::Normal, GameDifficulty::Baby}) {
        level.settings->targetTime = 1;
        Open();
        Chosen().SetGameDifficulty(difficulty);
        *Config().timeSettings = {TimeoutBehaviour::EndGame, TimeFlow::Decrease, 2.5f};
        ASSERT_TRUE(Reaches(Playing));
        int timeUps = 0;
        Session().TimeUp.Subscribe(this, [&] { ++timeUps; });
        // The penalty is asked for at both difficulties, but without a limit it is not kept.
        Session().ApplyTimePenalty(1);

        if (difficulty == GameDifficulty::Baby) {
            // Twelve seconds are far more than the target of one, so a limit that was still in
            // force would have ended the level.
            RunSeconds(12);
            EXPECT_EQ(Session().TimeLeft(), 0);
            EXPECT_EQ(timeUps, 0);
            EXPECT_EQ(Session().PenaltyTime(), 0);
            EXPECT_EQ(Session().GetGameState(), Playing);
        } else {
            EXPECT_EQ(Session().TimeLimit(), 3);
            ASSERT_TRUE(Reaches(EndGameAnimation));
            // The penalty uses up part of the limit: 3 s less 1 s leaves 2 s on the clock when
            // time runs out.
            EXPECT_NEAR(Session().ElapsedTime(), 2, 0.05);
            EXPECT_GT(timeUps, 0);
            EXPECT_EQ(Session().GetGameResult(), GameResult::Failed);
        }
    }
}

TEST_F(SessionTest, SlowMotionEasesUpAndAPauseEndsEveryStartOfIt) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    Session().StartBulletTime(2);
    // The slow-down is immediate; only the way back to full speed is gradual.
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
    RunSeconds(1.2);
    EXPECT_NEAR(Time::Scale(), 0.3f, 0.02f);
    // 1.2 s and 0.9 s together pass the length of 2 s, so the scale is back at exactly 1.
    RunSeconds(0.9);
    EXPECT_EQ(Time::Scale(), 1);

    Session().StartBulletTime(-2);
    // The second start overlaps the first, so the pause has two of them to end.
    Session().StartBulletTime(3);
    RunSeconds(0.5);
    Session().PauseLevel(true);
    Session().PauseLevel(true);
    // The slow motion would have run out during this wait. If it were still alive, it would set
    // the time scale and so lift the pause.
    RunSeconds(3);
    EXPECT_TRUE(Session().IsPaused());
    // One call ends the pause although it was set twice, so pauses are not counted.
    Session().PauseLevel(false);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(SessionTest, SlowMotionKeepsItsLengthLateInALongRun) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    // Past a million seconds the nearest float to the real clock lies 0.03 s behind it.
    engine->RunFrame(1e6 + 0.03 - Time::RealNowExact());
    Session().StartBulletTime(0.5f);
    int frames = 0;
    // The bound of 60 frames makes a slow motion that does not end fail the test instead of
    // hanging it.
    for (; Time::Scale() != 1 && frames < 60; ++frames) RunFrames();
    // Half a second at 60 frames a second is 30 frames, and the late clock must not shift this by
    // even one.
    EXPECT_EQ(frames, 30);
}

TEST_F(SessionTest, TheMoreTimeItemLengthensTheLevelAndATimeOutContinue) {
    for (const bool owned : {false, true}) {
        Open();
        if (owned) StoreManager::Instance().ForceUnlockIAP("iap_more_time");
        *Config().timeSettings = {TimeoutBehaviour::EndGame, TimeFlow::Decrease, 1, 0.5f};
        ASSERT_TRUE(Reaches(Playing));
        // The item raises the best time from 10 to 15, while the default keeps the level's own
        // value.
        EXPECT_EQ(Session().BestTime(), owned ? 15 : 10) << owned;
        EXPECT_EQ(Session().BestTimeDefault(), 10);

        // The session keeps the time-out rules it started with; crash handling, told otherwise, goes on at once.
        Config().timeSettings->timeFlow = TimeFlow::Increase;
        // The limit is noted before the time-out, because the session is back in play afterwards
        // and its state alone would not show that a continue had taken place.
        const float limit = Session().TimeLimit();
        ASSERT_TRUE(RunUntil([&] { return Session().TimeLimit() > limit; }, 20));
        EXPECT_EQ(Session().GetGameState(), Playing);
        // Owned: at least 15 s more. Else half the default limit.
        EXPECT_EQ(Session().TimeLimit(), owned ? 30 : 15) << owned;
    }
}

TEST_F(SessionTest, TheBareClockStepOnlyAddsTheFrame) {
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    const float before = Session().ElapsedTime();
    RunFrames(1);
    // The step is called by hand before play. The frame just run has added nothing to the clock in
    // this state, so the difference is exactly one frame, and no state change follows from it.
    Session().UpdateElapsedTime();
    EXPECT_FLOAT_EQ(Session().ElapsedTime(), before + Time::Delta());
    EXPECT_EQ(Session().GetGameState(), WaitingForPlayer);
}

TEST_F(SessionTest, ThePauseMenuLeavesSomebodyElsesPauseAlone) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    // The pause is set before the menu opens, so the menu finds the session already paused and
    // must not end on closing what it did not begin.
    Session().PauseLevel(true);
    Menus().OpenMenu("PauseMenu", false);
    Menus().CloseMenu("PauseMenu", false);
    // The wait leaves room for a delayed resume to show itself.
    RunSeconds(3);
    EXPECT_TRUE(Session().IsPaused());
}

TEST_F(SessionTest, ACollisionCountsOnlyDuringPlay) {
    Open();
    ASSERT_TRUE(Reaches(WaitingForPlayer));
    // A collision during the count-down is ignored; the same event raised in play below does end
    // play.
    Session().GetVehicle()->VehicleCollision.Raise({});
    EXPECT_EQ(Session().GetGameState(), WaitingForPlayer);

    ASSERT_TRUE(Reaches(Playing));
    // Starting the process for a stuck vehicle leaves the session in play, unlike the collision
    // that follows.
    Session().StartCrashHandlingProcess(CrashContext::StuckCrash);
    EXPECT_EQ(Session().GetGameState(), Playing);

    Session().GetVehicle()->VehicleCollision.Raise({});
    EXPECT_NE(Session().GetGameState(), Playing);
}

TEST_F(SessionTest, AVehicleHeldStillWithThrottleIsStuckUnlessTheRewindMovesIt) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    // The level may come without a recorder, and the test needs one whose state it can set.
    if (!GameStateRecorder::Instance()) Spawn(R"({"components": {"GameStateRecorder": {}}})");
    GameStateRecorder& recorder = *GameStateRecorder::Instance();
    recorder.SetState(RecorderState::Rewinding);
    // Throttle comes from the test instead of a player's touch. It is needed because a vehicle
    // that stands still without it is not stuck.
    PlayerInput::Instance().SetUseRemote(true);
    PlayerInput::Instance().SetThrottle(1);
    // Six seconds is twice the time that brings a report below, so the silence here is due to the
    // rewind and not to a short wait.
    RunSeconds(6);
    EXPECT_EQ(CountLogged("[VEHICLE STUCK]"), 0);

    recorder.SetState(RecorderState::Recording);
    RunSeconds(3);
    EXPECT_EQ(CountLogged("[VEHICLE STUCK]"), 1);
}

TEST_F(SessionTest, ACancelledCrashReturnsToPlay) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    Session().StartCrashHandlingProcess(CrashContext::RegularCrash, 60);
    EXPECT_EQ(Session().GetGameState(), CheckingContinue);
    // The session follows the result that crash handling raises, so a cancelled crash leads back
    // to play without an ending.
    CrashHandling::Instance()->ShouldGameEnd.Raise(CrashHandlingResult::CrashHandlingCanceled);
    EXPECT_EQ(Session().GetGameState(), Playing);
}

TEST_F(SessionTest, AFinishIsSavedAndAWorseRunLeavesTheRecord) {
    Open();
    // The better run comes first, so the second can show that a slower time does not overwrite the
    // record.
    for (const float seconds : {8.0f, 25.0f}) {
        ASSERT_TRUE(Reaches(Playing));
        // The clock is set directly, which spares the test from playing for 8 and 25 seconds.
        Session().SetElapsedTime(seconds);
        Session().PlayEndGameAnimation();
        ASSERT_TRUE(Reaches(EndGameScreen));
        EXPECT_EQ(Session().Score()->isHighscore, seconds == 8);
        RunFrames();
        // The vehicle is gone one frame after the end screen is reached, so code that runs there
        // must expect none; the restart makes a new one.
        EXPECT_FALSE(Session().GetVehicle());
        Session().RestartLevel();
    }

    // The level is opened anew, so the values are those that outlived the session: the 8 s run,
    // not the 25 s one played last.
    Open();
    RunFrames(2);
    const LevelScoreData& saved = *Session().CurrentScoreData();
    EXPECT_EQ(saved.levelState, LevelState::Gold);
    EXPECT_EQ(saved.scoreBest, 6250);
    EXPECT_EQ(saved.timeBest, 8);
}

TEST_F(SessionTest, ATimedFinishTakesItsStarsFromTheRecordAloneEvenBesideAStarBar) {
    Open();
    // The scoring mode is changed before play begins, so that the ending judges the run by time.
    Config().scoringMode = ScoringMode::DefaultTime;
    // Disabled, so that it needs no labels; the end of play still finds it.
    Object::Create("Stars").Add<StarsBar>().SetEnabled(false);
    ASSERT_TRUE(StarsBar::Instance());
    ASSERT_TRUE(Reaches(Playing));
    Session().PlayEndGameAnimation();
    // The run ends without a given result, and zero stars turn it into a failure. The bar's
    // presence must not add any.
    EXPECT_EQ(Session().Score()->StarCount(), 0);
    EXPECT_EQ(Session().GetGameResult(), GameResult::Failed);
    EXPECT_EQ(Session().CurrentScoreData()->starCount, 0);
}

TEST_F(SessionTest, TheLookAtACrashEndingTurnsTheCarCameraBack) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    // The level may have no car camera, so one is made with a lens below it.
    if (!CameraSettingsManager::Instance().CarCamera())
        Spawn(R"({"components": {"CarCameras": {}}, "children": [{"name": "Lens", "components": {"Camera": {}}}]})");
    const Ref<CarCameras> camera = CameraSettingsManager::Instance().CarCamera();
    ASSERT_TRUE(camera);
    camera->StartLookAtAnimation(camera->Owner().Position() + Vector3(10, 0, 0), 5);
    RunSeconds(0.2);
    // The look was to last 5 s and is ended after about 0.2 s. The camera is still animating right
    // after the call because it is turning back, and it is done 0.7 s later, long before the
    // original length is over.
    Session().HandleCameraLookAtFinished();
    EXPECT_TRUE(camera->IsAnimatingLook());
    RunSeconds(0.7);
    EXPECT_FALSE(camera->IsAnimatingLook());
}

TEST_F(SessionTest, TheStarBarRegistersItselfWhenMade) {
    Open();
    StarsBar& bar = Object::Create("Stars").Add<StarsBar>();
    bar.SetEnabled(false);
    // No frame has run since the bar was added, and it is disabled, so the registration must
    // happen while it is being made and not at its start.
    EXPECT_EQ(*StarsBar::ins, Ref<StarsBar>(&bar));
    EXPECT_EQ(bar.playerPlace, 0);
    EXPECT_EQ(bar.timeFlow, TimeFlow::Increase);
}

TEST_F(SessionTest, ALevelThatIsNotInTheListSavesNothing) {
    Open();
    ASSERT_TRUE(Reaches(Playing));
    Chosen().SetLevelName("unlisted");
    Session().LoadLevel("test", "", GameMode::Template, GameDifficulty::Normal, VehicleType::Car0);
    ASSERT_TRUE(Reaches(Playing));
    // Stars are set by hand, so that a save which slipped through would leave a visible trace in
    // some record.
    Session().CurrentScoreData()->starCount = 3;
    Session().PlayEndGameAnimation();
    ASSERT_TRUE(Reaches(EndGameScreen));

    EXPECT_EQ(CountLogged("its score is not saved"), 1);
    // Every listed record has to stay at zero, not just the one of the level played, as a score
    // could also end up under a wrong entry.
    for (const auto& record : Session().CurrentModeScoreData()) EXPECT_EQ(record->starCount + record->scoreBest, 0);
}

}  // namespace
}  // namespace game
