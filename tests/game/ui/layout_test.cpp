/*
 * Checks where layout components put and size things, against numbers derived from the view. The
 * view comes from an orthographic camera: its height is fixed by the camera and its width follows
 * from the screen's shape. The camera tests build that setup themselves, since the moment of
 * measuring is what they are about; the later ones get a ready view of 128 by 72 and run frames
 * before reading results.
 */
#include "game/ui/layout/edge_placement.h"
#include "game/ui/layout/grid_placement.h"
#include "game/ui/layout/placement_manager.h"
#include "game/ui/layout/transform_adjusters.h"
#include "platform/physics/collider.h"
#include "platform/render/screen.h"
#include "platform/sprites/sprite.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using testing::ElementsAre;

MATCHER_P(IsNear, expected, "") { return Distance(arg, expected) < 0.01f; }

using CameraWaitTest = EngineTest;

TEST_F(CameraWaitTest, ElementsArePlacedOnceWhicheverOfCameraAndDispatcherComesFirst) {
    const std::string camera = R"({"components": {"Camera": {"orthographic": true}, "RegisterGUICamera": {}}})";
    const std::string dispatcher = R"({"components": {"DragObserver": {}}})";
    // Placement needs both objects. The count is checked before either is spawned and again with
    // one of them there, so neither may be enough alone. Relaunch keeps the first order's objects
    // out of the second.
    for (const auto& order : {std::array{camera, dispatcher}, std::array{dispatcher, camera}}) {
        Relaunch();
        Screen::Resize(1080, 1920);  // Laid out as landscape all the same.
        Object& element = Spawn(R"({"position": [0, 0, 3], "components": {
            "Sprite": {"size": [20, 10]}, "CorneredElement": {"screenEdgePosition": "TopRight", "margin": [0.5, 0.5]}}})");
        int placed = 0;
        element.Get<CorneredElement>()->ElementPlaced.Subscribe(this, [&] { ++placed; });
        for (const std::string& next : order) {
            RunFrames();
            EXPECT_EQ(placed, 0);
            Spawn(next);
        }
        RunFrames();
        EXPECT_EQ(placed, 1);
        // The view is 10 high and 10 * 16 / 9 = 17.78 wide, the sprite 2 by 1 units. So x is 8.89
        // - 1 - 0.5 = 7.39 and y is 5 - 0.5 - 0.5 = 4, while z is kept.
        EXPECT_THAT(element.Position(), IsNear(Vector3(7.39f, 4, 3)));
    }
}

TEST_F(CameraWaitTest, TheViewIsMeasuredFromItsHeightAndOnlyOnce) {
    Screen::Resize(2048, 1536);
    Spawn(R"({"position": [0, 0, -10], "components": {"Camera": {"orthographic": true}, "RegisterGUICamera": {},
        "DragObserver": {}}})");
    PlacementManager& placement = PlacementManager::Instance();
    const float height = 2 * 5.0f;
    const Vector2 view = placement.ScreenWorldSize();
    EXPECT_EQ(view.x, height * 2048 / 1536);
    EXPECT_EQ(view.y, height);
    // With no size, bounds or margin to subtract, the position is the edge itself: half the view's
    // width, 6.67.
    Object& element = Spawn(R"({"components": {"Sprite": {"size": [0, 0]}}})");
    const Bounds point(Vector3::Zero(), Vector3::Zero());
    EXPECT_EQ(
        placement.GetScreenEdgePosition(ScreenEdgePosition::Right, element, Vector3::Zero(), point, {}, false, true).x,
        5.0f * 2048 / 1536);

    // Measured again, the view would be 17.78 wide; it has to stay at the first 13.33.
    Screen::Resize(1920, 1080);
    EXPECT_EQ(placement.ScreenWorldSize().x, view.x);
}

using LayoutTest = GuiTest;  // The view is 128 by 72.

TEST_F(LayoutTest, EachStretchFitsWhatItIsFor) {
    const auto fitted = [&](std::string_view components) -> Object& {
        Object& object = Spawn(fmt::format(R"({{"components": {{{}}}}})", components));
        RunFrames();
        return object;
    };
    // The margin comes off at both sides: 128 - 2 * 1 = 126 and 72 - 2 * 0.5 = 71.
    EXPECT_THAT(
        fitted(R"("BoxCollider": {}, "StretchBoxColliderToScreen": {"margin": [1, 0.5]})").Get<BoxCollider>()->Size(),
        IsNear(Vector3(126, 71, 0)));
    EXPECT_THAT(fitted(R"("BoxCollider": {}, "StretchColliderToScreen": {})").Get<BoxCollider>()->Size(),
                IsNear(Vector3(128, 36, 1)));
    // Sprite sizes count ten to a world unit, hence 1280 for a view of 128. The axis that is
    // switched off keeps its 5.
    EXPECT_THAT(
        fitted(R"("SpriteBorder": {"size": [5, 5]}, "StretchBorderToScreen": {"axisY": false})").Get<Sprite>()->size,
        IsNear(Vector2(1280, 5)));
    EXPECT_THAT(fitted(R"("Sprite": {"size": [20, 10]}, "StretchScaleToScreen": {})").LocalScale(),
                IsNear(Vector3(64, 36, 1)));
    // The sprite is 100 by 80 units, and the larger of 128 / 100 and 72 / 80 is used for both
    // axes, so that the view is covered without distortion. At 130 by 80, below, both ratios are
    // under one and the sprite is left as it is instead of being shrunk.
    EXPECT_THAT(fitted(R"("Sprite": {"size": [1000, 800]}, "StretchBackgroundToScreen": {})").LocalScale(),
                IsNear(Vector3(1.28f, 1.28f, 1)));
    EXPECT_THAT(fitted(R"("Sprite": {"size": [1300, 800]}, "StretchBackgroundToScreen": {})").LocalScale(),
                IsNear(Vector3::One()));
}

