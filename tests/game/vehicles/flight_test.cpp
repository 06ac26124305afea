#include "game/input/player_input.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/vehicles/aircraft/flight_simulator.h"
#include "platform/input/input_feed.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

/// The airplane 30 m above an endless runway, heading `yaw`, with its flight manager and the level's gauges.
class FlightTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        if (withSteeringButtons) {
            Spawn(R"({"components": {"SteeringOptionsManager": {}}})");
            buttons = Spawn(R"({"components": {"SteeringButtonsControll": {}}})").Get<SteeringButtonsControll>();
        }
        Templates::Require("Prefabs/PerLevel/Flight/FlightGauges").Clone();
        Spawn(R"({"layer": "Road", "components": {"BoxCollider": {"center": [0, -1, 0], "size": [30000, 2, 30000]}}})");
        flight = Spawn(R"({"components": {"FlightManager": {"wheelsLayer": ["Wheel"], "landingAreaLayer": ["Road"]}}})")
                     .Get<FlightManager>();
        plane = Templates::Require("Prefabs/PerLevel/Vehicles/Airplane/Normal/Car")
                    .Clone({0, 30, 0}, Quaternion::Euler(0, yaw, 0))
                    .GetInChildren<FlightSimulator>();
        plane->VehicleCollision.Subscribe(&*plane, [this](const Collision&) { ++reports; });
        PlayerInput::Instance().SetUseRemote(true);
        RunFrames(2);
    }

    /// Drops a box of a layer onto the airplane, and runs until it has landed there.
    void DropOnto(std::string_view layer) {
        Object& box = Spawn(fmt::format(
            R"({{"layer": "{}", "components": {{"RigidBody": {{"mass": 50}}, "BoxCollider": {{"size": [1, 1, 1]}}}}}})",
            layer));
        box.SetPosition(plane->Owner().Position() + Vector3(0, 4, 0));
        RunSeconds(1.5);
    }

    float yaw = 0;
    bool withSteeringButtons = false;
    Ref<SteeringButtonsControll> buttons;
    Ref<FlightManager> flight;
    Ref<FlightSimulator> plane;
    int reports = 0;
};

class FlightHeadingEastTest : public FlightTest {
public:
    void SetUp() override {
        yaw = 90;
        FlightTest::SetUp();
    }
};

class FlightSteeringTypeTest : public FlightTest {
public:
    void SetUp() override {
        withSteeringButtons = true;
        FlightTest::SetUp();
    }
};

// Tilting steers once the player picks the tilt layout, without the stick's inversion; the stick layout brings the
// stick back.
TEST_F(FlightSteeringTypeTest, TheChosenLayoutPicksTiltOrStick) {
    platform::InputFeed::SetAcceleration({0.25f, -0.3f, -0.5f});
    PlayerInput::Instance().SetCyclicUpDown(0.5f);
    flight->SetInvertInputMode(true);
    buttons->SteeringTypeChanged.Raise(2);
    RunFrames(2);
    EXPECT_FLOAT_EQ(flight->axisHorizontal, -0.5f);
    EXPECT_FLOAT_EQ(flight->axisVertical, 0.4f);
    buttons->SteeringTypeChanged.Raise(3);
    RunFrames(2);
    EXPECT_FLOAT_EQ(flight->axisVertical, 0.4f);
    buttons->SteeringTypeChanged.Raise(1);
    RunFrames(2);
    EXPECT_FLOAT_EQ(flight->axisVertical, -0.5f);
}

// A respawn point saved on the ground is raised to a height the airplane can fly from, in the saved point itself.
TEST_F(FlightTest, ARespawnPointOnTheGroundIsRaisedTo35) {
    flight->numberOfVisitedWaypoints = 1;
    flight->SaveAirplaneData({.airplaneRot = Quaternion::Identity(), .airplanePos = {5, 3, 5}, .wasOnLand = true});
    flight->AnotherGo_airplane();
    RunFrames(2);
    EXPECT_EQ(flight->SavedAirplaneData().airplanePos, Vector3(5, 35, 5));
    EXPECT_EQ(plane->respPos, Vector3(5, 35, 5));
    EXPECT_NEAR(plane->Owner().Position().y, 35, 0.01f);
}

TEST_F(FlightTest, TheStickIsInvertedOnceBetweenTheControlAndTheAxis) {
    PlayerInput::Instance().SetCyclicUpDown(0.5f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(flight->axisVertical, 0.5f);
    flight->SetInvertInputMode(true);
    RunFrames(2);
    EXPECT_FLOAT_EQ(flight->axisVertical, -0.5f);
}

TEST_F(FlightTest, WhatTheVehicleIgnoresIsNoCrashButAnythingElseIs) {
    DropOnto("IgnoreVehicleCollisions");
    EXPECT_FALSE(plane->FreezeAirplane());
    EXPECT_TRUE(plane->airplaneVisualModel->IsActive());
    EXPECT_EQ(reports, 0);

    DropOnto("Default");
    EXPECT_TRUE(plane->FreezeAirplane());
    EXPECT_FALSE(plane->airplaneVisualModel->IsActive());
    EXPECT_EQ(reports, 1);
}

TEST_F(FlightTest, TheTiltCalibrationIsStoredAtTheFirstStartAndReadBackAfter) {
    EXPECT_EQ(RemotePrefsAgent::GetFloat("accelDefx", 9), 0);
    EXPECT_EQ(RemotePrefsAgent::GetFloat("accelDefz", 9), -0.5f);
    flight->SetAccelerometerDefault({0.1f, -0.7f, -0.2f});
    const Ref<FlightManager> next = Spawn(R"({"components": {"FlightManager": {}}})").Get<FlightManager>();
    RunFrames(2);
    EXPECT_EQ(next->accelerometerDefault(), Vector3(0.1f, -0.7f, -0.2f));
}

// Held at 0.7 of its thrust until play starts, the speed needle stands 0.7 of 280 degrees clockwise from the top; the
// compass turns north to the left of the nose.
TEST_F(FlightHeadingEastTest, TheGaugesShowTheHeadingAndTheSpeed) {
    ASSERT_TRUE(plane->arrow_north && plane->arrow_compass_rot_bone && plane->arrow_speedMeter);
    RunSeconds(4);
    EXPECT_NEAR(plane->arrow_north->Rotation().EulerAngles().z, 90, 1);
    EXPECT_NEAR(plane->arrow_speedMeter->LocalRotation().EulerAngles().z, 360 - 0.7f * 280, 2);
}

}  // namespace
}  // namespace game
