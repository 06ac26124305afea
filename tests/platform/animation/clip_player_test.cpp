/*
 * Plays named clips on a crane with one arm and checks the poses, field values and events they
 * produce. The clips come from the spawned JSON and cover a plain move, a loop with an event, a
 * misspelt property and a constant pose to blend with. Tests start them through the player, run
 * frames of a sixtieth of a second and read the arm or the Beacon. The last test needs no scene
 * and evaluates keyed tracks directly.
 */
#include "platform/animation/clip_player.h"

#include "tests/support/engine_test.h"

namespace platform {
namespace {

struct Beacon : Component {
    void Chime() { ++chimes; }

    Color tint;
    int chimes = 0;
};

// Clips reach the component by these registered names: "Beacon.tint" in a track and "Chime" in an
// event.
REGISTER(Beacon, Component) {
    FIELDS(tint);
    METHODS(Chime);
}

class ClipPlayerTest : public EngineTest {
public:
    // The "Gone" track names a child the crane lacks; the other tracks of "spin" must work all the
    // same.
    Object& crane = Spawn(R"({"name": "Crane", "children": [{"name": "Arm"}], "components": {"Beacon": {},
        "ClipPlayer": {"clips": {
            "up": {"tracks": [{"path": "Arm", "property": "position", "interpolation": "Linear",
                               "keys": [[0, 0, 0, 0], [1, 0, 4, 0]]}]},
            "spin": {"wrap": "Loop", "events": [{"time": 0.25, "method": "Chime"}], "tracks": [
                {"path": "Arm", "property": "rotation", "interpolation": "Linear", "keys": [[0, 0, 0, 0], [1, 0, 360, 0]]},
                {"path": "Gone", "property": "scale", "keys": [[0, 1, 1, 1]]},
                {"property": "Beacon.tint", "keys": [[0, 0, 0, 0, 1], [1, 1, 0.5, 0, 1]]}]},
            "broken": {"tracks": [{"property": "Beacon.tnit", "keys": [[0, 1]]}]},
            "low": {"wrap": "Loop", "tracks": [{"path": "Arm", "property": "position", "keys": [[0, 0, -2, 0]]}]}}}}})");
    ClipPlayer& player = *crane.Get<ClipPlayer>();
    Object& arm = crane.Child(0);
};

TEST_F(ClipPlayerTest, AClipEndsOnItsLastPoseAndTheQueuedOneFollows) {
    EXPECT_FALSE(player.Play("unknown"));
    EXPECT_TRUE(player.Play("up"));
    player.PlayQueued("spin");
    // At speed 2 the one second clip takes 30 frames: after 15 the arm is at 2, and after 32 it
    // rests at 4. The queued spin only turns the arm, so it leaves that height alone.
    player.State("up")->speed = 2;
    RunFrames(15);
    EXPECT_NEAR(arm.LocalPosition().y, 2, 1e-3f);
    RunFrames(17);
    EXPECT_EQ(arm.LocalPosition().y, 4);
    EXPECT_FALSE(player.IsPlaying("up"));
    EXPECT_TRUE(player.IsPlaying("spin"));
}

TEST_F(ClipPlayerTest, ALoopTurnsAnimatesAFieldAndSendsItsEventOnceARound) {
    player.Play("spin");
    RunFrames(150);
    EXPECT_NEAR(arm.LocalEulerAngles().y, 180, 0.1f);
    EXPECT_NEAR(crane.Get<Beacon>()->tint.g, 0.25f, 1e-3f);
    // 150 frames are 2.5 rounds, so the arm is half a turn on and the event at 0.25 has come at
    // 0.25, 1.25 and 2.25 seconds.
    EXPECT_EQ(crane.Get<Beacon>()->chimes, 3);
}

TEST_F(ClipPlayerTest, CrossFadeBlendsAndSamplingPosesAtOnce) {
    // Holds the clip on its last pose, y = 4, so that it is still there to fade from after its one
    // second has passed.
    player.State("up")->wrap = WrapMode::ClampForever;
    player.Play("up");
    RunSeconds(2);
    player.CrossFade("low", 0.5f);
    RunFrames(15);
    // Halfway through the fade the arm is at (4 - 2) / 2 = 1. Twenty more frames take it past the
    // end, where the faded clip stops.
    EXPECT_NEAR(arm.LocalPosition().y, 1, 1e-3f);
    RunFrames(20);
    EXPECT_FALSE(player.IsPlaying("up"));

    player.Play("up");
    // Poses the arm at the start of "up" without a frame passing. The second Sample has nothing
    // playing and leaves the arm where it was.
    player.Sample();
    player.Stop("up");
    player.Sample();
    EXPECT_EQ(arm.LocalPosition().y, 0);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ClipPlayerTest, AnUnknownPropertyIsOneFault) {
    player.Play("broken");
    RunFrames(3);
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr("Beacon.tnit")));
}

TEST(KeyedTrackTest, SmoothKeysNeverOvershootAndStepsHold) {
    KeyedTrack smooth, steps;
    // The steep rise to 10 followed by a nearly flat stretch is where a smooth curve would tend to
    // swing above its key and come back. Any fall between neighbouring times shows that.
    smooth.keys = steps.keys = {{0, 0}, {0.1f, 10}, {2, 11}};
    steps.interpolation = Interpolation::Step;
    for (float time = 0; time < 2; time += 0.01f)
        EXPECT_LE(smooth.Evaluate(time).x, smooth.Evaluate(time + 0.01f).x + 1e-5f);
    EXPECT_EQ(steps.Evaluate(1.99f).x, 10);
}

}  // namespace
}  // namespace platform
