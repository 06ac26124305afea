/*
 * Plays fingers, tilt and mouse against single controls and checks what the game reads from them.
 * A test places a control, moves a finger with FingerAt, and compares the fixture's shared input,
 * or the control's own value, with numbers worked out from the finger's path. Positions are in GUI
 * units, ten screen pixels each, with the origin in the middle of the screen. Many values trail
 * the finger or wait for a frame, so how long a test runs before it reads is part of what it
 * checks.
 */
#include "game/input/driving/gear_stick.h"
#include "game/input/driving/hold_controls.h"
#include "game/input/flight/levers.h"
#include "game/input/steering/steering_controls.h"
#include "game/input/steering/steering_options_manager.h"
#include "game/input/widgets/drag_slider.h"
#include "game/input/widgets/dynamic_dpad.h"
#include "game/rewind/game_state_recorder.h"
#include "game/ui/touch/observer_touch.h"
#include "platform/render/screen.h"
#include "platform/storage/stored_settings.h"
#include "tests/game/input/input_test.h"

namespace game {
namespace {

using testing::ElementsAre;

// Enabling order picks the control: second is added last and gives 0.5, then switching first off
// and on makes it the latest and gives -1.
TEST_F(InputTest, TheControlEnabledLastIsReadUnlessTheLevelDrives) {
    AnalogInputHelper& first = AnalogInputHelper::AddTo(Object::Create("First"), "Steer");
    AnalogInputHelper& second = AnalogInputHelper::AddTo(Object::Create("Second"), "Steer");
    first.SetValue(-1);
    second.SetValue(0.5f);
    EXPECT_EQ(input.Steer(), 0.5f);

    first.SetEnabled(false);
    first.SetEnabled(true);
    input.SetSteer(0.25f);
    EXPECT_EQ(input.Steer(), -1);

    // The 0.25 stored by SetSteer counts only from here on. The device reading stays available
    // beside it and still gives -1.
    input.SetUseRemote(true);
    EXPECT_EQ(input.Steer(), 0.25f);
    EXPECT_EQ(input.GetDeviceSteerInput(), -1);

    // Once the control being read is destroyed the device gives 0. It does not fall back to the
    // 0.5 that second still holds.
    first.Owner().DestroyNow();
    EXPECT_EQ(input.GetDeviceSteerInput(), 0);
}

// Half steering at 100 degrees puts the lock at 200. The finger goes on past a full turn, to 400
// degrees, so a wheel that only looked at the finger's direction would read 40 degrees, or 0.2,
// instead of 1.
TEST_F(InputTest, TheWheelFollowsTheFingerToItsLockAndReturns) {
    const InputControll& wheel = *Place("Controls/SteeringWheel").Get<SteeringWheelGUI>();
    const auto circle = [&](int from, int to) {
        for (int degrees = from; degrees <= to; degrees += 10) {
            // The negative angle carries the finger clockwise from the top, at a radius of 12,
            // which steers to the positive side.
            const Vector3 at = Quaternion::Euler(0, 0, static_cast<float>(-degrees)) * Vector3(0, 12, 0);
            FingerAt(at.x, at.y);
        }
    };
    circle(0, 100);
    EXPECT_NEAR(input.Steer(), 0.5f, 0.01f);
    circle(110, 400);
    EXPECT_EQ(input.Steer(), 1);

    InputFeed::LiftFinger(1);
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames(1);
        EXPECT_LE(std::abs(wheel.Value()), 1) << "the return never turns past the lock";
    }
    // Together with the five frames above this is about half a second, and the wheel is half way
    // back from 1. The whole return takes about a second.
    RunSeconds(0.42);
    EXPECT_NEAR(input.Steer(), 0.5f, 0.05f);
    RunSeconds(0.6);
    EXPECT_EQ(input.Steer(), 0);
}

// The response is not linear: a tilt of 0.2 steers only 0.062, while -0.5 already reaches full
// lock at -1.
TEST_F(InputTest, TiltIsGentleNearLevel) {
    Place("Controls/Tilt");
    input.SetSteeringSensitivity(0);
    for (const auto& [tilt, steer] : {std::pair{0.0f, 0.0f}, {0.2f, 0.062f}, {-0.5f, -1.0f}}) {
        InputFeed::SetAcceleration({tilt, 0, -1});
        RunFrames(2);
        EXPECT_NEAR(input.Steer(), steer, 0.001f) << tilt;
    }
    // A range without width steers as at the vehicle's own sensitivity, rather than dividing by nothing.
    input.minSteerSensitivity = input.maxSteerSensitivity = 0.8f;
    input.SetSteeringSensitivity(0.8f);
    InputFeed::SetAcceleration({0, 0, -1});
    RunFrames(2);
    // Zero divided by the zero width would be NaN, which compares unequal to everything, so this
    // exact check would fail on it.
    EXPECT_EQ(input.Steer(), 0);
    InputFeed::SetAcceleration({0.2f, 0, -1});
    RunFrames(2);
    EXPECT_NEAR(input.Steer(), 0.062f, 0.001f);
}

// Both controls take a press with the next frame, but they differ on release: the pedal drops to 0
// within the call, while the lever keeps 1 until a frame has run.
TEST_F(InputTest, APressIsPublishedWithTheNextFrameAndAPedalLetsGoAtOnce) {
    ObserverTouch touch;
    Pedal& pedal = *Place("Controls/Throttle").GetInChildren<Pedal>();
    HandBrake& lever = *Place("Controls/Handbrake").Get<HandBrake>();
    // The list spells out its type because a Pedal* and a HandBrake* give no common element type
    // to deduce.
    for (HoldControll* control : std::initializer_list<HoldControll*>{&pedal, &lever}) {
        control->HandleColliderTouchDown(touch);
        EXPECT_EQ(control->Value(), 0);
        RunFrames(1);
        EXPECT_EQ(control->Value(), 1);
        RunFrames(30);  // Long enough for the pedal's inner value to settle.
        EXPECT_EQ(control->Value(), 1);
    }
    pedal.HandleColliderTouchUp(touch);
    EXPECT_EQ(pedal.Value(), 0);
    lever.HandleColliderTouchUp(touch);
    EXPECT_EQ(lever.Value(), 1);
    RunFrames(1);
    EXPECT_EQ(lever.Value(), 0);

    // Pressed and let go between two frames, it never reads as pressed.
    pedal.HandleColliderTouchDown(touch);
    pedal.HandleColliderTouchUp(touch);
    RunFrames(1);
    EXPECT_EQ(pedal.Value(), 0);
}

// The pedals are moved by 20, so the brake is touched at 20 - 7 = 13 and the throttle at 20 + 7 =
// 27. One finger stays down throughout, and leaving both pedals upwards releases them without a
// lift.
TEST_F(InputTest, AFingerSlidesFromPedalToPedalWhereverTheyAreMoved) {
    Place("Controls/Pedals").SetPosition({20, 0, 0});
    const auto pedals = [&] { return Vector2(input.Brakes(), input.Throttle()); };
    FingerAt(13, -4);
    EXPECT_EQ(pedals(), Vector2(1, 0));
    FingerAt(14, -4);
    FingerAt(27, -4);
    EXPECT_EQ(pedals(), Vector2(0, 1));
    FingerAt(13, 10);
    EXPECT_EQ(pedals(), Vector2(0, 0));
    FingerAt(27, 10);
    Lift();
    EXPECT_EQ(pedals(), Vector2(0, 0));
}

TEST_F(InputTest, TheGearStickStandsStillUnlessTheRecorderRecords) {
    GameStateRecorder& recorder = *Spawn(R"({"components": {"GameStateRecorder": {}}})").Get<GameStateRecorder>();
    const GearStick& stick = *Place("Controls/GearStick").Get<GearStick>();
    // Reports whether one tap changed the stick's state, whichever state it was in, so the same
    // check serves for both directions.
    const auto tap = [&] {
        const int before = stick.State();
        FingerAt(0, 0);
        Lift();
        return stick.State() != before;
    };
    for (const RecorderState state : {RecorderState::Idle, RecorderState::Rewinding, RecorderState::ForcingRewind}) {
        recorder.SetState(state);
        EXPECT_FALSE(tap()) << static_cast<int>(state);
    }
    recorder.SetState(RecorderState::Recording);
    // Two taps in a row must both count, which shows that the stick can be moved again after the
    // first.
    EXPECT_TRUE(tap());
    EXPECT_TRUE(tap());
}

TEST_F(InputTest, TheAnalogBarHasADeadZoneAndStaysWhereItIsLeft) {
    Place("Flight/AnalogBar");
    // A finger 0.7 above the middle is still in the dead zone. Above it the bar feeds the throttle
    // and below it the brakes, and the two seconds after the lift would expose a lever that
    // springs back.
    const struct { float y, throttle, brakes; } cases[] = {{0.7f, 0, 0}, {16, 1, 0}, {-16, 0, 1}, {7.2f, 0.6f, 0}};
    for (const auto& each : cases) {
        FingerAt(0, each.y);
        Lift();
        RunSeconds(2);
        EXPECT_NEAR(input.Throttle(), each.throttle, 0.001f) << each.y;
        EXPECT_NEAR(input.Brakes(), each.brakes, 0.001f) << each.y;
    }
}

TEST_F(InputTest, AnAnalogBarEnabledAgainShowsItsLeverWithTheValueItGives) {
    AnalogBarController& bar = *Place("Flight/AnalogBar").GetInChildren<AnalogBarController>();
    const Vector3 rest = bar.leverTrans->LocalPosition();
    FingerAt(0, 16);
    Lift();
    RunSeconds(2);
    // The lever has to be away from rest first, or the checks after enabling would pass without
    // anything having been reset.
    ASSERT_NEAR(input.Throttle(), 1, 0.001f);
    bar.SetEnabled(false);  // As when its layout is hidden and shown again.
    bar.SetEnabled(true);
    RunFrames(2);
    EXPECT_NEAR(input.Throttle(), 0, 0.001f);
    EXPECT_EQ(bar.leverTrans->LocalPosition(), rest);
}

// The value follows the distance dragged, not the place touched: the first touch leaves it at 0
// for a whole second, and only the 12 units upwards raise it to 0.5.
TEST_F(InputTest, TheThrottleLeverDoesNotJumpToTheFinger) {
    Place("Flight/ThrottleLever");
    FingerAt(0, 0);
    RunSeconds(1);
    EXPECT_NEAR(input.Throttle(), 0, 0.001f);
    FingerAt(0, 12);
    RunSeconds(3);
    EXPECT_NEAR(input.Throttle(), 0.5f, 0.01f);
}

TEST_F(InputTest, TheFlightStickCentresOnEachNewTouch) {
    Place("Flight/FlightStick");
    const auto cyclic = [&] { return Vector2(input.CyclicLeftRight(), input.CyclicUpDown()); };
    // Two different starting points must give the same result. From either, the finger moves 30 to
    // the right and 4 down, which reads as (1, -0.5).
    for (float x : {10.0f, -15.0f}) {
        FingerAt(x, 5);
        EXPECT_LT(cyclic().Length(), 0.01f);
        FingerAt(x + 30, 1);
        RunSeconds(1);
        EXPECT_LT(Distance(cyclic(), Vector2(1, -0.5f)), 0.01f);
        Lift();
        EXPECT_EQ(cyclic(), Vector2::Zero());
        RunSeconds(1);
    }
}

// The finger only holds the touch and stays at (10, 5). The movement of 30 right and 4 down comes
// from the mouse alone, which must be at the starting point before the touch begins.
TEST_F(InputTest, UnderTheEditorTheFlightStickFollowsTheMouse) {
    options.editor = true;
    Relaunch();
    SpawnGui();
    Place("Flight/FlightStick");
    const auto mouseAt = [](float x, float y) { InputFeed::MoveMouse(Vector2(640 + x * 10, 360 + y * 10)); };
    mouseAt(10, 5);
    FingerAt(10, 5);
    mouseAt(40, 1);
    RunSeconds(1);
    // Relaunch starts the game anew, so the instance is fetched again instead of using the
    // fixture's input.
    PlayerInput& relaunched = PlayerInput::Instance();
    EXPECT_LT(Distance(Vector2(relaunched.CyclicLeftRight(), relaunched.CyclicUpDown()), Vector2(1, -0.5f)), 0.01f);
}

TEST_F(InputTest, TheDpadShapesItsAxes) {
    Screen::SetDpi(0);
    const struct {
        std::string style;
        Vector2 drag, axes;
    } cases[] = {
        {R"("usePrecision": false)", {3, 4}, {0.6f, 0.8f}},
        {R"("usePrecision": true)", {3, 1}, {0.375f, 0.125f}},
        {R"("usePrecision": true)", {0.6f, 0.6f}, {0, 0}},
        {R"("usePrecision": true, "useAxesBias": true)", {1.5f, 6}, {0, 0.75f}},
        {R"("useAbsoluteValues": true)", {0.5f, -20}, {0, -1}},
    };
    // With ten pixels to a unit, the precise drag (3, 1) is 30 and 10 pixels, over 80 gives
    // (0.375, 0.125). Without precision only the direction counts, so (3, 4) becomes (0.6, 0.8). A
    // drag of (0.6, 0.6) is about 8.5 pixels long, inside the dead zone of 10. With the bias, 15
    // pixels sideways fall under 20 and read 0, while 60 upwards give 0.75.
    for (const auto& each : cases) {
        // Radius 80 pixels, dead zones 10 and 20.
        Object& object = Spawn(R"({"components": {"DynamicDpad": {"baseScreenHeight": 360, )" + each.style + "}}}");
        FingerAt(-30, 0);
        FingerAt(-30 + each.drag.x, each.drag.y);
        EXPECT_LT(Distance(object.Get<DynamicDpad>()->Axes(), each.axes), 0.001f) << each.style;
        Lift();
        EXPECT_FALSE(object.Get<DynamicDpad>()->HasTouch());
        object.DestroyNow();
    }
}

TEST_F(InputTest, TheSliderTrailsItsHandleWhileTheGameIsPaused) {
    DragSlider& slider = *Spawn(R"({"layer": "GUI", "children": [{"name": "Handle"}], "components": {
        "BoxCollider": {"size": [40, 8, 0]}, "ObserverCollider": {"cancelOnExitCollider": false},
        "BoundsObject": {"boundsMode": "MainCollider"}, "DragSlider": {"sliderHandle": "Handle", "lerpValue": true}}})")
                              .Get<DragSlider>();
    // With the time scale at 0 the handle can only advance on real time.
    Time::SetScale(0);
    RunFrames(2);
    FingerAt(-10, 0);
    EXPECT_GT(slider.Value(), 0.5f);
    RunSeconds(2);
    // The collider spans -20 to 20, so a finger at -10 stands for (-10 + 20) / 40 = 0.25.
    EXPECT_NEAR(slider.Value(), 0.25f, 0.001f);

    // Come to rest, it takes the next move at once: its last step was long ago.
    FingerAt(9, 0);
    FingerAt(10, 0);
    EXPECT_NEAR(slider.Value(), 0.75f, 0.001f);

    // A value set from code is kept as given, even beyond 1, while the handle stops at the right
    // edge, 20.
    slider.SetValue(1.5f);
    EXPECT_EQ(slider.Value(), 1.5f);
    EXPECT_EQ(slider.sliderHandle->Position().x, 20);
}

