/*
 * Drives the touch, menu, animation and list components through simulated input and real frames.
 * The fixture spawns a camera with the touch dispatcher. Its helpers build objects from JSON, move
 * fingers or the mouse, and append a word to one shared string for each event, so that a test can
 * compare a whole sequence at once. Input takes effect when frames run, which is why the finger
 * helpers run frames after each change. Expected positions are in world units, with the middle of
 * the screen at zero.
 */
#include "platform/input/input_feed.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "sdk/gui/anim_master.h"
#include "sdk/gui/drag_observer_qxgui.h"
#include "sdk/gui/list_manager_qxgui.h"
#include "sdk/gui/menu_manager_qxgui.h"
#include "tests/support/engine_test.h"

namespace sdk {
namespace {

using testing::ElementsAre;

/// A dispatcher whose camera sees 128 by 72 units, ten pixels to the unit.
class ToolkitTest : public EngineTest {
public:
    // A relaunch needs a new dispatcher, so tests that call Relaunch call MakeDispatcher again
    // before they spawn anything touchable.
    ToolkitTest() { MakeDispatcher(); }

    void MakeDispatcher() {
        // An orthographic size of 36 is half the height, so 72 units fill 720 pixels.
        Spawn(R"({"position": [0, 0, -100], "components": {"Camera": {"orthographic": true, "orthographicSize": 36},
                  "DragObserverQXGUI": {"cam": ".", "layerMask": ["SdkGUI"], "emulateMouse": true}}})");
    }

    // Takes the inside of a JSON object without its outer braces and adds the GUI layer, the one
    // in the dispatcher's layer mask. Frames run before it returns, so that callers get an object
    // that has been through its first updates.
    Object& SpawnGui(std::string_view members) {
        Object& object = Spawn(fmt::format(R"({{"layer": "SdkGUI", {}}})", members));
        RunFrames();
        return object;
    }

    /// A touchable square of 20 in mid-screen, whose events go to `heard`.
    ObserverColliderQXGUI& Square(std::string_view className = "ObserverColliderQXGUI") {
        auto& square =
            *SpawnGui(fmt::format(R"("components": {{"BoxCollider": {{"size": [20, 20, 0]}}, "{}": {{}}}})", className))
                 .Get<ObserverColliderQXGUI>();
        Hear(square.TouchDown, "down");
        Hear(square.BeginMove, "begin");
        Hear(square.Moving, "move");
        Hear(square.EndMove, "end");
        Hear(square.TouchUp, "up");
        Hear(square.TouchCancel, "cancel");
        return square;
    }

    // Words are joined with single spaces in the order the events fire. The word is captured by
    // value, since the parameter is gone by the time an event comes.
    void Hear(auto& event, std::string word) {
        event.Subscribe(this, [=, this] { heard += (heard.empty() ? "" : " ") + word; });
    }

    // Turns a world x on the middle line into a screen pixel: 3 becomes 670, and y stays at 360,
    // half the height.
    static Vector2 Pixel(float x) { return {640 + 10 * x, 360}; }

    // Running frames after each place keeps the dispatcher from seeing two places as one jump.
    void Place(float x, int finger = 0) {
        InputFeed::PlaceFinger(finger, Pixel(x));
        RunFrames();
    }

    void Lift(int finger = 0) {
        InputFeed::LiftFinger(finger);
        RunFrames();
    }

    /// Puts a finger at each place in turn and lifts it. Answers what was heard.
    std::string Stroke(std::initializer_list<float> places) {
        for (const float x : places) Place(x);
        Lift();
        // Takes the words out and leaves the string empty, so the next stroke is judged alone.
        // Words heard before this stroke are part of the answer too.
        return std::exchange(heard, {});
    }

