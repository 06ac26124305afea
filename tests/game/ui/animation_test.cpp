/*
 * Checks how tweens, animation routines and GUI effects move, scale and fade an object over time.
 * Most cases spawn one object through the fixture's Tween or Slide, start it, advance the game by
 * seconds or frames, and compare the resulting pose with values worked out from the tween's
 * length. Event order is followed through the fixture's heard list, which TakeHeard reads and
 * empties. The later cases drive components that play by themselves or on a session's events, so
 * there the test raises the events or just lets frames pass.
 */
#include "game/session/game_manager.h"
#include "game/ui/animation/animator.h"
#include "game/ui/animation/auto_tween.h"
#include "game/ui/animation/gui_effects.h"
#include "game/ui/animation/hud_element_animation_controller.h"
#include "game/ui/animation/object_animation.h"
#include "platform/sprites/sprite.h"
#include "platform/sprites/sprite_font.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using AnimationContainers::Animator;

// The spawned object stands at (1, 2, 3) with scale 4, deliberately unlike the values the tweens
// write, so a pose that was not applied shows up as a wrong number.
class AnimationTest : public GuiTest {
public:
    // The settings text becomes the body of the ObjectAnimation record. Doubled braces are literal
    // ones for fmt, so the text itself is inserted with single braces. In such a record "." refers
    // to the spawned object itself. The returned reference belongs to that object.
    ObjectAnimation& Tween(std::string_view settings) {
        return *Spawn(fmt::format(R"({{"position": [1, 2, 3], "scale": 4, "components": {{
                    "Sprite": {{"size": [100, 40], "color": [1, 0, 0, 0.5]}}, "SpriteFont": {{"color": [0, 1, 0, 1]}},
                    "BoundsObject": {{}}, "ObjectAnimation": {{{}}}}}}})",
                                  settings))
                    .Get<ObjectAnimation>();
    }

    /// From x = 0 to x = 10 in half a second.
    ObjectAnimation& Slide() { return Tween(R"("move": {"positionTo": [10, 0, 0], "ease": "Linear"})"); }

    // Local x tells the two states apart: 1 is the untouched object, 0 is the start pose of Slide.
    static float X(const Component& component) { return component.Owner().LocalPosition().x; }
};

// With the clock's scale at 0 the tween still advances, so it runs on real time. Of the 0.5 s
// played, 0.25 s is the delay and 0.25 s is half of the slide, which gives x = 5.
TEST_F(AnimationTest, PlaysInRealTimeAndFinishesAFrameAfterTheEndPose) {
    ObjectAnimation& tween = Slide();
    tween.startDelay = 0.25f;
    // X is read inside the handler, so "started at 0" also proves that the start pose is in place
    // before the event is raised; an untouched object would report 1.
    tween.AnimationStarted.Subscribe(this, [&] { heard.push_back(fmt::format("started at {}", X(tween))); });
    tween.AnimationFinished.Subscribe(this, [&] { heard.push_back("finished"); });
    Time::SetScale(0);

    tween.Play();
    RunSeconds(0.5);
    EXPECT_NEAR(X(tween), 5, 0.01);
    // Stops on the first frame past the end. The pose must then be exactly 10 while "finished" has
    // not been heard yet; it comes with the next frame.
    ASSERT_TRUE(RunUntil([&] { return tween.CurrentTime() > 0.5f; }));
    EXPECT_EQ(X(tween), 10);
    EXPECT_THAT(TakeHeard(), testing::ElementsAre("started at 0"));
    RunFrames();
    EXPECT_THAT(TakeHeard(), testing::ElementsAre("finished"));
    EXPECT_FALSE(tween.IsPlaying());
}

// Both run 0.65 s in all, past the turn at 0.5 s. The loop falls from 10 to 0 and then climbs
// again from 0, while the ping-pong climbs to 10 and comes back. The wide tolerance of 0.6 allows
// for the frames spent around the turn, one frame being worth 1/3 of a unit.
TEST_F(AnimationTest, ALoopGoesForwardAfterAReversedCycleAndAPingPongTurns) {
    ObjectAnimation& loop = Slide();
    ObjectAnimation& pingPong = Slide();
    loop.wrapMode = AnimationWrapMode::Loop;
    pingPong.wrapMode = AnimationWrapMode::PingPong;
    loop.PlayReverse();
    pingPong.Play();
    RunSeconds(0.1);
    // Reversed, 0.1 s at 20 units a second takes x from 10 to 8.
    EXPECT_NEAR(X(loop), 8, 0.01);
    RunSeconds(0.55);
    EXPECT_NEAR(X(loop), 2.5, 0.6);
    EXPECT_NEAR(X(pingPong), 7.5, 0.6);
    EXPECT_TRUE(loop.IsPlaying() && pingPong.IsPlaying());
}

