/*
 * Runs a small state graph on a spawned figure and checks its transitions, fades, triggers,
 * playback and error reports. Parameters are the way in and partly the way out: tests set them to
 * move the graph on, and a behaviour on one state counts its visits in two of them. Frames last a
 * sixtieth of a second, so the expected poses follow from the frame counts.
 */
#include "platform/animation/animation_machine.h"

#include "tests/support/engine_test.h"

namespace platform {
namespace {

// Keeps its counts in the machine's own parameters, so a test reads them with Value. Both names
// must be declared in the graph, since an unknown one is a fault.
struct CountVisits : StateBehaviour {
    void OnStateEnter(AnimationMachine& machine) override { machine.SetFloat("Entered", machine.Value("Entered") + 1); }
    void OnStateExit(AnimationMachine& machine) override { machine.SetFloat("Left", machine.Value("Left") + 1); }
};

REGISTER(CountVisits, StateBehaviour) {}

class AnimationMachineTest : public EngineTest {
public:
    Object& figure = Spawn(R"({"name": "Figure", "children": [{"name": "LeftArm"}, {"name": "RightArm"}],
        "components": {"AnimationMachine": {"graph": {
            "parameters": {"Move": 0, "Mode": 0, "Speed": 1, "Mirror": 0, "Entered": 0, "Left": 0},
            "triggers": ["Wave"],
            "fromAnyState": [{"to": "Sit", "when": ["Mode == 3"]}],
            "states": {
                "Idle": {"transitions": [{"to": "Walk", "when": ["Move"], "fade": 0.5}, {"to": "Wave", "when": ["Wave"]}]},
                "Walk": {"clip": {"wrap": "Loop", "tracks": [{"property": "position", "keys": [[0, 0, 2, 0]]}]},
                         "transitions": [{"to": "Idle", "when": ["!Move"]}]},
                "Wave": {"speedParameter": "Speed", "mirrorParameter": "Mirror", "behaviours": [{"class": "CountVisits"}],
                         "clip": {"tracks": [{"path": "LeftArm", "property": "rotation", "interpolation": "Linear",
                                              "keys": [[0, 0, 0, 0], [2, 0, 0, 80]]}]},
                         "transitions": [{"to": "Idle", "after": 1}]},
                "Sit": {}}}}}})");
    // Initialised from figure, so it must stay declared after it.
    AnimationMachine& machine = *figure.Get<AnimationMachine>();
};

TEST_F(AnimationMachineTest, FlagsFadeBetweenStatesAndUnusedPropertiesReturn) {
    machine.SetBool("Move", true);
    RunFrames(15);
    EXPECT_EQ(machine.StateHash(), AnimationMachine::HashOf("Base.Walk"));
    // 15 frames are 0.25 of the 0.5 second fade, so y is halfway from 0 to Walk's 2. The state
    // already reads as Walk, the target, while the fade is still running.
    EXPECT_NEAR(figure.LocalPosition().y, 1, 1e-3f);
    machine.SetBool("Move", false);
    RunFrames();
    // The way back has no fade, and Idle has no clip to set the position, so one frame restores
    // the value from before Walk.
    EXPECT_EQ(figure.LocalPosition().y, 0);

    machine.SetInt("Mode", 3);
    RunFrames(30);
    EXPECT_EQ(machine.StateName(), "Sit");
    // Sit has no clip and counts time as if it were one second long. Mode is still 3, yet the
    // any-state transition has not restarted it.
    EXPECT_NEAR(machine.NormalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimationMachineTest, ATriggerWaitsUntilATransitionUsesIt) {
    machine.SetTrigger("Wave");
    RunSeconds(1);
    // Wave is still playing, its clip lasting 2 seconds, and has no use for the trigger. At 2
    // seconds it ends in Idle, which takes the waiting trigger, so at 2.5 seconds Wave is playing
    // again.
    machine.SetTrigger("Wave");
    RunSeconds(1.5);
    EXPECT_EQ(machine.StateName(), "Wave");
    RunSeconds(3);
    EXPECT_EQ(machine.StateName(), "Idle");
    EXPECT_EQ(machine.Value("Entered"), 2);
    EXPECT_EQ(machine.Value("Left"), 2);
}

TEST_F(AnimationMachineTest, PlayPosesWhileTimeStandsStillAlsoMirroredAndBackwards) {
    Time::SetScale(0);
    machine.Play(AnimationMachine::HashOf("Base.Wave"), 0.5f);
    RunFrames();
    // Half of a 2 second clip that turns to 80 is 40. Mirrored, the turn moves to the other arm
    // with its sign flipped, -40 or 320, and the left arm returns to 0.
    EXPECT_NEAR(figure.Child(0).LocalEulerAngles().z, 40, 0.01f);
    machine.SetBool("Mirror", true);
    RunFrames();
    EXPECT_NEAR(figure.Child(0).LocalEulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(figure.Child(1).LocalEulerAngles().z, 320, 0.01f);

    Time::SetScale(1);
    machine.SetFloat("Speed", -2);
    RunFrames(60);
    // One second at speed -2 goes back 2 seconds, a whole clip length: 0.5 - 1 = -0.5, neither
    // wrapped nor held at 0.
    EXPECT_NEAR(machine.NormalizedTime(), -0.5f, 1e-3f);
}

TEST_F(AnimationMachineTest, UnknownNamesAreFaults) {
    EXPECT_THROW(machine.SetBool("Mvoe", true), Fault);
    EXPECT_THROW(machine.Play("Run"), Fault);
    Spawn(
        R"({"components": {"AnimationMachine": {"graph": {"states": {"A": {"transitions": [{"to": "B", "after": 9}]}}}}}})");
    // The transition would be due only after 9, far beyond three frames, so the missing state is
    // reported ahead of its use, and once.
    RunFrames(3);
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("no state \"B\"")));
}

}  // namespace
}  // namespace platform