    /// A window that comes in from the right in 0.2 s.
    MenuWindowQXGUI& Window(std::string_view name, std::string_view settings = "", std::string_view children = "") {
        // Doubled braces are literal ones for fmt. Every window gets the same 0.2 s tween, on
        // which the waits and durations in the menu tests are based.
        return *SpawnGui(fmt::format(R"("name": "{}", "children": [{}], "components": {{
            "BoxCollider": {{}}, "BoundsObjectQXGUI": {{"boundsMode": "MainCollider"}}, "MenuWindowQXGUI": {{{}}},
            "ObjectAnimationQXGUI": {{"animationTime": 0.2, "boundsObject": ".",
                "move": {{"positionFromType": "ScreenEdgeOutside", "positionFromEdge": "Right"}}}}}})",
                                     name, children, settings))
                    .Get<MenuWindowQXGUI>();
    }

    /// A list of 60 by 20, filled by `manager` with squares of 10.
    SlideListQXGUI& List(int count, std::string_view settings = "", std::string_view manager = "ListManagerQXGUI") {
        // The manager sits on a child and refers to its list as "..". The entries are then
        // parented to that child, not to the list itself.
        Object& object =
            Spawn(fmt::format(R"({{"layer": "SdkGUI", "children": [{{"components": {{"{}": {{"list": ".."}}}}}}],
            "components": {{"BoxCollider": {{}}, "ObserverColliderQXGUI": {{}}, "SlideListQXGUI": {{"visibleArea": [60, 20]{}}}}}}})",
                              manager, settings));
        for (int i = 0; i < count; ++i) {
            Spawn(R"({"components": {"Sprite": {"size": [100, 100]}, "BoundsObjectQXGUI": {}}})")
                .SetParent(object.Child(0));
        }
        // Gives the manager time to lay out the entries before a test reads a position or starts
        // to drag.
        RunSeconds(1);
        return *object.Get<SlideListQXGUI>();
    }

    // Answers the local x of the moving parent of the entries, read 1.5 s after the finger lifts
    // so that any snapping is over.
    float RestAfter(const SlideListQXGUI& list, std::initializer_list<float> places) {
        Stroke(places);
        RunSeconds(1.5);
        return list.parent->LocalPosition().x;
    }

    // The words of all events passed to Hear, oldest first. Stroke empties it; other tests read it
    // once at their end.
    std::string heard;
};

// The square reaches from -10 to 10. A first move is heard as "begin" and later ones as "move". At
// 30 the finger has left the square, which ends the move and cancels the press; coming back to 0
// and lifting then adds nothing.
TEST_F(ToolkitTest, ReportsTapsDragsAndFingersThatSlideOff) {
    Square();
    EXPECT_EQ(Stroke({0}), "down up");
    EXPECT_EQ(Stroke({0, 1, 2}), "down begin move end up");
    EXPECT_EQ(Stroke({0, 1, 30, 0}), "down begin end cancel");
}

TEST_F(ToolkitTest, BlockingKeepsOutOnlyNewFingersAndAHeldColliderTakesNoSecond) {
    Square();
    const auto observer = DragObserverQXGUI::Instance();
    Hear(observer->NCTouchDown, "nowhere");
    Place(0);
    // The square is already held by finger 0, so this finger counts as having touched nothing.
    Place(3, 1);
    Lift(1);
    observer->SetBlockTouches(true);
    // Finger 0 was down before the block, so its move to 1 and its release still arrive.
    EXPECT_EQ(Stroke({1}), "down nowhere begin end up");
    Place(0);
    observer->SetBlockTouches(false);
    // This finger came down during the block. Lifting the block does not adopt it, so neither its
    // move nor its release is heard.
    EXPECT_EQ(Stroke({1}), "");
}

// An answer of -1 means that no group holds the finger. Once the second touch is grouped, its id
// is found at 1, while the ungrouped first finger still gives -1.
TEST_F(ToolkitTest, AGroupedFingerIsFoundByItsFingerId) {
    const auto observer = DragObserverQXGUI::Instance();
    Place(0, 0);
    Place(1, 1);
    const int first = observer->touches[0].fingerId, second = observer->touches[1].fingerId;
    EXPECT_EQ(observer->FindObserverMultiTouchQXGUI(second), -1);
    const std::array members{1};
    ASSERT_TRUE(observer->CreateMultiTouch(members));
    EXPECT_EQ(observer->FindObserverMultiTouchQXGUI(second), 1);
    EXPECT_EQ(observer->FindObserverMultiTouchQXGUI(first), -1);
}