// A tap sets the value, so the bar shows it at once rather than the value before.
TEST_F(InputTest, ATappedSliderDrawsItsBarAtOnce) {
    DragSlider& slider = *Spawn(R"({"layer": "GUI", "children": [{"name": "Handle"}, {"name": "Bar"}], "components": {
        "BoxCollider": {"size": [40, 8, 0]}, "ObserverCollider": {},
        "BoundsObject": {"boundsMode": "MainCollider"}, "DragSlider": {"sliderHandle": "Handle", "currentValueBar": "Bar"}}})")
                              .Get<DragSlider>();
    RunFrames(2);
    FingerAt(-10, 0);
    EXPECT_NEAR(slider.Value(), 0.25f, 0.001f);
    EXPECT_NEAR(slider.currentValueBar->LocalScale().x, 0.25f, 0.001f);
}

TEST_F(InputTest, APreciseColliderTellsTapsFromDrags) {
    ObserverCollider& collider =
        *Spawn(
             R"({"layer": "GUI", "components": {"BoxCollider": {"size": [40, 8, 0]}, "ExtendedObserverCollider": {}}})")
             .Get<ObserverCollider>();
    std::vector<std::string> heard;
    collider.TouchUp.Subscribe(this, [&] { heard.push_back("up"); });
    collider.TouchCancel.Subscribe(this, [&] { heard.push_back("cancel"); });
    collider.BeginMove.Subscribe(this, [&] { heard.push_back("begin"); });
    collider.EndMove.Subscribe(this, [&] { heard.push_back("end"); });
    RunFrames(2);

    // Moving 4 units still counts as a tap and gives only "up". Reaching 6 begins a drag and
    // cancels the touch, and coming back to 1 does not turn it into a tap again.
    for (float x : {0.0f, 2.0f, 4.0f}) FingerAt(x, 0);
    Lift();
    for (float x : {0.0f, 2.0f, 6.0f, 1.0f}) FingerAt(x, 0);
    Lift();
    EXPECT_THAT(heard, ElementsAre("up", "begin", "cancel", "end"));
}

// The stored values are written before the HUD is placed, and 17 names no layout. Asking for Boat2
// afterwards logs one line and still leaves an active layout current.
TEST_F(InputTest, ABadStoredTypeOrSetupStillLeavesALayout) {
    StoredSettings::SetInt("SteeringTypeSteeringOptionsManager+SteeringSetup", 17);
    StoredSettings::SetInt("SteeringHandSteeringOptionsManager+SteeringSetup", 1);
    SteeringOptionsManager& options = *Place("DrivingHud").Get<SteeringOptionsManager>();
    options.SetSetup(SteeringSetupName::Car);
    options.SetSetup(SteeringSetupName::Boat2);
    EXPECT_EQ(CountLogged("no steering setup Boat2"), 1);
    EXPECT_EQ(options.CurrentSteeringSetupObject()->Name(), "ArrowsLeft");
    EXPECT_TRUE(options.CurrentSteeringSetupObject()->IsActive());
}

}  // namespace
}  // namespace game
