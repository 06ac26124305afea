/*
 * Runs debug GUI code inside a component's OnDebugGui and drives it with a fed mouse and keyboard.
 * Show installs a draw function and runs frames, the test finds widgets by their text and clicks
 * them, and later frames carry the result into the captured variables. Variables captured by
 * reference must outlive the frames that draw them.
 */
#include "platform/debug_gui/debug_gui.h"

#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "tests/support/engine_test.h"

namespace platform {
namespace {

struct GuiScript : Component {
    std::function<void()> draw;
    void OnDebugGui() override { draw(); }
};

REGISTER(GuiScript, Component) {}

class DebugGuiTest : public EngineTest {
public:
    GuiScript& Show(std::function<void()> draw) {
        // The draw function is set inside Add, since calling an empty std::function throws.
        GuiScript& script = Object::Create("Gui").Add<GuiScript>([&](GuiScript& made) { made.draw = draw; });
        RunFrames(3);
        return script;
    }
    // The GUI measures y from the top and the input from the bottom, hence the flip.
    void MoveTo(Vector2 point) { InputFeed::MoveMouse({point.x, Screen::Size().y - point.y}); }
    void SetKey(Key key, bool down) {
        InputFeed::SetKey(key, down);
        RunFrames();
    }
    void Click(Vector2 point) {
        MoveTo(point);
        SetKey(Key::MouseLeft, true);
        SetKey(Key::MouseLeft, false);
    }
    void Click(std::string_view text) { Click(DebugGui::FindWidget(text).value().Center()); }
};

TEST_F(DebugGuiTest, OnlyTheButtonOfLowestDepthIsClickedAndOnlyOnce) {
    std::string clicks;
    for (const int depth : {1, 0, 2}) {
        Show([&clicks, depth] {
            DebugGui::SetDepth(depth);
            if (DebugGui::Button(std::to_string(depth), Rect(10, 20, 100, 40))) clicks += std::to_string(depth);
        });
    }
    EXPECT_EQ(DebugGui::FindWidget("0"), Rect(10, 20, 100, 40));
    // The three buttons share one rectangle, and a covered widget is not found.
    EXPECT_FALSE(DebugGui::FindWidget("1"));
    MoveTo({50, 30});
    SetKey(Key::MouseLeft, true);
    EXPECT_TRUE(DebugGui::HoldsPointer());
    SetKey(Key::MouseLeft, false);
    RunFrames(2);
    EXPECT_EQ(clicks, "0");
    EXPECT_FALSE(DebugGui::HoldsPointer());
}

TEST_F(DebugGuiTest, AScrollViewLeavesRoomForTheRowBelowItAndARowSharesItsWidth) {
    Vector2 scroll;
    Show([&] {
        DebugGui::Area({100, 100, 400, 300}, [&] {
            DebugGui::ScrollView(scroll, {}, [] {
                for (int i = 0; i < 50; ++i) DebugGui::Label(fmt::format("line {}", i));
            });
            DebugGui::Row([] {
                DebugGui::Button("Fixed", GuiSize{.width = 96, .height = 40});
                DebugGui::Button("Rest", GuiSize{.height = 40});
            });
        });
    });
    // The row takes the bottom 40 of the area: 400 - 40 = 360. Fixed ends at 196, a gap of 4
    // follows, and Rest fills the 300 up to 500.
    EXPECT_EQ(DebugGui::FindWidget("Rest"), Rect(200, 360, 300, 40));
    EXPECT_FALSE(DebugGui::FindWidget("line 49"));

    // A value past the end is pulled back to the end and written to scroll, so a huge number is a
    // way to jump there.
    scroll.y = std::numeric_limits<float>::max();
    RunFrames();
    EXPECT_TRUE(DebugGui::FindWidget("line 49"));
    const float end = scroll.y;
    MoveTo({200, 200});
    InputFeed::TurnWheel(1);
    RunFrames();
    EXPECT_LT(scroll.y, end);
    EXPECT_LT(end, 2000);
}

TEST_F(DebugGuiTest, TypingGoesToTheClickedFieldAndNotToTheGame) {
    std::string line = "ab";
    std::string area = "cd";
    Show([&] {
        DebugGui::TextField(line);
        DebugGui::TextArea(area, GuiSize{.height = 60});
    });
    // A field is found by its current text. End moves the caret behind that text, wherever the
    // click had set it.
    for (const char* text : {"ab", "cd"}) {
        Click(text);
        SetKey(Key::End, true);
        EXPECT_FALSE(Input::IsHeld(Key::End));
        SetKey(Key::End, false);
        InputFeed::Type("é");
        RunFrames();
    }
    EXPECT_EQ(line, "abé");
    EXPECT_EQ(area, "cdé");
    Click({900, 600});
    SetKey(Key::End, true);
    EXPECT_TRUE(Input::IsHeld(Key::End));
}

TEST_F(DebugGuiTest, AWindowIsDraggedByItsBackgroundButNotByItsWidgets) {
    Rect rect(100, 100, 300, 200);
    bool on = false;
    float value = 0;
    Show([&] {
        DebugGui::Window(1, rect, "Title", [&] {
            DebugGui::Toggle(on, "Switch");
            DebugGui::Slider(value, 0, 10, Rect(0, 100, 300, 20));
        });
    });
    // The first start is on the slider, whose rectangle counts from the window's corner: 100 + 100
    // = 200 down to 220. The second is on bare background and moves the window by (200, 10).
    for (const Vector2 start : {Vector2(250, 210), Vector2(250, 280)}) {
        MoveTo(start);
        SetKey(Key::MouseLeft, true);
        MoveTo(start + Vector2(200, 10));
        RunFrames();
        SetKey(Key::MouseLeft, false);
    }
    Click("Switch");
    EXPECT_EQ(rect, Rect(300, 110, 300, 200));
    EXPECT_EQ(value, 10);
    EXPECT_TRUE(on);
}

TEST_F(DebugGuiTest, ADialogTakesAllClicksUntilItIsGone) {
    DialogCard card{.title = "Buy?", .buttons = {"No", "Yes"}};
    std::optional<int> answer;
    int behind = 0;
    Show([&] {
        if (!answer) answer = DebugGui::Dialog(card);
    });
    Show([&] { behind += DebugGui::Button("Behind", Rect(0, 0, 100, 40)); });

    MoveTo({10, 10});
    SetKey(Key::MouseLeft, true);
    EXPECT_THAT(Input::Touches(), testing::IsEmpty());
    SetKey(Key::MouseLeft, false);
    Click("Yes");
    EXPECT_EQ(answer, 1);
    RunFrames();
    Click("Behind");
    // The press at (10, 10) landed on Behind while the dialog was up; a total of 1 shows that it
    // was swallowed.
    EXPECT_EQ(behind, 1);
}

TEST_F(DebugGuiTest, TextWrapsAndTagsTakeNoRoom) {
    Show([] {
        const GuiStyle& style = DebugGui::Skin().label;
        const float oneLine = DebugGui::TextHeight("short", 80, style);
        EXPECT_EQ(DebugGui::TextHeight("<color=red><b>short</b></color>", 80, style), oneLine);
        EXPECT_GT(DebugGui::TextHeight("several short words", 80, style), oneLine);
        // A word without spaces must be broken too, or it would stay on one line.
        EXPECT_GT(DebugGui::TextHeight(std::string(100, 'x'), 80, style), 5 * oneLine);
    });
}

TEST_F(DebugGuiTest, AFaultInsideAWindowSparesTheNextComponent) {
    Rect rect(500, 0, 200, 200);
    // The fault leaves from inside an open window and row, whose state has to be unwound before
    // the next component draws.
    GuiScript& broken = Show([&] { DebugGui::Window(1, rect, "", [] { DebugGui::Row([] { Fail("broken"); }); }); });
    Show([] { DebugGui::Label("Sound"); });
    EXPECT_THAT(TakeFaults(), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(DebugGui::FindWidget("Sound"));
    broken.SetEnabled(false);
    EXPECT_THROW(DebugGui::Label("Out of turn"), Fault);
}

}  // namespace
}  // namespace platform
