/*
 * Drives one canvas, rebuilt for each test, with fed fingers and pads, and reads back screen
 * rectangles, values and the clicks list. Fed input and layout changes take effect as frames run,
 * so the helpers run frames after each step. The constructor adds the cells, whose click handlers
 * write to the fixture.
 */
#include "platform/canvas/canvas.h"

#include "platform/canvas/layouts.h"
#include "platform/input/input_feed.h"
#include "platform/render/screen.h"
#include "tests/support/engine_test.h"

namespace platform::canvas {
namespace {

/// A column in the middle of the screen: a strip, a slider, and a scrolling grid of six buttons.
class CanvasTest : public EngineTest {
public:
    CanvasTest() {
        for (int i = 0; i < 6; ++i) {
            Object& cell = Object::Create(std::to_string(i), root.FindDescendant("Grid"));
            cell.Add<Element>();
            cell.Add<Image>();
            cell.Add<Button>().Clicked.Subscribe(this, [this, i] { clicks.push_back(i); });
        }
        RunFrames();
    }

    Element& Find(std::string_view name) { return *root.FindDescendant(name)->Get<Element>(); }
    Vector2 CentreOf(std::string_view name) { return Find(name).ScreenRect().Center(); }
    void Tap(Vector2 point) { Drag(point, point); }
    // Each position gets a frame of its own, so press, move and release arrive apart.
    void Drag(Vector2 from, Vector2 to) {
        for (const Vector2 point : {from, to}) {
            InputFeed::PlaceFinger(0, point);
            RunFrames();
        }
        InputFeed::LiftFinger(0);
        RunFrames();
    }
    void Push(PadControl control, float value) {
        for (const float now : {value, 0.0f}) {
            InputFeed::SetPadControl(0, control, now);
            RunFrames();
        }
    }

    Object& root = Spawn(R"({"components": {"Canvas": {"inputSwitch": "Switch", "navigable": true}}, "children": [
        {"name": "Switch"},
        {"name": "Column", "components": {"Element": {"size": [400, 0]}, "Stack": {}}, "children": [
            {"name": "Strip", "components": {"Element": {"minSize": [0, 100]}}},
            {"name": "Slider", "components": {"Element": {"size": [0, 40]}, "Image": {},
                                              "Slider": {"value": 50, "minValue": 10, "maxValue": 110}}},
            {"name": "View", "components": {"Element": {"preferredSize": [0, 200]}, "Image": {},
                                            "ScrollView": {"content": "Grid"}}, "children": [
                {"name": "Grid", "components": {"Element": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]},
                                                "CanvasGrid": {"columns": 2, "cellSize": [150, 150]}}}]}]}]})");
    std::vector<int> clicks;
};

TEST_F(CanvasTest, LayoutsFollowWishesAndTheScreen) {
    // The heights 100 + 40 + 200 make 340, centred on 720: (720 - 340) / 2 = 190.
    EXPECT_EQ(Find("Column").ScreenRect(), Rect(440, 190, 400, 340));
    EXPECT_EQ(Find("3").ScreenRect(), Rect(640, 90, 150, 150));

    Find("Strip").minSize.y = 0;
    Screen::Resize(2560, 2000);
    RunFrames();
    // Twice the width means twice the scale: without the strip, 240 units become 480 pixels, and
    // (2000 - 480) / 2 = 760.
    EXPECT_EQ(Find("View").ScreenRect(), Rect(880, 760, 800, 400));
    EXPECT_EQ(Find("View").ScreenToLocal({1480, 960}), Vector2(100, 0));
}

TEST_F(CanvasTest, ClicksNeedAVisibleControlAndInputSwitchedOn) {
    Tap(CentreOf("1"));
    // Cell 4 is centred at y 15, below the view's lower edge at 190, so this tap must not count.
    Tap(CentreOf("4"));
    root.FindChild("Switch")->SetActive(false);
    Tap(CentreOf("0"));
    EXPECT_THAT(clicks, testing::ElementsAre(1));
}

TEST_F(CanvasTest, ADragScrollsToTheEndAndIsNoClick) {
    Drag(CentreOf("0"), CentreOf("0") + Vector2(0, 600));
    RunSeconds(1);
    // Three rows of 150 less the view's 200 leave 250 to scroll, however far the finger went.
    EXPECT_EQ(Find("Grid").AnchoredPosition().y, 250);
    Tap(CentreOf("4"));
    EXPECT_THAT(clicks, testing::ElementsAre(4));
}

TEST_F(CanvasTest, ASliderFollowsTheFingerAndReportsOnlyChanges) {
    Slider& slider = *root.GetInChildren<Slider>();
    std::vector<float> values{slider.Value()};
    slider.ValueChanged.Subscribe(this, [&](float value) { values.push_back(value); });
    Tap(CentreOf("Slider"));
    Drag(CentreOf("Slider"), {1200, 0});
    slider.SetValue(500);
    // The middle of 10 to 110 is 60. The drag's start changes nothing, its end is past the right
    // edge, and 500 is clamped to the 110 already held.
    EXPECT_THAT(values, testing::ElementsAre(50, testing::FloatNear(60, 0.01f), 110));
}

TEST_F(CanvasTest, ThePadMovesTheSelectionAndSubmits) {
    // The tap also selects cell 0, from which right leads to 1 and down, in two columns, to 3.
    Tap(CentreOf("0"));
    InputFeed::ConnectPad(0, "Pad");
    Push(PadControl::DPadX, 1);
    Push(PadControl::DPadY, -1);
    Push(PadControl::Action1, 1);
    EXPECT_THAT(clicks, testing::ElementsAre(0, 3));
}

TEST_F(CanvasTest, AnImageIsCutAtItsFillAmount) {
    Image& image = *Find("0").Owner().Get<Image>();
    image.fillAmount = 0.25f;
    MeshData mesh;
    image.Build(mesh, {0, 0, 80, 10});
    // A quarter of 80 is 20, and the texture coordinate stops at 0.25 as well, so the picture is
    // cut, not squeezed.
    EXPECT_EQ(mesh.positions[2], Vector3(20, 10, 0));
    EXPECT_EQ(mesh.uvs[2], Vector2(0.25f, 1));
}

}  // namespace
}  // namespace platform::canvas
