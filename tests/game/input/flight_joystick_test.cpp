#include "game/input/flight/flight_sticks.h"
#include "game/input/widgets/dynamic_dpad.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "game/ui/touch/observer_collider.h"
#include "game/vehicles/aircraft/flight_simulator.h"
#include "game/vehicles/aircraft/heli_controller.h"
#include "tests/game/input/input_test.h"

namespace game {
namespace {

/// The arcade airplane's stick in mid-screen, with a flight manager that inverts the pitch.
class FlightJoystickTest : public InputTest {
public:
    void SetUp() override {
        InputTest::SetUp();
        flight = Spawn(R"({"components": {"FlightManager": {}}})").Get<FlightManager>();
        RunFrames(1);
        stick = Place("Flight/ArcadeStick").Get<FlightJoystick>();
        flight->SetInvertInputMode(true);
    }

    /// Holds the stick and pushes it all the way up.
    void PushUp() {
        FingerAt(0, 0);
        for (int i = 0; i < 10; ++i) FingerAt(0, 30);
    }

    Ref<FlightManager> flight;
    Ref<FlightJoystick> stick;
};

TEST_F(FlightJoystickTest, ThePitchIsInvertedOnceWhetherOrNotTheManagerFliesAnAirplane) {
    PushUp();
    EXPECT_TRUE(flight->joystickIsInUse);
    EXPECT_NEAR(input.CyclicUpDown(), -1, 0.05f);
    Lift();
    EXPECT_EQ(input.CyclicUpDown(), 0);
    EXPECT_FALSE(flight->joystickIsInUse);

    // The airplane inverts the stick for itself, so the stick reports the finger as it is.
    flight->flightSim = Templates::Require("Prefabs/PerLevel/Vehicles/Airplane/Normal/Car")
                            .Clone({0, 30, 0}, Quaternion::Identity())
                            .GetInChildren<FlightSimulator>();
    RunFrames(2);
    PushUp();
    EXPECT_NEAR(input.CyclicUpDown(), 1, 0.05f);
    EXPECT_NEAR(flight->axisVertical, -1, 0.05f);
}

TEST_F(FlightJoystickTest, ACancelledTouchLetsGoAsALiftedOneDoes) {
    stick->Owner().Get<ObserverCollider>()->cancelOnExitCollider = true;
    flight->SetInvertInputMode(false);
    FingerAt(0, 0);
    FingerAt(1, 1);
    EXPECT_TRUE(stick->UseJoy());
    FingerAt(60, 30);  // Far off its area: the touch is cancelled.
    EXPECT_FALSE(stick->UseJoy());
    EXPECT_EQ(input.CyclicUpDown(), 0);
    EXPECT_EQ(input.CyclicLeftRight(), 0);
    EXPECT_FALSE(flight->joystickIsInUse);
}

/// The settings rows of the flight stick, with the invert switch in mid-screen, beside a flight manager.
class InvertSwitchTest : public InputTest {
public:
    void SetUp() override {
        InputTest::SetUp();
        flight = Spawn(R"({"components": {"FlightManager": {}}})").Get<FlightManager>();
        flight->InvertInput.Subscribe(this, [this](bool invert) { heard.push_back(invert); });
        Spawn(R"({"layer": "GUI", "position": [-30.5, 9, 0], "include": "Prefabs/Gui/FlightRows"})");
        RunFrames(2);
        heard.clear();
    }

    void Touch() {
        FingerAt(0, 0);
        Lift();
    }

    Ref<FlightManager> flight;
    std::vector<bool> heard;
};

TEST_F(InvertSwitchTest, ATouchTogglesTheStoredChoiceAndTellsTheFlightManagerTwice) {
    Touch();
    EXPECT_THAT(heard, testing::ElementsAre(true, true));
    EXPECT_TRUE(flight->isInputModeInvert);
    EXPECT_EQ(RemotePrefsAgent::GetInt("invertInput", 100), 1);
    heard.clear();
    Touch();
    EXPECT_THAT(heard, testing::ElementsAre(false, false));
    EXPECT_EQ(RemotePrefsAgent::GetInt("invertInput", 100), 0);
}

/// The helicopter's cyclic d-pad, which takes fingers on the lower right of the screen.
using CyclicDpadTest = InputTest;

TEST_F(CyclicDpadTest, ItTiltsOnlyAHelicopterAndOnlyPastATenth) {
    Object& cyclic = Place("Flight/CyclicDpad");
    const DynamicDpad& dpad = *cyclic.GetInChildren<DynamicDpad>();
    const auto pushTo = [&](float x, float y) {
        InputFeed::PlaceFinger(1, Vector2(1000, 150));
        RunFrames(2);
        InputFeed::PlaceFinger(1, Vector2(1000 + x, 150 + y));
        RunFrames(2);
    };
    pushTo(0, 30);
    EXPECT_GT(dpad.Y(), 0.3f);
    EXPECT_EQ(input.CyclicUpDown(), 0);  // No helicopter: nothing is written.
    InputFeed::LiftFinger(1);
    RunFrames(2);

    Templates::Require("Prefabs/PerLevel/Vehicles/Helicopter/Normal/Car").Clone({0, 0, 0}, Quaternion::Identity());
    RunFrames(1);
    int heldBack = 0, passed = 0;
    for (float x = 0; x <= 16; x += 0.5f) {
        pushTo(x, 30);
        const float sideways = dpad.X();
        const bool past = std::abs(sideways) > 0.1f;
        (past ? passed : heldBack) += sideways != 0;
        EXPECT_EQ(input.CyclicLeftRight(), past ? sideways : 0) << x;
        EXPECT_EQ(input.CyclicUpDown(), dpad.Y()) << x;
        InputFeed::LiftFinger(1);
        RunFrames(2);
    }
    EXPECT_GT(heldBack, 0);
    EXPECT_GT(passed, 0);
}

}  // namespace
}  // namespace game
