/*
 * Runs scene components for measured stretches of game time and compares what they drive: scale,
 * picture visibility and frame rate. The loading indicator is spawned by a fixture and steered
 * through static calls; the sprite scaler and the focus component are spawned by their own tests.
 * Timed checks allow a tolerance, as time moves on in whole frames.
 */
#include "game/foundation/scenes/scene_components.h"

#include "game/audio_performance/performance/device_performance.h"
#include "game/foundation/scenes/loading_indicator.h"
#include "game/ui/animation/object_animation.h"
#include "platform/render/screen.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// An indicator that fades in over a second, with a spinner and one picture.
class LoadingIndicatorTest : public EngineTest {
public:
    // With a linear ease from 0 over one second, the scale on x equals the seconds shown: 0.4 s
    // gives 0.4.
    LoadingIndicatorTest() {
        Spawn(R"({"name": "Spinner", "components": {"LoadingIndicator": {"visibilityAnimation": "/Spinner",
            "indicatorAnimations": ["/Spinner/Wheel"], "graphicsObjects": ["/Spinner/Picture"]},
            "ObjectAnimation": {"animationTime": 1, "timeMode": "GameTime",
                                "scale": {"isUsed": true, "scaleFrom": [0, 0, 1], "ease": "Linear"}}},
            "children": [{"name": "Picture"}, {"name": "Wheel", "components": {"ObjectAnimation": {
                "animationTime": 1, "wrapMode": "Loop", "rotate": {"isUsed": true, "rotationTo": [0, 0, 360]}}}}]})");
        RunFrames();
    }

    static Object& Indicator() { return LoadingIndicator::Instance()->Owner(); }
    static bool PictureShown() { return Indicator().FindChild("Picture")->IsActiveSelf(); }
};

TEST_F(LoadingIndicatorTest, AHideHalfWayThroughTheShowTurnsRoundAndEndsWithThePicturesOff) {
    EXPECT_FALSE(PictureShown());
    LoadingIndicator::ShowActivityView();
    EXPECT_TRUE(PictureShown());
    RunSeconds(0.4);
    LoadingIndicator::HideActivityView();
    RunFrames();
    EXPECT_NEAR(Indicator().LocalScale().x, 0.4, 0.03);
    EXPECT_TRUE(PictureShown());
    // Only 0.4 is left to shrink, so half a second is enough to end the hide and switch the
    // picture off.
    RunSeconds(0.5);
    EXPECT_FALSE(PictureShown());
    EXPECT_FALSE(Indicator().FindChild("Wheel")->Get<ObjectAnimation>()->IsPlaying());
}

TEST_F(LoadingIndicatorTest, ASecondShowChangesNothing) {
    LoadingIndicator::ShowActivityView();
    RunSeconds(0.5);
    LoadingIndicator::ShowActivityView();
    RunSeconds(0.2);
    // 0.5 s and 0.2 s add up to 0.7; a show that started over would stand at 0.2.
    EXPECT_NEAR(Indicator().LocalScale().x, 0.7, 0.03);
}

using SceneComponentsTest = EngineTest;

TEST_F(SceneComponentsTest, WithoutAnIndicatorShowingDoesNothing) {
    LoadingIndicator::ShowActivityView();
    LoadingIndicator::HideActivityView();
    EXPECT_FALSE(LoadingIndicator::Instance());
}

TEST_F(SceneComponentsTest, ASpriteScalesWithTheScreensShape) {
    const SetSpriteScaleToAspect& scaler =
        *Spawn(R"({"components": {"SetSpriteScaleToAspect": {"scaleMin": 1, "scaleMax": 1.2}}})")
             .Get<SetSpriteScaleToAspect>();
    EXPECT_FLOAT_EQ(scaler.ScaleFor(16.0f / 9), 1.2f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor(4.0f / 3), 1);
    // The two limits set the scale at 4:3 and 16:9 but do not clamp it, so a wider screen goes
    // beyond scaleMax.
    EXPECT_GT(scaler.ScaleFor(21.0f / 9), 1.2f);
}

TEST_F(SceneComponentsTest, OutOfFocusTheFrameRateHalvesAndComesBackAFrameAfterReturning) {
    DevicePerformance::SetTargetFramerate(45);
    Spawn(R"({"components": {"KalderFocusFix": {}}})");
    RunFrames();
    Engine::SetFocused(false);
    RunFrames();
    EXPECT_EQ(Screen::TargetFrameRate(), 22);
    Engine::SetFocused(true);
    // No frame has run since the focus came back, so the halved rate, 45 / 2 = 22 in whole
    // numbers, still holds.
    EXPECT_EQ(Screen::TargetFrameRate(), 22);
    RunFrames(2);
    EXPECT_EQ(Screen::TargetFrameRate(), 45);
}

}  // namespace
}  // namespace game