// A drift of 4.8 units is silent and still ends as a tap, while 6 is too far, so the limit lies
// between them. Once the press has become a drag, "cancel" has been heard and the release gives
// "end" without "up".
TEST_F(ToolkitTest, APreciseTapSurvivesAWobbleButNoSwipe) {
    Square("ExtendedObserverColliderQXGUI");
    EXPECT_EQ(Stroke({0, 4.8f, 0}), "down up");
    EXPECT_EQ(Stroke({0, 1, 6, 1}), "down begin cancel move end");
    // A first move past the distance begins the move; the next one turns the press into a drag.
    EXPECT_EQ(Stroke({0, 6}), "down begin end up");
    EXPECT_EQ(Stroke({0, 6, 7, 8}), "down begin begin cancel move end");
}

// Here the right mouse button stands in for a finger. A press made while touches are free must end
// on release even if a block has begun since, and a press made during a block must not produce an
// end when released after it.
TEST_F(ToolkitTest, TheEditorsMouseEndsExactlyTheTouchesThatItBegan) {
    options.editor = true;
    Relaunch();
    // The relaunch for the editor option calls for a new camera and dispatcher.
    MakeDispatcher();
    Square();
    // The block is set before the key changes, so both are in force in the same frame.
    const auto button = [&](bool down, bool blocked) {
        DragObserverQXGUI::Instance()->SetBlockTouches(blocked);
        InputFeed::SetKey(Key::MouseRight, down);
        RunFrames();
    };
    InputFeed::MoveMouse(Pixel(0));
    button(true, false);
    button(false, true);
    // Released while touches were blocked, the touch has ended: moving the mouse drags nothing.
    DragObserverQXGUI::Instance()->SetBlockTouches(false);
    InputFeed::MoveMouse(Pixel(3));
    RunFrames();
    // Pressed during the block, so no touch begins, and the release on the next line has nothing
    // to end.
    button(true, true);
    button(false, false);
    EXPECT_EQ(heard, "down up");
}

TEST_F(ToolkitTest, TheEditorsMouseLosesAColliderThatIsSwitchedOffUnderIt) {
    options.editor = true;
    Relaunch();
    MakeDispatcher();
    ObserverColliderQXGUI& square = Square();
    InputFeed::MoveMouse(Pixel(0));
    InputFeed::SetKey(Key::MouseRight, true);
    RunFrames();
    // The button is still down, so the touch ends as "cancel" and not as "up".
    square.SetEnabled(false);
    RunFrames();
    EXPECT_EQ(heard, "down cancel");
}

// The screen is 128 units wide. The default window is pushed out to the left, to -128, while the
// new one comes in from the right. When the new one closes it leaves to the right again, at 128,
// and the first becomes current.
TEST_F(ToolkitTest, AWindowPushedAsideLeavesAndReturnsThroughTheOppositeEdge) {
    MenuManagerQXGUI& menus = MenuManagerQXGUI::Instance();
    MenuWindowQXGUI& first = Window("First", R"("isDefault": true)");
    MenuWindowQXGUI& second = Window("Second");
    const auto x = [](const MenuWindowQXGUI& window) { return RoundToInt(window.Owner().Position().x); };

    menus.OpenMenu("Second");
    // Touches are blocked from the moment a transition starts and are free again when it is over.
    EXPECT_TRUE(menus.IsAnimating() && DragObserverQXGUI::Instance()->BlockTouches());
    // Longer than the 0.2 s tween, so the transition has finished.
    RunSeconds(0.3);
    EXPECT_EQ(x(first), -128);
    EXPECT_EQ(x(second), 0);
    EXPECT_FALSE(DragObserverQXGUI::Instance()->BlockTouches());

    menus.CloseMenu("Second");
    // Closing does not move the first window at once; it is still outside until frames have run.
    EXPECT_EQ(x(first), -128);
    RunSeconds(0.3);
    EXPECT_EQ(x(second), 128);
    EXPECT_EQ(menus.CurrentMenu(), &first);

    // With no other window left to return to, going back closes the first one through its own
    // right edge and empties the cycle.
    menus.GoBack();
    RunSeconds(0.3);
    EXPECT_EQ(x(first), 128);
    EXPECT_EQ(menus.WindowsInCycle(), 0);
}

