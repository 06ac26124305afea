/*
 * Checks a level's tuning panel together with the SDK's tester screen. The fixture writes a
 * config, relaunches, starts the SDK and waits until the tester screen exists. The main test opens
 * that screen, which reveals the panel, then sets each slider, calls its handler and reads the
 * effect from the cameras and the quality settings. The view range, shadow range and shadow switch
 * are static, so they belong to the class and not to one spawned object.
 */
#include "game/audio_performance/developer/debug_mode.h"

#include "game/audio_performance/developer/dev_gui_tools.h"
#include "platform/render/quality.h"
#include "platform/render/screen.h"
#include "sdk/debug/tester_gui.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

/// A level's tuning panel, with the SDK's tester screen switched on.
class DebugModeTest : public PhoneTest {
protected:
    void SetUp() override {
        PhoneTest::SetUp();
        // The config has to be written before the relaunch for the new launch to find it. The
        // assertions further down keep a test body from running without the tester screen, which
        // it dereferences.
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><QX_TESTER_GUI_ON>TRUE</QX_TESTER_GUI_ON></config>");
        Relaunch();
        sdk::Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&sdk::Quorix::IsQuorixReady));
        RunFrames(2);
        ASSERT_TRUE(sdk::TesterGUI::Instance());
    }
};

TEST_F(DebugModeTest, WakesWithTheTesterScreenAndItsControlsTuneViewAndShadows) {
    Object& root = Spawn(R"({"name": "Tuning", "children": [
        {"name": "Car", "components": {"Camera": {"farClip": 320}}},
        {"name": "Cabin", "components": {"Camera": {"farClip": 320}}},
        {"name": "Canvas", "components": {"Canvas": {}}, "children": [
            {"name": "View", "components": {"Element": {"size": [200, 20]}, "Slider": {"minValue": 50, "maxValue": 1000}}},
            {"name": "Shadow", "components": {"Element": {"size": [200, 20]}, "Slider": {"minValue": 0, "maxValue": 200}}}]}],
        "components": {"DebugMode": {"carCamera": "Car", "interiorCamera": "Cabin", "debugCanvas": "Canvas",
                                     "cameraSlider": "Canvas/View", "slider": "Canvas/Shadow"}}})");
    RunFrames(2);
    auto& debug = *root.Get<DebugMode>();
    EXPECT_FALSE(debug.debugCanvas->IsActiveSelf()) << "hidden until the tester screen has been opened";
    EXPECT_FLOAT_EQ(DebugMode::cameraFarClipPlane, 320) << "the view range is read from the car's camera";
    EXPECT_FLOAT_EQ(debug.cameraSlider->Value(), 320);

    sdk::TesterGUI::Instance()->ShowTesterGUI(false);
    RunFrames(1);
    EXPECT_TRUE(debug.showDebug);
    EXPECT_TRUE(debug.debugCanvas->IsActiveSelf());

    // Slider values are rounded to whole numbers: 140.6 becomes 141 and, for the shadows, 72.4
    // becomes 72.
    debug.cameraSlider->SetValue(140.6f);
    debug.CameraVievChange();
    EXPECT_FLOAT_EQ(debug.carCamera->farClip, 141);
    EXPECT_FLOAT_EQ(debug.interiorCamera->farClip, 141);

    debug.ShadowToogle();
    EXPECT_FALSE(DebugMode::shadowToogle);
    EXPECT_EQ(Quality::Level(), 5) << "shadows off";
    // The range is set at level 5, while shadows are off, and has to be carried over when the
    // switch goes back to level 4.
    debug.slider->SetValue(72.4f);
    debug.ShadowRangeChange();
    EXPECT_EQ(DebugMode::shadowRange, 72);
    EXPECT_FLOAT_EQ(Quality::Current().shadowRadius, 72);
    debug.ShadowToogle();
    EXPECT_EQ(Quality::Level(), 4);
    EXPECT_FLOAT_EQ(Quality::Current().shadowRadius, 72) << "the range outlives the change of level";

    // Each call flips vertical sync: off after the first, on again after the second.
    debug.UpdateSkidmark();
    EXPECT_EQ(Screen::VSyncCount(), 0);
    debug.UpdateSkidmark();
    EXPECT_EQ(Screen::VSyncCount(), 1);
}

TEST_F(DebugModeTest, DeveloperObjectsOfASceneThatRunsBeforeTheStartUpStayAsTheSceneHasThem) {
    Object& shown = Spawn(R"({"components": {"ShowOnCanDisableGUI": {}}})");
    RunFrames(2);
    EXPECT_TRUE(shown.IsActiveSelf());
}

}  // namespace
}  // namespace game
