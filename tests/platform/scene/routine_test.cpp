/*
 * Checks when coroutines started on a component resume, how they end and what ends them.
 * StartRoutine runs a routine up to its first wait at once, and later frames carry it on from
 * there. Worker supplies an endless routine and one that awaits it, with a counter and a callback
 * for the tests to hook into, while NoteFrameAfter turns the end of a wait into a frame number.
 */
#include "tests/support/engine_test.h"

namespace platform {
namespace {

class Worker : public Component {
public:
    int steps = 0;
    std::function<void()> eachStep = [] {};

    Routine Tick() {
        for (;;) {
            ++steps;
            // Runs before the wait, so a test can stop or destroy the worker while its routine is
            // the one running.
            eachStep();
            co_await NextFrame();
        }
    }
    Routine Outer() {
        // Tick never returns, so the next line is reached only if ending the inner routine wrongly
        // resumes this one.
        co_await Tick();
        ADD_FAILURE() << "A stopped routine went on.";
    }
};

class Routines : public EngineTest {
protected:
    static Worker& MakeWorker() { return Object::Create("worker").Add<Worker>(); }
};

// Takes what it awaits by value: the coroutine outlives the call, and a reference to a temporary
// would dangle.
template <class Awaited>
Routine NoteFrameAfter(Awaited awaited, int* frame) {
    co_await std::move(awaited);
    *frame = Time::FrameCount();
}

TEST_F(Routines, WaitsEndInTheRightFrame) {
    const struct {
        Wait wait;
        int frame;
    } cases[] = {{Frames(0), 0},  {NextFrame(), 1},  {Frames(3), 3},       {EndOfFrame(), 1},
                 {Seconds(0), 1}, {Seconds(1), 120}, {RealSeconds(1), 60}, {NextPhysicsStep(), 3}};
    // At half speed one game second takes two real ones, or 120 frames, while RealSeconds(1) still
    // takes 60. Frames(0) does not wait at all, but Seconds(0) lasts until the next frame.
    Time::SetScale(0.5f);
    // The -1 stays if a wait never ends. The vector must not grow from here on, as the routines
    // hold pointers into it.
    std::vector<int> frames(std::size(cases), -1);
    for (size_t i = 0; i < frames.size(); ++i) MakeWorker().StartRoutine(NoteFrameAfter(cases[i].wait, &frames[i]));
    RunFrames(130);
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i], cases[i].frame) << "case " << i;
}

TEST_F(Routines, AwaitOperationsPartsAndOtherRoutines) {
    struct Job : Operation {
        bool IsDone() const override { return Time::FrameCount() >= 4; }
    };
    Worker& worker = MakeWorker();
    int inner = -1, outer = -1, follower = -1;
    // The job is done in frame 4. The outer routine awaits the inner one and the follower awaits
    // the handle, yet neither loses a frame: all three note 4.
    const RoutineHandle handle =
        worker.StartRoutine(NoteFrameAfter(NoteFrameAfter(std::make_shared<Job>(), &inner), &outer));
    worker.StartRoutine(NoteFrameAfter(handle, &follower));
    RunFrames(6);
    EXPECT_THAT((std::vector{inner, outer, follower}), testing::Each(4));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, StopFromOutsideOrInside) {
    const std::function<void(Worker&, RoutineHandle)> ways[] = {
        [](Worker&, RoutineHandle handle) { handle.Stop(); },
        [](Worker& worker, RoutineHandle) { worker.StopRoutine("tick"); },
        [](Worker& worker, RoutineHandle) { worker.StopAllRoutines(); },
        [](Worker& worker, RoutineHandle) { worker.Owner().SetActive(false); },
        [](Worker& worker, RoutineHandle) { worker.DestroyComponentNow(); },
        [](Worker& worker, RoutineHandle) { worker.Owner().DestroyNow(); },
    };
    for (const auto& stop : ways) {
        for (const bool inside : {false, true}) {
            Worker& worker = MakeWorker();
            const RoutineHandle handle = worker.StartRoutine(worker.Outer(), "tick");
            int later = 0;
            // Set after the start, when the first step has already run. A stop from outside thus
            // leaves the count at 0, and one from inside happens in the next step and leaves it at
            // 1.
            worker.eachStep = [&] {
                ++later;
                stop(worker, handle);
            };
            if (!inside) stop(worker, handle);
            RunFrames(3);
            EXPECT_FALSE(handle.IsRunning());
            EXPECT_EQ(later, inside ? 1 : 0);
        }
    }
}

TEST_F(Routines, OutliveDisablingButDoNotStartOnAnInactiveObject) {
    Worker& worker = MakeWorker();
    // One step runs at the start and one in each of the two frames, despite the disabled
    // component. The refused start adds none, so the total stays at 3.
    worker.StartRoutine(worker.Tick());
    worker.SetEnabled(false);
    RunFrames(2);
    worker.Owner().SetActive(false);
    EXPECT_FALSE(worker.StartRoutine(worker.Tick()).IsRunning());
    EXPECT_EQ(worker.steps, 3);
}

TEST_F(Routines, AHostedMemberRoutineEndsWithItsOwnObject) {
    Worker& guest = MakeWorker();
    // The routine runs on one worker but uses the members of another. It has to end with the
    // guest, even though its host lives on.
    const RoutineHandle handle = MakeWorker().StartRoutine(guest.Tick());
    guest.Owner().Destroy();
    RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Routines, AFaultEndsTheWholeRoutine) {
    Worker& worker = MakeWorker();
    const RoutineHandle handle = worker.StartRoutine(worker.Outer());
    // The fault arises in the inner routine. The outer one must end with it, unresumed, and the
    // three frames report it just once.
    worker.eachStep = [] { Fail("broken"); };
    RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(TakeFaults(), testing::ElementsAre("Worker on 'worker': broken"));
}

TEST_F(Routines, RepeatedCallsDoNotDrift) {
    Worker& worker = MakeWorker();
    worker.CallEvery(
        0.5f, 0.025f, [&] { ++worker.steps; }, "count");
    // Calls fall due at 0.5 and then every 0.025 seconds: 2.51 / 0.025 gives 100 more before the
    // stop, 101 in all. Frames last about 0.0167 seconds, so counting each delay from the frame of
    // the last call would stretch it to two frames and give only about 76.
    worker.CallAfter(3.01f, [&] { worker.StopRoutine("count"); });
    RunSeconds(4);
    EXPECT_EQ(worker.steps, 101);
}

}  // namespace
}  // namespace platform