// The slide covers 20 units a second, so 0.05 s at speed s changes x by exactly s: 2, 0.5 or -2.
// The 0.2 s spent paused must not count, or x would jump on UnPause.
TEST_F(AnimationTest, ResumesWhereItPausedAtAnySpeed) {
    for (const float speed : {2.0f, 0.5f, -2.0f}) {
        ObjectAnimation& tween = Slide();
        tween.SetSpeed(speed);
        tween.Play();
        RunSeconds(0.1);
        tween.Pause();
        const float paused = X(tween);
        RunSeconds(0.2);
        tween.UnPause();
        EXPECT_NEAR(X(tween), paused, 0.001) << speed;
        RunSeconds(0.05);
        EXPECT_NEAR(X(tween), paused + speed, 0.01) << speed;
    }
}

// Rewind shows the start of the move and RewindReversed its end, so both ends are checked without
// playing. In the first case the start is relative to the end: (3, 4, 0) + (0, -5, 0) = (3, -1,
// 0). In the second the end is relative to the current place: (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
TEST_F(AnimationTest, ResolvesTheEndsOfAMove) {
    const struct {
        const char* record;
        Vector3 from, to;
    } cases[] = {
        {R"("positionFromType": "RelativeVector", "positionFrom": [0, -5, 0], "positionTo": [3, 4, 0])",
         {3, -1, 0},
         {3, 4, 0}},
        {R"("positionFromType": "CurrentPosition", "positionToType": "RelativeVector", "positionTo": [1, 0, 0])",
         {1, 2, 3},
         {2, 2, 3}},
        // The box is 40 by 16, and the screen 128 by 72.
        {R"("positionFromType": "ScreenEdgeOutside", "positionFromEdge": "TopLeft",
            "positionToType": "ScreenEdgeInside", "positionToEdge": "Bottom", "edgeMarginTo": [0, 1])",
         {-84, 44, 3},
         {-84, -27, 3}},
    };
    // For the edge case, outside the top left is x = -64 - 20 = -84 and y = 36 + 8 = 44. Inside
    // the bottom with a margin of 1 is y = -36 + 8 + 1 = -27. The bottom edge sets y alone, so x
    // stays at -84, and z keeps the object's 3.
    for (const auto& each : cases) {
        ObjectAnimation& tween = Tween(fmt::format(R"("boundsObject": ".", "move": {{{}}})", each.record));
        tween.Rewind();
        EXPECT_LT(Distance(tween.Owner().LocalPosition(), each.from), 0.001f) << each.record;
        tween.RewindReversed();
        EXPECT_LT(Distance(tween.Owner().LocalPosition(), each.to), 0.001f) << each.record;
    }
}

// The scale record is recognised by standing second in the list, with no kind named; the empty
// first record leaves the position alone, hence x = 1. The start is the current scale times the
// factor: 4 * (0.5, 0.5, 1) = (2, 2, 4).
TEST_F(AnimationTest, ARecordsPlaceIsItsKindAndNoLengthGivesTheEnd) {
    ObjectAnimation& tween = Tween(R"("animationData": [{}, {"isUsed": true, "scaleFromType": "RelativeScale",
                                       "scaleFrom": [0.5, 0.5, 1], "scaleToType": "CurrentScale"}])");
    tween.Rewind();
    EXPECT_EQ(tween.Owner().LocalScale(), Vector3(2, 2, 4));
    EXPECT_EQ(X(tween), 1);
    // With no length, Rewind goes straight to the end pose. That end is 4, the scale held before
    // the first Rewind, and not the (2, 2, 4) the object has by now.
    tween.animationTime = 0;
    tween.Rewind();
    EXPECT_EQ(tween.Owner().LocalScale(), Vector3(4, 4, 4));
}