// The later window takes over the shared name. Destroying the earlier one must not remove that
// entry, as it now belongs to the second; the name is free only after the second is gone too.
TEST_F(ToolkitTest, AReplacedWindowTakesOnlyItsOwnNameAwayWithIt) {
    MenuWindowQXGUI& first = Window("Same");
    MenuWindowQXGUI& second = Window("Same");
    EXPECT_EQ(MenuManagerQXGUI::Instance().GetMenu("Same"), &second);
    first.Owner().DestroyNow();
    EXPECT_EQ(MenuManagerQXGUI::Instance().GetMenu("Same"), &second);
    second.Owner().DestroyNow();
    EXPECT_FALSE(MenuManagerQXGUI::Instance().GetMenu("Same"));
}

// Two frames are far less than the 0.2 s tween, so Close arrives in the middle of opening.
// "opened" is still sent before "close", so a listener that pairs the events stays in balance.
TEST_F(ToolkitTest, AnInterruptedTransitionIsReportedAsCompleted) {
    MenuWindowQXGUI& window = Window("Window");
    MenuManagerQXGUI& menus = MenuManagerQXGUI::Instance();
    Hear(menus.MenuOpen, "open");
    Hear(menus.MenuOpened, "opened");
    Hear(menus.MenuClose, "close");
    Hear(menus.MenuClosed, "closed");
    window.Open();
    RunFrames(2);
    window.Close();
    RunSeconds(1);
    EXPECT_EQ(heard, "open opened close closed");
}

// The window's own tween takes 0.2 s and one child's 0.4 s; the other child has none and must not
// be waited for. In sequence that makes 0.6 s, side by side 0.4 s. The "OnlyEnable" modes leave
// the children out when closing, so just the window's 0.2 s remains, or nothing if it has no
// tween.
TEST_F(ToolkitTest, ATransitionWaitsOnlyForTweensThatHaveStarted) {
    constexpr std::string_view kChildren = R"({"components": {"MenuElementQXGUI": {}}},
        {"components": {"MenuElementQXGUI": {}, "ObjectAnimationQXGUI": {"animationTime": 0.4, "scale": {}}}})";
    const struct {
        const char* mode;
        bool hasOwnTween;
        // The expected seconds until the window reports Open and Closed.
        float opening, closing;
    } cases[] = {{"ChildrenSequential", true, 0.6f, 0.6f},
                 {"ChildrenSimultaneous", true, 0.4f, 0.4f},
                 {"ChildrenSequentialOnlyEnable", true, 0.6f, 0.2f},
                 {"ChildrenSequential", false, 0.4f, 0.4f},
                 {"ChildrenSimultaneousOnlyEnable", false, 0.4f, 0}};
    for (const auto& each : cases) {
        MenuWindowQXGUI& window = Window("Window", fmt::format(R"("animationMode": "{}")", each.mode), kChildren);
        if (!each.hasOwnTween) window.gameObjectAnimation = nullptr;
        // The wait gives up after 2 s and its result is ignored. A state that never comes
        // therefore shows as a duration near 2, which fails the comparison.
        const auto secondsUntil = [&](MenuState state) {
            const float began = Time::RealNow();
            RunUntil([&] { return window.CurrentMenuState() == state; }, 2);
            return Time::RealNow() - began;
        };
        window.Open();
        EXPECT_NEAR(secondsUntil(MenuState::Open), each.opening, 0.08) << each.mode;
        window.Close();
        EXPECT_NEAR(secondsUntil(MenuState::Closed), each.closing, 0.08) << each.mode;
        // Even a close that takes no time has to release the touch block.
        EXPECT_FALSE(DragObserverQXGUI::Instance()->BlockTouches());
    }
}

