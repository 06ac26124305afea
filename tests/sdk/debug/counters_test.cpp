#include "sdk/debug/counters.h"

#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "sdk/ads/yarvo_camera_script.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

/// The SDK started on a configuration that sets the counters.
class Counters : public PhoneTest {
protected:
    void Start(const std::string& settings) {
        WriteResource("Bundled/configs/config.xml",
                      "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                      "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF>" +
                          settings + "</config>");
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        RunFrames(3);  // the boxes are laid out again two frames after they are shown
    }
    static Ref<Counter> FindCounter(const char* name) {
        const Ref<Object> object = Find::Named(name, Include::Inactive);
        return object ? object->Get<Counter>() : nullptr;
    }
    void Tap(Vector2 fromTopLeft) {
        InputFeed::MoveMouse({fromTopLeft.x, Screen::Size().y - fromTopLeft.y});
        InputFeed::SetKey(Key::MouseLeft, true);
        RunFrames(1);
        InputFeed::SetKey(Key::MouseLeft, false);
        RunFrames(1);
    }
};

TEST_F(Counters, TheConfigurationPlacesAndShowsBoth) {
    Start(
        "<QX_SHOW_FPS>true</QX_SHOW_FPS><QX_FPS_POS>tleft</QX_FPS_POS>"
        "<QX_MEM_COUNTER_SHOW>TRUE</QX_MEM_COUNTER_SHOW><QX_MEM_COUNTER_POS>BRIGHT</QX_MEM_COUNTER_POS>");
    RunSeconds(3);
    const Vector2 screen = Screen::Size();

    ASSERT_TRUE(FPSCounter::IsFpsShown());
    const Counter& fps = *FPSCounter::Instance();
    EXPECT_EQ(fps.BackgroundRect().Min(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(fps.BackgroundRect().width, screen.x * 0.21f);
    EXPECT_THAT(fps.DisplayString(), testing::StartsWith("FPS: 60.00\nMAX FPS: 60.00\nMIN FPS: "));
    EXPECT_THAT(fps.DisplayString(), testing::HasSubstr("AVG FPS: <b>60.0</b>"));

    const Ref<Counter> memory = FindCounter("MemCounter");
    ASSERT_TRUE(memory);
    ASSERT_TRUE(memory->IsShown());
    EXPECT_EQ(memory->BackgroundRect().Max(), screen);
    EXPECT_EQ(memory->DisplayString(), fmt::format("RAM: {} MB", Device::Facts().memoryMb));
}

TEST_F(Counters, AnUnknownPlaceFallsBackAndATapResetsTheMeasures) {
    Start("<QX_SHOW_FPS>TRUE</QX_SHOW_FPS><QX_FPS_POS>NOWHERE</QX_FPS_POS><QX_FPS_FRQ>5</QX_FPS_FRQ>");
    FPSCounter& fps = *FPSCounter::Instance();
    EXPECT_EQ(fps.BackgroundRect().Max(), Screen::Size()) << "bottom right";
    EXPECT_FALSE(FindCounter("MemCounter")->IsShown()) << "switched off by default";
    EXPECT_FALSE(FindCounter("MemCounter")->Owner().IsActive());

    ASSERT_TRUE(RunUntil([&] { return fps.MaxFPS() > 0; }));
    EXPECT_NEAR(fps.AverageFPS(), 60, 0.5);
    Tap(fps.BackgroundRect().Center());
    EXPECT_EQ(fps.MaxFPS(), 0);
    EXPECT_EQ(fps.MinFPS(), 0);
    EXPECT_EQ(fps.GetMinFpsT(), 0) << "the sample window is emptied too";
    EXPECT_TRUE(fps.IsShown());

    FPSCounter::HideFPS();
    EXPECT_FALSE(FPSCounter::IsFpsShown());
    ASSERT_TRUE(RunUntil([&] { return fps.MaxFPS() > 0; })) << "it goes on measuring while hidden";
}

TEST_F(Counters, ANewResolutionMovesTheBoxAndRefitsTheOverlayCameraOnceTheScreenHasSettled) {
    Start("<QX_SHOW_FPS>TRUE</QX_SHOW_FPS><QX_FPS_POS>BCENTER</QX_FPS_POS>");
    if (!YarvoCameraScript::Instance()) {
        Object& overlay = Object::Create("YarvoCamera");
        overlay.Add<Camera>().orthographic = true;
        overlay.Add<YarvoCameraScript>();
    }
    RunSeconds(6);  // past the overlay camera's fits of the start
    const Camera& overlay = *YarvoCameraScript::Instance()->Owner().Get<Camera>();
    const float sizeBefore = overlay.orthographicSize;
    const Counter& fps = *FPSCounter::Instance();
    const Rect before = fps.BackgroundRect();
    Quorix::SetResolution(800, 600, true, 60);
    EXPECT_EQ(fps.BackgroundRect(), before);
    EXPECT_FLOAT_EQ(overlay.orthographicSize, sizeBefore);
    RunFrames(3);
    EXPECT_FLOAT_EQ(overlay.orthographicSize, 300);
    EXPECT_FLOAT_EQ(fps.BackgroundRect().Center().x, 400);
    EXPECT_FLOAT_EQ(fps.BackgroundRect().YMax(), 600);
    EXPECT_FLOAT_EQ(fps.BackgroundRect().width, 800 * 0.21f);
}

}  // namespace
}  // namespace sdk
