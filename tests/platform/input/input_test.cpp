/*
 * Feeds raw mouse, finger, key, wheel and pad events through InputFeed, runs frames, and checks
 * what Input reports afterwards. A press and its release fed between two frames are spread over
 * several frames, so most checks look at one frame at a time. The fixture writes each frame's
 * touches as text, under the ids that Input hands out rather than the finger numbers given to the
 * feed.
 */
#include "platform/input/input.h"

#include "platform/input/input_feed.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

using testing::ElementsAre;

class InputTest : public EngineTest {
public:
    /// Runs frames and gives each one's touches as "id phase x".
    std::vector<std::string> TouchesOver(int frames) {
        // Indexed by the numeric value of the touch's phase, so the order must match the enum.
        constexpr const char* kPhases[] = {"began", "moved", "rests", "ended", "canceled"};
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            RunFrames();
            // A frame without touches still leaves an empty line, so an index in the result is a
            // frame number.
            std::string& line = seen.emplace_back();
            for (const Touch& touch : Input::Touches()) {
                line += fmt::format("{}{} {} {:.0f}", line.empty() ? "" : ", ", touch.fingerId,
                                    kPhases[static_cast<int>(touch.phase)], touch.position.x);
            }
        }
        return seen;
    }
};

TEST_F(InputTest, AMouseDragShorterThanAFrameKeepsEveryPhaseAndPlace) {
    InputFeed::MoveMouse({10, 0});
    InputFeed::SetKey(Key::MouseLeft, true);
    InputFeed::MoveMouse({20, 0});
    InputFeed::MoveMouse({30, 0});
    InputFeed::SetKey(Key::MouseLeft, false);
    InputFeed::MoveMouse({40, 0});
    // The moves to 20 and 30 fold into one frame, and the move to 40, made after the release, does
    // not show.
    EXPECT_THAT(TouchesOver(4), ElementsAre("0 began 10", "0 moved 30", "0 ended 30", ""));
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndMoveOnlyWhenTheyReallyDo) {
    InputFeed::PlaceFinger(70, {1, 0});
    InputFeed::PlaceFinger(80, {2, 0});
    RunFrames();
    InputFeed::LiftFinger(70);
    // Placing a finger again where it already is counts as resting.
    InputFeed::PlaceFinger(80, {2, 0});
    EXPECT_THAT(TouchesOver(1), ElementsAre("0 ended 1, 1 rests 2"));
    InputFeed::PlaceFinger(90, {3, 0});
    InputFeed::ReleaseAll();
    // Finger 90 takes id 0, which finger 70 has freed. ReleaseAll cancels finger 80 at once, but
    // finger 90 has to begin first, so its cancel comes a frame later.
    EXPECT_THAT(TouchesOver(3), ElementsAre("1 canceled 2, 0 began 3", "0 canceled 3", ""));
}

TEST_F(InputTest, AFingerThatBeginsUnderACoverOrAsOneTooManyStaysHidden) {
    Input::SetCover([](Vector2 point) { return point.x < 100; });
    Input::SetMultiTouchEnabled(false);
    InputFeed::PlaceFinger(0, {50, 0});
    InputFeed::PlaceFinger(1, {200, 0});
    InputFeed::PlaceFinger(2, {300, 0});
    // Finger 0 now leaves the cover but stays hidden, because it began at x 50.
    InputFeed::PlaceFinger(0, {150, 0});
    EXPECT_THAT(TouchesOver(2), ElementsAre("0 began 200", "0 rests 200"));
}

TEST_F(InputTest, TheWheelSpreadsTwoFingersAndThenLiftsThem) {
    InputFeed::MoveMouse({500, 300});
    InputFeed::TurnWheel(2);
    const std::vector<std::string> seen = TouchesOver(40);
    // The two fingers start 60 to each side of the pointer at 500 and lift at 76 to each side.
    EXPECT_EQ(seen.front(), "0 began 440, 1 began 560");
    EXPECT_THAT(seen, testing::Contains("0 ended 424, 1 ended 576"));
    EXPECT_EQ(seen.back(), "");
}