// The handler counts the log entries at the moment the event fires. Zero then and one afterwards
// proves that the event comes before the entry.
TEST_F(ToolkitTest, ChildrenFinishingAreHeardBeforeTheWindowLogsThemAndEachCloseIsReportedOnce) {
    MenuWindowQXGUI& window = Window("Window", "", R"({"components": {"MenuElementQXGUI": {},
        "ObjectAnimationQXGUI": {"animationTime": 0.1, "scale": {}}}})");
    // Starts at -1 so that a handler that never ran is not mistaken for a count of zero.
    int loggedBefore = -1;
    window.ChildrenAnimationsFinished.Subscribe(this, [&] { loggedBefore = CountLogged("ANIMATING CHILDREN DONE"); });
    window.Open();
    RunSeconds(0.5);
    EXPECT_EQ(loggedBefore, 0);
    EXPECT_EQ(CountLogged("ANIMATING CHILDREN DONE False"), 1);

    // Without a tween of its own, a window closes when its children have, and says so once.
    window.gameObjectAnimation = nullptr;
    MenuManagerQXGUI& menus = MenuManagerQXGUI::Instance();
    Hear(menus.MenuClose, "close");
    Hear(menus.MenuClosed, "closed");
    window.Close();
    RunSeconds(0.5);
    EXPECT_EQ(heard, "close closed");
    EXPECT_EQ(window.CurrentMenuState(), MenuState::Closed);
}

// The icon is hidden at creation, so its scale is 0 when Play is called. The target must be the
// scale of 3 it had before hiding, not the 0 it has at that moment.
TEST_F(ToolkitTest, AHiddenTweenIsLeftAloneDuringItsDelayAndGrowsBackToItsOwnScale) {
    Object& icon = SpawnGui(R"("scale": 3, "components": {"ObjectAnimationQXGUI": {"actionOnCreation": "Hide",
        "startDelay": 0.3, "scale": {"scaleToType": "CurrentScale"}}})");
    icon.Get<ObjectAnimationQXGUI>()->Play();
    // Still inside the 0.3 s delay, so nothing may have changed yet.
    RunSeconds(0.25);
    EXPECT_EQ(icon.LocalScale().x, 0);
    RunSeconds(1);
    EXPECT_EQ(icon.LocalScale().x, 3);
}

TEST_F(ToolkitTest, TheRunnerSaysHowEachTweenEnded) {
    // Separate from Hear because these events are reached through a pointer and pass the tween's
    // id, which goes into the text.
    const auto hear = [this](auto& event, const char* word) {
        event->Subscribe(this, [=, this](int id) { heard += fmt::format("{} {};", word, id); });
    };
    hear(AnimMaster::stopAnimationEvent, "done");
    hear(AnimMaster::interruptAnimationEvent, "stopped");
    hear(AnimMaster::animatedObjectIsNullEvent, "gone");
    // With game time stopped, the arc below can advance only if its tween runs on real time.
    Time::SetScale(0);
    Object& mover = Object::Create("Mover");
    Object& doomed = Object::Create("Doomed");

    // Ids count up from 1 in order of the calls. A tween of no length still gets one and is
    // reported as done.
    EXPECT_EQ(AnimMaster::ScaleTo(mover, {2, 2, 2}, 0), 1);
    // Stopped before any frame has run, so the scale stays at 2, as the last line checks.
    AnimMaster::StopRoutine(AnimMaster::ScaleTo(mover, {9, 9, 9}, 1));
    EXPECT_FALSE(AnimMaster::RoutineStillAlive(2));
    AnimMaster::MoveTo(doomed, {1, 0, 0}, 1);
    // The tween outlives its object and reports that the object is gone, instead of ending as done
    // or stopped.
    doomed.DestroyNow();
    AnimMaster::CurveMove(mover, {10, 0, 0}, 1, 2, {0, 5, 0});
    RunSeconds(0.5);
    // Halfway the x is 5 and the bulge is at its peak, 2 * sin(pi / 2) = 2. The direction {0, 5,
    // 0} gives just the way to bulge; its length does not count.
    EXPECT_LT(Distance(mover.Position(), {5, 2, 0}), 0.01f);
    RunSeconds(0.6);
    EXPECT_EQ(heard, "done 1;stopped 2;gone 3;done 4;");
    // The arc ends on its target, with what sin(pi) in single precision leaves of its bulge.
    EXPECT_EQ(mover.Position(), Vector3(10, 2 * std::sin(kPi), 0));
    EXPECT_NE(mover.Position().y, 0);
    EXPECT_EQ(mover.LocalScale().x, 2);
}

