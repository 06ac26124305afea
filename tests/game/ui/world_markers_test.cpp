/*
 * Places a target around a cabin camera and checks where its on-screen pointer sits, how it is
 * turned and how large it is. One marker follows the target through all the cases, with frames run
 * after each move.
 */
#include "game/ui/animation/world_markers.h"

#include "game/cameras/camera_settings_manager.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using WorldMarkersTest = GuiTest;

TEST_F(WorldMarkersTest, APointerIsHeldAtTheEdgeTowardsItsTarget) {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    cameras.RegisterCabinCam(Spawn(R"({"components": {"Camera": {}}})").Get<Camera>());
    cameras.SetCurrentCamType(CameraType::Cabin);
    Object& target = Object::Create("Target");
    Object& marker = Spawn(R"({"components": {"TranslatePosition": {"clampToScreen": true, "isPointer": true,
                               "scaleWithDistance": true, "targetOffsetCabCam": [0, 1, 0]}}})");
    marker.Get<TranslatePosition>()->worldTarget = target;

    // Targets out of view are held at 64 across or 36 up. The turn counts from straight down:
    // right is 90, up and right 135. A target behind the camera is held at an edge too.
    const struct {
        Vector3 aim;
        Vector2 place;
        float turn;
    } cases[] = {{{0, 0, 10}, {0, 0}, 0},
                 {{90, 0, 10}, {64, 0}, 90},
                 {{90, 90, 10}, {64, 36}, 135},
                 {{0, -90, 10}, {0, -36}, 0},
                 {{0, -1, -10}, {-64, 36}, -135}};
    for (const auto& [aim, place, turn] : cases) {
        // The marker adds its cabin offset of one up, so that much is taken off for the point
        // aimed at to be exactly aim.
        target.SetPosition(aim - Vector3::Up());
        RunFrames();
        EXPECT_LT(Distance(marker.Position(), Vector3(place, -99.5f)), 0.01f) << fmt::format("{}", aim);
        // Compares the difference of the angles, since -135 and 225 are the same turn.
        EXPECT_NEAR(DeltaAngle(marker.LocalEulerAngles().z, turn), 0, 0.01) << fmt::format("{}", aim);
        // The scale is one over the distance: 0.1 for a target 10 away.
        EXPECT_FLOAT_EQ(marker.LocalScale().x, 1 / aim.Length());
    }
}

}  // namespace
}  // namespace game
