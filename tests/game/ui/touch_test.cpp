/*
 * Drives simulated fingers over two square colliders and compares the order of the events heard.
 * The fixture writes the events of both colliders and the observer's own "NC" events, for fingers
 * that got no collider, into one shared list. A test places, moves and lifts fingers, then takes
 * the list, which leaves it empty for the next step. Later tests act on the shared DragObserver
 * directly: they block touches, end them, look at its slots or group two fingers.
 */
#include "platform/core/text.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vector2 kLeft{-20, 0}, kRight{20, 0}, kNowhere{0, 30}, kNudge{1, 0};

class TouchTest : public GuiTest {
public:
    TouchTest() {
        DragObserver& observer = *DragObserver::Instance();
        Listen(observer.NCTouchDown, "NC down");
        Listen(observer.NCBeginMove, "NC begin");
        Listen(observer.NCEndMove, "NC end");
        Listen(observer.NCTouchUp, "NC up");
    }

    void Listen(ObserverColliderTouchEventHandler& event, std::string text) {
        // The text is captured by value because the handler runs long after this call has
        // returned.
        event.Subscribe(this, [this, text] { heard.push_back(text); });
    }

    ObserverCollider& AddArea(const std::string& name, Vector3 position) {
        Object& object = SpawnKit("Touch", R"("params": {"size": [100, 100]})");
        object.SetPosition(position);
        ObserverCollider& area = *object.Get<ObserverCollider>();
        Listen(area.TouchDown, name + " down");
        Listen(area.BeginMove, name + " begin");
        Listen(area.Moving, name + " move");
        Listen(area.EndMove, name + " end");
        Listen(area.TouchUp, name + " up");
        Listen(area.TouchCancel, name + " cancel");
        return area;
    }

    // These initialisers run before the constructor body, so both colliders exist before the
    // observer's events are subscribed. Listen is usable here because the list belongs to the base
    // class, which is built first.
    ObserverCollider& a = AddArea("a", Vector3(kLeft));
    ObserverCollider& b = AddArea("b", Vector3(kRight));
};

TEST_F(TouchTest, ADragIsReportedWithItsWorldSteps) {
    Vector2 travel;
    // The first step, of 1, is reported as the begin and not as a move, so the sum holds just the
    // second step: 3 - 1 = 2.
    a.Moving.Subscribe(this, [&](ObserverTouch& touch) { travel += touch.deltaWorldPosition; });
    Place(kLeft);
    Place(kLeft + kNudge);
    Place(kLeft + kNudge * 3);
    Lift();
    EXPECT_THAT(TakeHeard(), ElementsAre("a down", "a begin", "a move", "a end", "a up"));
    EXPECT_NEAR(travel.x, 2, 1e-3);
}

TEST_F(TouchTest, SlidingOffCancelsForGoodUnlessTheColliderHoldsOn) {
    const auto slideOffAndBack = [&] {
        // The finger comes back to the collider before it lifts. After a cancel, neither that
        // return nor the lift may be heard.
        for (Vector2 at : {kLeft, kLeft + kNudge, kNowhere, kLeft}) Place(at);
        Lift();
        return TakeHeard();
    };
    EXPECT_THAT(slideOffAndBack(), ElementsAre("a down", "a begin", "a end", "a cancel"));
    a.cancelOnExitCollider = false;
    EXPECT_THAT(slideOffAndBack(), ElementsAre("a down", "a begin", "a move", "a move", "a end", "a up"));
}

TEST_F(TouchTest, TheFrontmostWillingColliderInReachWins) {
    // A smaller z is nearer: -1 beats the collider at 0 until it is disabled. The one at z 250 is
    // out of reach, so a tap there counts as hitting nothing.
    ObserverCollider& front = AddArea("front", Vector3(kLeft, -1));
    AddArea("far", Vector3(kNowhere, 250));
    Tap(kLeft);
    front.SetEnabled(false);
    Tap(kLeft);
    Tap(kNowhere);
    EXPECT_THAT(TakeHeard(), ElementsAre("front down", "front up", "a down", "a up", "NC down", "NC up"));
}

TEST_F(TouchTest, ASecondFingerGetsAColliderOnlyWhereTheFlagsAllow) {
    struct Case {
        bool aMulti, bMulti, sameCollider, isMultitouch;
        const char* expected;
    };
    // The flag on b decides whether a second finger may take b at all; the flag on a decides
    // whether the first finger survives that. On one and the same collider, isMultitouch decides
    // instead.
    for (const Case& each :
         {Case{false, false, false, false, "NC down"}, Case{false, true, false, false, "a cancel,b down"},
          Case{true, true, false, false, "b down"}, Case{true, false, false, false, "NC down"},
          Case{true, false, true, false, "NC down"}, Case{true, false, true, true, "a down"}}) {
        a.multiColliderTouch = each.aMulti;
        b.multiColliderTouch = each.bMulti;
        a.isMultitouch = each.isMultitouch;
        Place(kLeft);
        // Drops the first finger's "a down", leaving what the second finger caused.
        heard.clear();
        Place(each.sameCollider ? kLeft : kRight, 1);
        EXPECT_EQ(Join(heard, ","), each.expected);
        Lift(0);
        Lift(1);
    }
}