TEST_F(LayoutTest, ElementsGoToTheEdgesOfTheScreenAndOfTheirWindow) {
    Object& top = Spawn(R"({"position": [9, 9, 2], "components": {
        "Sprite": {"size": [20, 10]}, "BoundsObject": {}, "PlaceElementOnScreen": {"screenEdge": "Top", "margin": [0, -1, 0]}}})");
    // From the top edge at 36 go half the sprite, 0.5, and the margin of 1. The old x gives way to
    // the centre, but z survives.
    EXPECT_THAT(top.Position(), IsNear(Vector3(0, 34.5f, 2)));

    Object& window = SpawnKit("Window", R"("children": [{"name": "Item", "components": {
        "Sprite": {"size": [20, 10]}, "BoundsObject": {}, "PlaceElementInWindow": {"windowEdge": "Right"}}}])");
    RunFrames(2);
    EXPECT_THAT(window.FindChild("Item")->LocalPosition(), IsNear(Vector3(63, 0, 0)));
}

TEST_F(LayoutTest, AGridIsFilledByNameAndInactiveEntriesTakeNoSlot) {
    const auto cell = [](std::string_view name, bool active) {
        return fmt::format(
            R"({{"name": "{}", "active": {}, "components": {{"Sprite": {{"size": [100, 100]}}, "BoundsObject": {{}}}}}})",
            name, active);
    };
    const auto laidOut = [&](std::string_view placer) {
        Object& grid = Spawn(fmt::format(
            R"({{"components": {{"Grid": {{}}, "BoxCollider": {{"size": [20, 10, 0]}}, {}}}, "children": [{}, {}, {}]}})",
            placer, cell("C", true), cell("B", false), cell("A", true)));
        RunFrames();
        return std::pair(grid.FindChild("A")->Position().x, grid.FindChild("C")->Position().x);
    };
    // Two slots in a box 20 wide have their centres at -5 and 5. Sorted by name A comes first; the
    // explicit list below puts C first and swaps them. B is inactive and leaves no gap in either
    // case.
    EXPECT_EQ(laidOut(R"("PlaceChildrenOnGrid": {})"), std::pair(-5.0f, 5.0f));
    EXPECT_EQ(
        laidOut(R"("PlaceBoundsObjectsOnGrid": {"bounds": {"extents": [10, 5, 0]}, "boundsObjects": ["B", "C", "A"]})"),
        std::pair(5.0f, -5.0f));
}

TEST(RemoteOrder, CountsOnlyWhenItNamesEveryEntry) {
    const auto resolve = &PlaceChildrenReorderedOnGrid::ResolveOrder;
    // Entries are numbered from one; repeats and numbers out of range are dropped. 3, 3, 1, 0, 2
    // leaves 3, 1, 2, which is 2, 0, 1 counted from zero. In the second order dropping 7 leaves an
    // entry unnamed, so the original order is used.
    EXPECT_THAT(resolve({3, 3, 1, 0, 2}, 3), ElementsAre(2, 0, 1));
    EXPECT_THAT(resolve({2, 1, 7}, 3), ElementsAre(0, 1, 2));
}

TEST_F(LayoutTest, AdjustersUndoTheirParentAndAResizeIsAnnouncedOnce) {
    Object& parent = Spawn(R"({"position": [10, 0, 0], "scale": 2, "children": [
        {"components": {"IgnorParentScale": {}}}, {"position": [1, 1, 1], "components": {"ResetTransformAtStart": {}}}]})");
    // Subscribed in the opposite order to the one expected below, so the result cannot come from
    // the order of subscription.
    ScreenChangeHandler::ScreenSizeChangedForAnimation->Subscribe(this, [&] { heard.push_back("animation"); });
    ScreenChangeHandler::ScreenSizeChanged->Subscribe(this, [&] { heard.push_back("size"); });
    Screen::Resize(720, 1280);
    RunFrames(3);
    EXPECT_EQ(parent.Child(0).LocalScale(), Vector3(0.5f, 1, 1));
    // The reset is to world values: a local position of zero would put the child at the parent's
    // 10.
    EXPECT_EQ(parent.Child(1).Position(), Vector3::Zero());
    EXPECT_EQ(parent.Child(1).WorldScale(), Vector3::One());
    EXPECT_THAT(heard, ElementsAre("size", "animation"));
}

}  // namespace
}  // namespace game