// With game time stopped, the waiter reaches its target but its routine stays alive until game
// time runs again. The swing shows no progress at 0.9 s, yet is at its end after 1.9 s.
TEST_F(ToolkitTest, TheRunnersWaitsAndSwingsFollowGameTime) {
    Object& waiter = Object::Create("Waiter");
    Object& swinger = Object::Create("Swinger");
    Time::SetScale(0);
    RunFrames();
    const int waiting = AnimMaster::MoveTo(waiter, {4, 0, 0}, 1, 0.5f, false);
    AnimMaster::RotateTowardsToPoint(swinger, Vector3::Up(), {1, 0, 0}, 180, 1);
    RunSeconds(0.9);
    EXPECT_EQ(waiter.Position().x, 4);
    EXPECT_EQ(swinger.Position().x, 0);
    RunSeconds(1);
    // Half a turn about the point (1, 0, 0) takes the origin to (2, 0, 0).
    EXPECT_NEAR(swinger.Position().x, 2, 0.001);
    EXPECT_TRUE(AnimMaster::RoutineStillAlive(waiting));
    Time::SetScale(1);
    RunSeconds(0.6);
    EXPECT_FALSE(AnimMaster::RoutineStillAlive(waiting));
}

// Pages are 60 apart, one per entry. A slow release after about 40 units goes to the nearest page,
// -60. A quick last step of 4 units turns the page although the way was short. The next stroke has
// no such step and must stay at -120, not reuse the earlier flick.
TEST_F(ToolkitTest, AListSnapsToPagesAndForgetsTheLastFlick) {
    SlideListQXGUI& list = List(4);
    EXPECT_EQ(RestAfter(list, {0, -1, -40, -40.1f}), -60);
    EXPECT_EQ(RestAfter(list, {0, -1, -5}), -120);
    EXPECT_EQ(RestAfter(list, {0, -1}), -120);
    list.SwitchToElementByOne(0);
    EXPECT_EQ(RestAfter(list, {0, -1, -50}), -180);
    // The visible area ends at 30, so a finger that starts at 50 does not move the list.
    EXPECT_EQ(RestAfter(list, {50, 51, 60}), -180) << "that finger is on a blocker";
}