TEST_F(TouchTest, BlocksAreCountedAndCancelTheFingerThatIsDown) {
    DragObserver::SetBlockTouches(false);  // Unpaired: must not be owed later.
    Place(kLeft);
    DragObserver::SetBlockTouches(true);
    // Two blocks need two releases. The finger that is down is cancelled at its next update, and
    // its lift is then silent.
    DragObserver::SetBlockTouches(true);
    Place(kLeft + kNudge);
    Lift();
    EXPECT_THAT(TakeHeard(), ElementsAre("a down", "NC begin", "a cancel"));

    DragObserver::SetBlockTouches(false);
    Place(kLeft);
    // The count reaches zero while a finger is down. That finger began under the block, so its
    // lift stays unheard; the next tap works again.
    DragObserver::SetBlockTouches(false);
    Lift();
    EXPECT_THAT(TakeHeard(), IsEmpty());
    Tap(kLeft);
    EXPECT_THAT(TakeHeard(), ElementsAre("a down", "a up"));
}

TEST_F(TouchTest, ARunningTouchMarkedCancelledHearsNoMoreOfItsFinger) {
    Place(kLeft);
    DragObserver& observer = *DragObserver::Instance();
    // Setting the state by hand raises no cancel event, and the later move and lift must not bring
    // the touch back.
    observer.touches[observer.GetFirstTouch()].currentState = FingerState::Canceled;
    Place(kLeft + kNudge);
    Lift();
    EXPECT_THAT(TakeHeard(), ElementsAre("a down"));
}

TEST_F(TouchTest, EndingAllTouchesReleasesEachOnceAlsoFromAHandler) {
    // The handler ends all touches from inside the release that EndAllTouches is raising. Without
    // a guard against re-entry, "a up" would be heard twice or the calls would not end.
    a.TouchUp.Subscribe(this, [] { DragObserver::Instance()->EndAllTouches(); });
    Place(kLeft);
    DragObserver::Instance()->EndAllTouches();
    Lift();
    EXPECT_THAT(TakeHeard(), ElementsAre("a down", "a up"));
}

TEST_F(TouchTest, ASlotIsFreedWhenItsHandlerFaultsOrItsColliderIsGone) {
    a.TouchUp.Subscribe(this, [] { Fail("broken command"); });
    Tap(kLeft);
    EXPECT_EQ(TakeFaults().size(), 1u);
    Place(kRight);
    // The collider goes while its finger is still down, so the lift has nobody to report to. Both
    // this slot and that of the faulting tap must be free for the -1 below.
    b.Owner().DestroyNow();
    Lift();
    EXPECT_EQ(DragObserver::Instance()->GetFirstTouch(), -1);
}

TEST_F(TouchTest, AGroupFormedAtDispatchHearsItsMembers) {
    DragObserver& observer = *DragObserver::Instance();
    observer.dispatchDelegate = [&] {
        // Runs at each dispatch, so it waits until a second ungrouped finger follows slot 0. Once
        // the two are grouped it returns here and makes no second group.
        if (observer.GetNextNonMultiTouch(0) < 0) return;
        // The inner handler outlives this call of the outer one. It uses just its argument and the
        // fixture, so no local of the outer lambda is left dangling.
        observer.CreateMultiTouch(std::array{0, 1})->touchDelegate = [&](ObserverMultiTouch& group) {
            heard.push_back(fmt::format("group {} {}", group.ModifiedTouch().touchId, group.start));
            if (group.ModifiedTouch().currentState == FingerState::Ended) group.EndMultiTouch();
        };
    };
    Place(kNowhere);
    Place(-kNowhere, 1);
    EXPECT_EQ(observer.FindObserverMultiTouch(1), 1);
    Lift(0);
    // A finger's own event comes before the group's. The group starts with finger 1, the one that
    // completed it, and ends with finger 0.
    EXPECT_THAT(TakeHeard(), ElementsAre("NC down", "NC down", "group 1 true", "NC up", "group 0 false"));
    // Ending the group hands the finger that is still down back to the ungrouped ones.
    EXPECT_EQ(observer.GetFirstNonMultiTouch(), 1);
}

}  // namespace
}  // namespace game
