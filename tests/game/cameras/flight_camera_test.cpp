#include "game/cameras/flight_camera.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/vehicles/aircraft/heli_controller.h"
#include "platform/physics/rigid_body.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// The helicopter standing on a field, and a flight camera that follows it.
class FlightCameraTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Spawn(R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [3000, 2, 3000]}}})");
        heli = Templates::Require("Prefabs/PerLevel/Vehicles/Helicopter/Normal/Car")
                   .Clone({0, 0, 0}, Quaternion::Identity())
                   .GetInChildren<HeliController>();
        heli->EnableControls = false;
        follow = Spawn(R"({"components": {"FlightCamera": {"distance": 12, "pitchAngle": 10, "distanceMin": 5}},
                           "children": [{"components": {"Camera": {}}}]})")
                     .Get<FlightCamera>();
        follow->target = heli->Owner();
        RunFrames(2);
    }

    Ref<HeliController> heli;
    Ref<FlightCamera> follow;
};

TEST_F(FlightCameraTest, ItTurnsWithTheHeadingAndPitchButNeverBanks) {
    heli->Owner().Get<RigidBody>()->SetKinematic(true);
    heli->Owner().SetPose({0, 40, 0}, Quaternion::Euler(8, 60, 35));
    RunSeconds(4);
    const Vector3 angles = follow->Owner().EulerAngles();
    EXPECT_NEAR(DeltaAngle(angles.z, 0), 0, 0.01f);
    EXPECT_NEAR(angles.y, 60, 1);
    EXPECT_NEAR(angles.x, 18, 1);
    EXPECT_NEAR(Distance(follow->Owner().Position(), heli->Owner().Position() + follow->offsetCamera), 12, 0.2f);
}

TEST_F(FlightCameraTest, OnTheGroundTheAimPointSettlesFiveAboveTheTarget) {
    RunSeconds(8);
    EXPECT_LT(follow->PlaneAltitude(), follow->changePitchHeight);
    EXPECT_NEAR(follow->offsetCamera.y, follow->offsetYonLand, 0.05f);
}

// Whatever it is given to follow, it follows in the physics step: the damped distance takes one step of the lerp for
// each step of the clock, and the rig stands where that step put it.
TEST_F(FlightCameraTest, ItFollowsAnyTargetEachPhysicsStep) {
    const Ref<Object> crate = Spawn(R"({"position": [30, 20, 0], "rotation": [5, 90, 40]})");
    follow->target = crate;
    RunFrames(1);
    const float start = follow->CurrentDistanceFlight();
    constexpr int kSteps = 25;
    RunSeconds(kSteps * Time::FixedStep());
    const float keep = 1 - follow->distanceDamping * Time::FixedStep();
    EXPECT_NEAR(follow->CurrentDistanceFlight(), 12 - (12 - start) * std::pow(keep, kSteps), 0.01f);

    const Object& rig = follow->Owner();
    const Vector3 expected =
        rig.Rotation() * Vector3(0, 0, -follow->CurrentDistanceFlight()) + crate->Position() + follow->offsetCamera;
    EXPECT_NEAR(Distance(rig.Position(), expected), 0, 0.01f);
}

// A flying level brings a rig of its own: the car's stands aside while it lasts, and comes back after it.
TEST_F(FlightCameraTest, ARigThatRegistersLaterPutsTheOneBeforeItAside) {
    CameraSettingsManager& cameras = CameraSettingsManager::Instance();
    ASSERT_EQ(cameras.CarCamera(), follow);
    Object& own = Spawn(R"({"components": {"FlightCamera": {}}, "children": [{"components": {"Camera": {}}}]})");
    EXPECT_EQ(cameras.CarCamera(), own.Get<FlightCamera>());
    EXPECT_FALSE(follow->Owner().IsActive());
    own.Destroy();
    RunFrames(1);
    EXPECT_EQ(cameras.CarCamera(), follow);
    EXPECT_TRUE(follow->Owner().IsActive());
}

TEST(FlightCameraAngles, AreWrappedOnceThenClamped) {
    struct Case {
        float angle, min, max, expected;
    };
    for (const Case& c : {Case{370, -10, 60, 10}, Case{-370, -20, 60, -10}, Case{200, -10, 60, 60},
                          Case{-30, -10, 60, -10}, Case{720, -10, 400, 360}}) {
        EXPECT_EQ(FlightCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
    }
}

}  // namespace
}  // namespace game