TEST_F(ToolkitTest, TheBlockersCoverTheScreenBesideTheVisibleAreaNearSideFirst) {
    // Off the middle, and with a collider that is not the visible area's size.
    Object& object = Spawn(R"({"layer": "SdkGUI", "position": [10, 0, 0], "components": {
        "BoxCollider": {"size": [5, 5, 0]}, "ObserverColliderQXGUI": {},
        "SlideListQXGUI": {"visibleArea": [60, 20], "matchColliderToVisibleArea": false}}})");
    RunFrames();
    const Ref<Object> blockers = object.FindChild("CollisionBlockers");
    ASSERT_TRUE(blockers && blockers->ChildCount() == 2);
    const auto fit = [&](int i) {
        const Object& blocker = blockers->Child(i);
        const Vector3 size = blocker.Get<BoxCollider>()->Size();
        return std::array<float, 4>{size.x, size.y, blocker.LocalPosition().x, blocker.LocalPosition().z};
    };
    // The view is 64 either side of the middle; the list's window runs from -20 to 40.
    EXPECT_EQ(blockers->Child(0).Name(), "CollisionBlocker1");
    // The strip from -64 to -20 is 44 wide with its middle at -42, which is -52 as seen from the
    // list at 10.
    EXPECT_EQ(fit(0), (std::array<float, 4>{44, 20, -52, -0.9f}));
    // From 40 to 64 is 24 wide, with its middle at 52, or 42 from the list.
    EXPECT_EQ(fit(1), (std::array<float, 4>{24, 20, 42, -0.9f}));

    // A window that reaches 16 past the screen's right edge: the second strip is that overhang, counted negative.
    object.SetLocalPosition({50, 0, 0});
    // No frame runs before the checks, so this call itself has to refit the strips to the new
    // position and height.
    object.Get<SlideListQXGUI>()->SetVisibleArea({60, 21});
    EXPECT_EQ(fit(0), (std::array<float, 4>{84, 21, -72, -0.9f}));
    // The window now runs from 20 to 80: 64 - 80 = -16, and the middle of that stretch, 72, is 22
    // from the list.
    EXPECT_EQ(fit(1), (std::array<float, 4>{-16, 21, 22, -0.9f}));
}

// Entries are 11 apart: 10 wide with a gap of 1. At rest the first is centred at -25, flush with
// the window's near edge. A drag from -1 to -8 moves the list by 7 to -32, with no snapping to an
// entry. The far limit is -41, where the seventh entry, 66 further on, is centred at 25.
TEST_F(ToolkitTest, AListOfChainedEntriesRestsBetweenItsEdges) {
    SlideListQXGUI& list = List(7, R"(, "snapMode": "ListBounds")");
    EXPECT_NEAR(RestAfter(list, {0, -1, -8}), -32, 0.01);
    EXPECT_NEAR(RestAfter(list, {0, -1, -50}), -41, 0.01);
    const Ref<ListElementQXGUI> entry = list.elements[0];
    list.ClearList();
    RunFrames();
    // The list destroys its entries, and the reference reads as null once a frame has passed.
    EXPECT_FALSE(entry);
}

TEST_F(ToolkitTest, AShortListThatMayBeDraggedIsReleasedAgainstItsFarEdge) {
    // Five entries span 54 of the window's 60, yet with both end entries counted whole they may be dragged: the
    // release puts the last entry's far edge on the window's far edge.
    SlideListQXGUI& list = List(5, R"(, "snapMode": "ListBounds")");
    EXPECT_NEAR(list.parent->LocalPosition().x, -25, 0.01);
    // The fifth entry is 44 behind the first, so -19 puts its centre at 25 and its edge at 30.
    EXPECT_NEAR(RestAfter(list, {0, -1, -3}), -19, 0.01);
}

// A page of 60 by 20 holds 6 by 2 cells of 10, so the thirteenth entry starts a second grid. That
// page is centred at 60, which puts its first cell, at the top left, at (35, 5).
TEST_F(ToolkitTest, GridsPageAListWhoseWindowReachesTheMaterials) {
    SlideListQXGUI& list = List(13, "", "GridListManagerQXGUI");
    ASSERT_EQ(list.elements.size(), 2u);
    EXPECT_EQ(list.elements[1]->Owner().Child(0).Position().XY(), Vector2(35, 5));

    auto& clipping = list.Owner().Add<ListClippingQXGUI>();
    clipping.elementMaterials = {std::make_shared<Material>("Sprite/Clipped")};
    RunFrames();  // Without its list, which is no fault.
    clipping.list = list;
    RunFrames();
    // The rectangle is the window's centre followed by its full size.
    EXPECT_EQ(clipping.elementMaterials[0]->GetVector("_ClipRect"), Vector4(0, 0, 60, 20));

    auto& grid = *list.elements[0]->Owner().Get<GridQXGUI>();
    grid.SetGridCellSize(Bounds({}, {10, 0, 0}));
    // A cell without height must give a capacity of 0, not a division by zero.
    EXPECT_EQ(grid.GridCapacity(), 0);
}

}  // namespace
}  // namespace sdk
