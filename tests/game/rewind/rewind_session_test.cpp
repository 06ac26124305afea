/*
 * Drives rewinds in a running game and checks what the recorders, the session clock and the button
 * commands hold afterwards. The session tests wait for the Playing state and then let time run, so
 * that there are recorded seconds to go back over; the car test needs no session and feeds its
 * recorder by hand. ForcedRewindFrames runs a whole forced rewind and stops it again, so its
 * callers get both a length in frames and a session clock that has been wound back.
 */
#include "game/rewind/controls/rewind_controls.h"
#include "game/rewind/game_state_recorder.h"
#include "game/rewind/ghosts/ghost_recorder.h"
#include "game/rewind/recorders/kalder_car_state_recorder.h"
#include "game/ui/controls/button.h"
#include "game/vehicles/car.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

class RewindSessionTest : public SessionTest {
public:
    GameStateRecorder& Recorder() {
        // Spawned only when no instance exists yet, so a recorder that the session already has is
        // used as it is.
        if (!GameStateRecorder::Instance()) Spawn(R"({"components": {"GameStateRecorder": {}}})");
        return *GameStateRecorder::Instance();
    }

    /// Frames from a forced rewind's start until the scrub may begin.
    int ForcedRewindFrames() {
        GameStateRecorder& recorder = Recorder();
        // The limit lies forcedTimeRewind before the present: with 2 s played and a length of 0.5
        // s it would be 1.5. It is set before the start, while ElapsedTime still gives the moment
        // the rewind begins from.
        recorder.SetTimeEndLimit(Session().ElapsedTime() - recorder.forcedTimeRewind);
        recorder.StartRewind();
        EXPECT_EQ(recorder.State(), RecorderState::ForcingRewind);
        int frames = 0;
        // The cap of 120 frames ends the loop when the state never changes, so a stuck rewind
        // fails the callers' length checks instead of hanging the run.
        for (; recorder.State() == RecorderState::ForcingRewind && frames < 120; ++frames) RunFrames();
        recorder.StopRewind(StopRewindMethod::Regular);
        return frames;
    }
};

TEST_F(RewindSessionTest, AForcedRewindKeepsItsLengthLateInALongRun) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    RunSeconds(2);
    const int early = ForcedRewindFrames();
    EXPECT_NEAR(early, 30, 1);  // Half a second of real time.
    // Past a million seconds the nearest float to the real clock lies 0.03 s behind it.
    engine->RunFrame(1e6 + 0.03 - Time::RealNowExact());
    RunSeconds(1);
    // Measured against the early count, so what matters is that the length stays the same after
    // the clock has jumped.
    EXPECT_NEAR(ForcedRewindFrames(), early, 1);
}

TEST_F(RewindSessionTest, AGhostRecordedAcrossARewindKeepsItsTimesInOrder) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    GhostRecorder& ghost = *Spawn(R"({"components": {"GhostRecorder": {}}})").Get<GhostRecorder>();
    ghost.Record();
    RunSeconds(3);
    const float before = Session().ElapsedTime();
    ForcedRewindFrames();
    // Makes sure that the clock really went back by more than 0.1 s; otherwise the ordered times
    // below would prove nothing about rewinding.
    ASSERT_LT(Session().ElapsedTime(), before - 0.1f);
    RunSeconds(1);
    ASSERT_GT(ghost.ghostDataIndex, 10);
    // Starts at 1 because each entry is compared with the one before it. Equal times pass; a frame
    // kept from the stretch that was rewound would be followed by an earlier time and fail.
    for (int i = 1; i < ghost.ghostDataIndex; ++i) {
        EXPECT_LE(ghost.ghostData[i - 1].FrameTime, ghost.ghostData[i].FrameTime) << i;
    }
}

TEST_F(RewindSessionTest, TheUnstuckButtonLeavesItsLengthWithTheRecorder) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    GameStateRecorder& recorder = Recorder();
    // Three seconds more than the command goes back, so its whole length has been played before
    // the press.
    RunSeconds(ForceRewindCommand::RewindTime() + 3);
    Object& unstuck = Spawn(R"({"components": {"ObserverCollider": {}, "Button": {}, "ForceRewindCommand": {}}})");
    RunFrames();
    Button& button = *unstuck.Get<Button>();
    button.ButtonUp.Raise(button);
    ASSERT_TRUE(RunUntil([&] { return recorder.State() == RecorderState::Recording; }, 2));
    // The command's length is still in the recorder once recording has resumed, and a later forced
    // rewind that reads forcedTimeRewind gets it.
    EXPECT_EQ(recorder.forcedTimeRewind, ForceRewindCommand::RewindTime());
}

TEST_F(RewindSessionTest, TheRewindButtonWindsBackAndPauses) {
    Open();
    ASSERT_TRUE(Reaches(GameState::Playing));
    GameStateRecorder& recorder = Recorder();
    RunSeconds(2);
    Object& rewind = Spawn(R"({"components": {"ObserverCollider": {}, "Button": {}, "StartRewindCommand": {}}})");
    RunFrames();
    Button& button = *rewind.Get<Button>();
    button.ButtonUp.Raise(button);
    EXPECT_EQ(recorder.State(), RecorderState::Rewinding);
    EXPECT_TRUE(Session().IsPaused());
}

TEST_F(RewindSessionTest, ARestoredCarShowsTheSpeedOfItsRestoredBody) {
    Recorder();
    Object& car = Spawn(R"({"components": {"Car": {}, "Axles": {}, "RigidBody": {"useGravity": false},
        "KalderCarStateRecorder": {}}})");
    RunFrames();
    RigidBody& body = *car.Get<RigidBody>();
    KalderCarStateRecorder& recorder = *car.Get<KalderCarStateRecorder>();
    body.SetVelocity(Vector3(0, 0, 12));
    recorder.RecordFrame(1);
    // The body stands still when the first record is restored, so a speed of 12 can only come from
    // that record and not from what the body was doing last.
    body.SetVelocity(Vector3(0, 0, 0));
    recorder.RecordFrame(2);
    recorder.SetFrame(1);
    EXPECT_FLOAT_EQ(car.Get<Car>()->Velocity(), 12);
}

}  // namespace
}  // namespace game