// The null in the sprite list must be passed over, and "." must lead to the copy's own components
// once cloned. If the copy still pointed at the original, the last check would find its alpha
// changed from 0.5.
TEST_F(AnimationTest, ACopyFadesItsOwnSpritesAndTexts) {
    ObjectAnimation& original = Tween(R"("sprites": [null, "."], "spriteFonts": ["."], "alpha": {"ease": "Linear"},
        "fontColor": {"colorFromType": "CurrentColor", "fontColorToBot": [0, 0, 1, 1], "ease": "Linear"})");
    Object& copy = original.Owner().Clone();
    copy.Get<ObjectAnimation>()->Rewind();
    // 0.125 s is a quarter of the half-second length. Green (0, 1, 0) moved a quarter of the way
    // to blue gives the bottom colour (0, 0.75, 0.25).
    copy.Get<ObjectAnimation>()->SetAnimationTime(0.125f);
    EXPECT_EQ(copy.Get<Sprite>()->color, Color(1, 0, 0, 0.25f));
    EXPECT_EQ(copy.Get<SpriteFont>()->topColor, Color(0.25f, 1, 0.25f, 1));
    EXPECT_EQ(copy.Get<SpriteFont>()->bottomColor, Color(0, 0.75f, 0.25f, 1));
    EXPECT_EQ(original.Owner().Get<Sprite>()->color.a, 0.5f);
}

// Each pair is read before the next frame runs. The Animator move covers 2 units a frame but still
// shows 0 after the first one; the Auto curve has already taken its first step when StartRoutine
// returns, so it reads 3 instead of 1. Its x values 1, 5 and 9 are evenly spaced, which makes the
// curve advance evenly in x as well.
TEST_F(AnimationTest, AnimatorRoutinesLagAFrameAndAutoOnesLeadByOne) {
    ObjectAnimation& lagging = Tween("");
    ObjectAnimation& leading = Tween("");
    // Slightly under four frames, so that rounding in the summed frame times cannot call for a
    // fifth step.
    const float fourFrames = 3.999f / 60;
    lagging.StartRoutine(Animator::MoveTo(lagging.Owner(), Vector3(), Vector3(8, 0, 0), fourFrames));
    leading.StartRoutine(Auto::CurveTo(leading.Owner(), {5, 9, 0}, {9, 2, 3}, fourFrames));
    for (const auto& [lag, lead] : {std::pair{0, 3}, {0, 5}, {2, 7}, {4, 9}, {6, 9}, {8, 9}}) {
        EXPECT_NEAR(X(lagging), lag, 0.01);
        EXPECT_NEAR(X(leading), lead, 0.01);
        RunFrames();
    }
}

TEST_F(AnimationTest, RoutinesOfNoLengthWriteTheirTargetsAndDoNotSpin) {
    ObjectAnimation& host = Tween("");
    const auto scale = [](Ref<Object> object, Vector3 from, Vector3 to, float time) {
        return Animator::ScaleTo(object, from, to, time);
    };
    // A length of 0 must neither divide into a bad scale nor loop forever inside one frame.
    host.StartRoutine(Animator::PingPongAnimation(scale, host.Owner(), {1, 1, 1}, {2, 2, 2}, 0, host));
    // Each leg shows its start for a frame and ends on its target in a later one.
    std::vector<float> shown;
    // The scale is read before the frame runs, so shown[0] is what StartRoutine itself has
    // written; the object was spawned with scale 4.
    for (int frame = 0; frame < 6; ++frame, RunFrames()) shown.push_back(host.Owner().LocalScale().x);
    EXPECT_THAT(shown,
                testing::AllOf(testing::Contains(1).Times(testing::Ge(2)), testing::Contains(2).Times(testing::Ge(2))));
    EXPECT_EQ(shown[0], 2);
    const Vector3 target(0, 3, 0);
    host.StartRoutine(Animator::MoveTo(host.Owner(), target, 0));
    // Even with no length, the move waits for the next frame before it writes the target.
    EXPECT_NE(host.Owner().LocalPosition(), target);
    RunFrames();
    EXPECT_EQ(host.Owner().LocalPosition(), target);

    // No expectation follows: the check is that these three frames return at all.
    host.Owner().Add<SpriteNeonEffect>();
    RunFrames(3);
}