TEST_F(InputTest, AKeyTappedWithinAFrameGoesDownInOneAndUpInTheNextUnlessTaken) {
    InputFeed::SetKey(Key::Escape, true);
    InputFeed::SetKey(Key::Escape, false);
    RunFrames();
    EXPECT_TRUE(Input::WentDown(Key::Escape));
    RunFrames();
    EXPECT_TRUE(Input::WentUp(Key::Escape));

    Input::SetKeysTaken(true);
    InputFeed::SetKey(Key::W, true);
    RunFrames();
    EXPECT_FALSE(Input::IsHeld(Key::W));
    // Taken keys do not read as held, yet the change is still listed.
    EXPECT_EQ(Input::KeyChanges().size(), 1u);
    EXPECT_TRUE(Input::Pads().empty());
}

TEST_F(InputTest, TheKeyboardBecomesAPadAndTheLastUsedPadIsActive) {
    std::vector<size_t> counts;
    Input::PadConnected->Subscribe(this, [&] { counts.push_back(Input::Pads().size()); });
    Input::PadDisconnected->Subscribe(this, [&] { counts.push_back(Input::Pads().size()); });
    InputFeed::ConnectPad(3, "Real");
    InputFeed::SetKey(Key::A, true);
    RunFrames();
    EXPECT_TRUE(Input::ActivePad()->IsKeyboard());
    EXPECT_EQ(Input::ActivePad()->Value(PadControl::LeftStickX), -1);
    EXPECT_EQ(Input::Axis("Horizontal"), -1);
    EXPECT_EQ(Input::Axis("joystickAxis1"), 0);

    InputFeed::SetPadControl(3, PadControl::Command, 1);
    InputFeed::SetPadControl(3, PadControl::Command, 0);
    RunFrames();
    EXPECT_TRUE(Input::ActivePad()->WasPressed(PadControl::Command));
    EXPECT_TRUE(Input::WentDown(Key::PadButton10));

    InputFeed::DisconnectPad(3);
    RunFrames();
    EXPECT_TRUE(Input::ActivePad()->IsKeyboard());
    // Each handler runs after the list has changed: the real pad makes 1, the keyboard 2, and the
    // disconnection leaves 1.
    EXPECT_THAT(counts, ElementsAre(1, 2, 1));
}

TEST_F(InputTest, AKeyHoldsAFingerOnItsControlAndTheWheelSparesButtons) {
    WriteResource("Settings/Input.json", R"({
        "fingerKeys": [{"key": "Space", "controls": ["Covered", "Lever"]}], "touchLayers": [["GUI"]]})");
    Spawn(R"({"layer": "GUI", "children": [
        {"name": "Eye", "position": [0, 0, -50], "components": {"Camera": {"orthographic": true, "orthographicSize": 36}}},
        {"name": "Covered", "position": [20, 0, 1], "components": {"BoxCollider": {"size": [5, 5, 0]}}},
        {"name": "Lever", "position": [20, 0, 0], "components": {"BoxCollider": {"size": [20, 20, 0]}}}]})");
    InputFeed::SetKey(Key::Space, true);
    // This agrees with a view 1280 by 720: 72 units of height give 10 pixels a unit, so x 20 lies
    // 200 right of the centre at 640.
    EXPECT_THAT(TouchesOver(2), ElementsAre("0 began 840", "0 rests 840"));
    InputFeed::SetKey(Key::Space, false);
    EXPECT_THAT(TouchesOver(2), ElementsAre("0 ended 840", ""));

    InputFeed::MoveMouse({840, 360});
    InputFeed::TurnWheel(1);
    EXPECT_THAT(TouchesOver(1), ElementsAre(""));
}

}  // namespace
}  // namespace platform
