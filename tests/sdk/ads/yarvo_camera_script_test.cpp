/*
 * Checks when YarvoCameraScript fits an orthographic camera to the screen height: as soon as it is
 * added, some frames after a deferred request, and immediately on a direct one.
 */
#include "sdk/ads/yarvo_camera_script.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

class YarvoCameraTest : public platform::EngineTest {
public:
    Camera& MakeCamera() {
        Object& object = Object::Create("YarvoCamera");
        Camera& camera = object.Add<Camera>();
        camera.orthographic = true;
        object.Add<YarvoCameraScript>();
        return camera;
    }
};

TEST_F(YarvoCameraTest, TheSizeIsHalfTheHeightInWholePixelsAndAStaticAskWaitsTwoFrames) {
    // The odd height shows the rounding: 1081 / 2 gives 540, not 540.5.
    Screen::Resize(1280, 1081);
    Camera& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 540) << "fitted at once";

    RunSeconds(6);  // Past the fits of the start.
    Screen::Resize(800, 600);
    YarvoCameraScript::RecalculateCameraSize();
    RunFrames(1);
    // Still the old size, so the request has not acted yet.
    EXPECT_FLOAT_EQ(camera.orthographicSize, 540);
    RunFrames(2);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 300);
    Screen::Resize(800, 400);
    YarvoCameraScript::RecalculateCameraSizeNow();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 200);
}

}  // namespace
}  // namespace sdk