// Periods are built from the current time, so the phase is known whatever the clock shows,
// provided it has left 0. A period of 4 * now puts Wave a quarter of the way in, at its upper
// value of 20. A period of 2 * now puts the turn halfway: 450 of 900 degrees, which reads as 90.
TEST_F(AnimationTest, PeriodicValuesFollowTheGameClock) {
    EXPECT_FLOAT_EQ(Auto::Loop(2, 0.25f, 4), 0.25f);
    const float now = Time::Now();
    EXPECT_NEAR(Auto::Wave(4 * now, 10, 20), 20, 0.001);
    EXPECT_NEAR(Auto::Loop(now / 0.3f, 0, 4, 0), 0.2, 0.001);
    const Quaternion turned = Auto::Loop(2 * now, Quaternion(), UnclampedEulers{{0, 900, 0}});
    EXPECT_NEAR(turned.EulerAngles().y, 90, 0.01);
}

// The extremes are gathered over 60 frames, and the tolerance applies on both sides: the pulse
// must come close to 0.8 and 1.2 as well as not pass them by more than 0.021.
TEST_F(AnimationTest, APulseStaysWithinItsLimitsAndEndsAtFullSize) {
    Object& object = Spawn(R"({"components": {"Poping": {"CanPoping": true}}})");
    float least = 1, most = 1;
    for (int i = 0; i < 60; ++i) {
        RunFrames();
        least = Min(least, object.LocalScale().x);
        most = Max(most, object.LocalScale().x);
    }
    EXPECT_NEAR(least, 0.8, 0.021);
    EXPECT_NEAR(most, 1.2, 0.021);
    object.Get<Poping>()->SetBool(false);
    RunFrames(3);
    EXPECT_EQ(object.LocalScale(), Vector3::One());
}

// The hidden place is the spawn position plus the delta in x and y; the delta's 7 in z is not
// applied, so z stays 2. After showing, the slider disables just itself, and after hiding, the
// whole object is deactivated.
TEST_F(AnimationTest, AnObjectSlidesInAndIsSwitchedOffOnceHidden) {
    Object& object = Spawn(R"({"position": [5, 0, 2], "components": {"GuiTranslateObject": {"delta": true,
        "hideOrDeltaPos": [0, 40, 7], "showAnimAtCreation": true, "disableObjectAfterHide": true}}})");
    const auto slider = object.Get<GuiTranslateObject>();
    EXPECT_EQ(object.Position(), Vector3(5, 40, 2));
    ASSERT_TRUE(RunUntil([&] { return !slider->IsEnabled(); }, 2.1));
    EXPECT_EQ(object.Position(), Vector3(5, 0, 2));
    EXPECT_TRUE(object.IsActive());
    // Hide has to work on a slider that has switched itself off.
    slider->Hide();
    ASSERT_TRUE(RunUntil([&] { return !object.IsActive(); }, 2.1));
    EXPECT_EQ(object.Position(), Vector3(5, 40, 2));
}

// The session component is disabled as it is added, since the case needs just its events, which
// the test raises by hand.
TEST_F(AnimationTest, AHudElementLeavesForTheEndOfALevelAndIsBackAfterIt) {
    GameManager& session =
        Object::Create("Session").Add<GameManager>([](GameManager& made) { made.SetEnabled(false); });
    ObjectAnimation& tween = Slide();
    auto& controller = tween.Owner().Add<HUDElementAnimationController>();
    // A frame passes before the first event is raised, so the controller has had its chance to
    // start listening.
    RunFrames();
    session.EndGameAnimationStarted.Raise();
    RunSeconds(0.25);
    EXPECT_NEAR(X(tween), 5, 0.01);
    session.GameFinished.Raise();
    RunFrames();
    // Back means the tween's start pose, x = 0, not the x = 1 the object was spawned at.
    EXPECT_EQ(X(tween), 0);

    // A disabled controller must stop reacting to the session, which is still there and still
    // raising events.
    controller.SetEnabled(false);
    session.EndGameAnimationStarted.Raise();
    EXPECT_FALSE(tween.IsPlaying());
}

}  // namespace
}  // namespace game
