/*
 * Drives the menu manager through real windows built from kits and checks the order of events, the
 * back stack, the animations and the blocking of touches. Opening or closing a window raises
 * events, which the fixture writes down in `heard`; veils, badges and timers react to the same
 * openings and closings. Calls with `false` take effect without animation, so their result is
 * checked at once, while animated ones need frames to run, mostly through Settle(). Several tests
 * also step in halfway, by reopening, destroying or closing a window from a handler, to see that
 * nothing stale is left behind.
 */
#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window_timer.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/animation/object_animation.h"
#include "game/ui/controls/button.h"
#include "game/ui/visibility/show_element_on_menu.h"
#include "game/ui/widgets/dimm_manager.h"
#include "platform/core/text.h"
#include "platform/render/renderer.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using testing::ElementsAre;

class MenuTest : public GuiTest {
public:
    MenuTest() {
        Listen(menus.MenuOpen, " open");
        Listen(menus.MenuOpened, " opened");
        Listen(menus.MenuClose, " close");
        Listen(menus.MenuClosed, " closed");
    }

    // The handler runs long after this call returns, so it holds its own copy of `text`. An entry
    // reads as the window's name and the event, such as "Settings close".
    void Listen(Event<MenuWindow&>& event, std::string text) {
        event.Subscribe(this, [this, text](MenuWindow& window) { heard.push_back(window.Name() + text); });
    }

    // The format puts a comma after the name, so `more` has to bring at least one JSON member; the
    // default is there to keep the text valid.
    MenuWindow& Add(std::string_view kit, std::string_view name, std::string_view more = R"("tag": "")") {
        return *SpawnKit(kit, fmt::format(R"("name": "{}", {})", name, more)).Get<MenuWindow>();
    }

    // A failed ASSERT returns from this helper only: the test that called it is marked as failed
    // but runs on.
    void Settle() {
        ASSERT_TRUE(RunUntil([&] { return !menus.IsAnimating(); }));
    }

    /// The back stack, then the current window.
    std::string Stack() const {
        // The current window is also the last entry of the stack, so A, B, C opened in turn give
        // "ABC>C". The names run together without a separator, and a lone ">" means no entries and
        // no current window.
        std::string text;
        for (const auto& window : menus.WindowsCycle()) text += window->Name();
        return text + ">" + (menus.CurrentMenu() ? menus.CurrentMenu()->Name() : "");
    }

    // A renderer that is switched off counts as fully clear, whatever its vertex colours say.
    // Otherwise the first vertex stands for the whole veil, with alpha 255 giving 1.
    static float Opacity(Ref<Object> veil) {
        const MeshRenderer& renderer = *veil->Get<MeshRenderer>();
        return renderer.IsEnabled() ? renderer.mesh->Data().colors.at(0).a / 255.0f : 0;
    }

    MenuManager& menus = MenuManager::Instance();
};

TEST_F(MenuTest, TheBackStackFollowsOpeningsAndGoingBack) {
    for (const char* name : {"A", "B", "C"}) Add("Page", name);
    // Opening A again moves its entry to the end instead of adding a second one: ABC becomes BCA.
    // The unknown name, Settings and Loading leave no entry.
    for (const char* name : {"A", "B", "C", "Unknown", "Settings", "Loading", "A"}) menus.OpenMenu(name, false);
    EXPECT_EQ(Stack(), "BCA>A");
    // B is in the stack but is not the current window, so closing it changes nothing; closing A,
    // which is current, takes its entry away and brings back C.
    menus.CloseMenu("B", false);
    EXPECT_EQ(Stack(), "BCA>A");
    menus.CloseMenu("A", false);
    EXPECT_EQ(Stack(), "BC>C");

    // With the current window disabled, its entry stays, and going back neither removes an entry
    // nor opens a window.
    menus.DisableCurrent(false);
    menus.GoBack();
    EXPECT_EQ(Stack(), "BC>");
    menus.OpenMenu("C", false);
    // Two entries are left for three calls, so the last one finds an empty stack and has to do
    // nothing.
    for (int i = 0; i < 3; ++i) menus.GoBack(false);
    EXPECT_EQ(Stack(), ">");
}

TEST_F(MenuTest, ACoveredWindowLeavesByTheOtherSideAndReturnsFromThere) {
    Object& a = Add("Page", "A", R"("components": {"MenuWindow": {"isDefault": true}})").Owner();
    Object& b = Add("Page", "B").Owner();
    Settle();
    // A screen's width out, and a unit clear of its edge.
    constexpr float kParked = 128 + 1;
    // The second round starts from where the first left both windows, so a position that was not
    // restored would show up here.
    for (int round = 0; round < 2; ++round) {
        menus.OpenMenu("B");
        EXPECT_TRUE(DragObserver::BlockTouches());
        Settle();
        EXPECT_NEAR(a.Position().x, -kParked, 0.01);
        Tap(*b.FindDescendant("Back"));
        // Two frames into the return A is still on its way. A negative x shows that it comes from
        // the left, where it went, and not from the right, where B is parked.
        RunFrames(2);
        EXPECT_LT(a.Position().x, 0);
        Settle();
        EXPECT_LT(Distance(a.Position(), Vector3(0, 0, 60)), 0.01);
        EXPECT_NEAR(b.Position().x, kParked, 0.01);
        EXPECT_FALSE(DragObserver::BlockTouches());
    }
}

TEST_F(MenuTest, AnInterruptedCloseNeverCompletes) {
    // The reopening has to cancel the running close whether it is animated or not. In both rounds
    // "Settings closed" must be missing from the list, even after a second in which the old close
    // could have ended.
    for (const bool animate : {true, false}) {
        menus.OpenMenu("Settings", false);
        heard.clear();
        menus.CloseLastPopup();
        RunFrames(3);
        menus.OpenMenu("Settings", animate);
        RunSeconds(1);
        EXPECT_THAT(heard, ElementsAre("Settings close", "Settings open", "Settings opened"));
        EXPECT_FALSE(DragObserver::BlockTouches());
    }
}

TEST_F(MenuTest, EachModeOrdersTheWindowAndItsElements) {
    using enum MenuAnimationMode;
    MenuWindow& window = Add("Window", "W", R"("children": [{"name": "Item", "components": {
        "MenuElement": {}, "ObjectAnimation": {"animationTime": 0.1, "scale": {"scaleFrom": [0, 0, 1]}}}}])");
    // "main" marks the end of the window's own animation and "items" the end of its elements'
    // animations, so their places among the window's events show the order that each mode gives.
    window.objectAnimation->AnimationFinished.Subscribe(this, [&] { heard.push_back("main"); });
    window.ChildrenAnimationsFinished.Subscribe(this, [&] { heard.push_back("items"); });
    const auto play = [&](MenuAnimationMode mode) {
        window.animationMode = mode;
        menus.OpenMenu(window);
        Settle();
        menus.GoBack();
        Settle();
        // The window's name is cut from its events to keep the expected texts short: "W open main
        // items W opened" becomes "open main items opened".
        return Replace(Join(TakeHeard(), " "), "W ", "");
    };
    EXPECT_EQ(play(ChildrenSequential), "open main items opened close items main closed");
    EXPECT_EQ(play(ChildrenSimultaneous), "open items main opened close items main closed");
    EXPECT_EQ(play(ChildrenSequentialOnlyEnable), "open main items opened close main closed");
    window.Owner().FindChild("Item")->SetActive(false);
    // With its only item inactive there is nothing to wait for on the way out, so "items" is heard
    // even before "close".
    EXPECT_EQ(play(ChildrenSequential), "open main items opened items close main closed");
}

TEST_F(MenuTest, AWindowThatAHandlerClosesAgainLeavesNoEntry) {
    MenuWindow& window = Add("Page", "A");
    // This runs inside OpenMenu, which therefore goes on with a window that has already been
    // closed. The second that follows leaves time for a leftover opening animation to show itself.
    menus.MenuOpen.Subscribe(this, [&] { menus.CloseMenu("A", false); });
    for (const bool animate : {true, false}) {
        menus.OpenMenu("A", animate);
        RunSeconds(1);
        EXPECT_EQ(Stack(), ">");
        EXPECT_EQ(window.CurrentMenuState(), MenuState::Closed);
    }
}

TEST_F(MenuTest, AWindowThatAHandlerOpensWhileGoingBackIsTheOneThatGoingBackLeavesNext) {
    for (const char* name : {"A", "B", "C"}) Add("Page", name);
    menus.OpenMenu("A", false);
    menus.OpenMenu("B", false);
    bool once = true;
    menus.MenuClose.Subscribe(this, [&](MenuWindow& window) {
        // The exchange returns true the first time only, so C is opened once, in the middle of B's
        // close. Starting from AB, B's entry goes and C's comes in above A, which gives "AC>C".
        if (window.Name() == "B" && std::exchange(once, false)) menus.OpenMenu("C", false);
    });
    menus.GoBack(false);
    EXPECT_EQ(Stack(), "AC>C");
    menus.GoBack(false);
    EXPECT_EQ(Stack(), "A>A");
    EXPECT_EQ(menus.GetMenu("C")->CurrentMenuState(), MenuState::Closed);
}

TEST_F(MenuTest, AWindowIsOpenedByItsNameAndOneDestroyedReleasesItsBlockAndLeavesItsSuccessorAlone) {
    MenuWindow& old = Add("Page", "A");
    // Both windows bear the name A, and the one added later holds it from now on.
    MenuWindow& successor = Add("Page", "A");
    // Asked for by the window, the manager opens the one that holds its name now.
    menus.OpenMenu(old);
    EXPECT_EQ(old.CurrentMenuState(), MenuState::Closed);
    EXPECT_EQ(successor.CurrentMenuState(), MenuState::Opening);
    menus.GoBack(false);

    menus.OpenMenu(old, true);
    // The window goes while it is still opening, so the end of its animation can't lift the touch
    // block any more; its destruction has to do so and also clear its stack entry. The name stays
    // with the successor.
    old.Owner().DestroyNow();
    EXPECT_FALSE(DragObserver::BlockTouches());
    EXPECT_EQ(Stack(), ">");
    EXPECT_EQ(menus.GetMenu("A"), &successor);
}

TEST_F(MenuTest, AVeilStaysUntilTheLastPopupOfItsLayerCloses) {
    Add("Popup", "Second");
    // The second pop-up is tied to the Popup layer by hand, so that its veil is shared with
    // Settings.
    DimmManager::Instance()->dimmMenus.push_back({"Second", DimmLayer::Popup});
    const auto veil = Find::Named("Dimmers/Popup");
    // Game time stands still from here on, so the veil and the windows can finish only if they run
    // on real time.
    Time::SetScale(0);
    menus.OpenMenu("Settings");
    menus.OpenMenu("Second");
    RunFrames(5);
    const float partly = Opacity(veil);
    Settle();
    EXPECT_GT(partly, 0);
    EXPECT_GT(Opacity(veil), partly);

    // The first close leaves one pop-up of the layer open, so the veil must remain; the second
    // leaves none.
    for (const bool remains : {true, false}) {
        menus.CloseLastPopup();
        Settle();
        EXPECT_EQ(Opacity(veil) > 0, remains);
    }
}

TEST_F(MenuTest, APopupOpenedOverOthersStandsInFrontOfThemUntilItOpensAlone) {
    for (const char* name : {"P1", "P2", "P3"}) Add("Popup", name);
    // A smaller z is nearer to the front. Each pop-up opened over others stands 10 units before
    // the last: 30, 20, 10.
    const auto depth = [&](const char* name) { return menus.GetMenu(name)->Owner().Position().z; };
    menus.OpenMenu("P1");
    Settle();
    menus.OpenMenu("P2");
    Settle();
    menus.OpenMenu("P3", false);
    EXPECT_EQ(depth("P1"), 30);
    EXPECT_EQ(depth("P2"), 20);
    EXPECT_EQ(depth("P3"), 10);

    // The one below leaves; opened again on its own, the top one is back at its own depth.
    for (const char* name : {"P3", "P2", "P1"}) menus.CloseMenu(name, false);
    menus.OpenMenu("P3");
    Settle();
    EXPECT_EQ(depth("P3"), 30);
}

TEST_F(MenuTest, ASceneChangeClearsBlockingDimsAndLaterOnesStillBlock) {
    DimmManager& dimmers = *DimmManager::Instance();
    // The count of blocking dims goes 1, 2 and back to 1 over these three calls, so one block is
    // still held when the scene starts to load.
    dimmers.EnableDimm(true, DimmLayer::Everything);
    dimmers.EnableDimm(true, DimmLayer::TotalBlack);
    dimmers.DisableDimm(true, DimmLayer::TotalBlack);
    EXPECT_TRUE(DragObserver::BlockTouches());

    KalderSceneManager::LoadSceneStarted->Raise("menu");
    RunSeconds(0.5);
    // Touches are free again although `blockedTouches` and `isBlockingTouches` keep their values:
    // the load lifts the block itself, not the bookkeeping.
    EXPECT_FALSE(DragObserver::BlockTouches());
    EXPECT_EQ(Opacity(Find::Named("Dimmers/Everything")), 0);
    // The count outlives the load, so the disable that pairs with the enable from before it evens it out.
    EXPECT_EQ(dimmers.blockedTouches, 1);
    EXPECT_TRUE(dimmers.isBlockingTouches);
    dimmers.DisableDimm(true, DimmLayer::Everything);
    EXPECT_EQ(dimmers.blockedTouches, 0);
    EXPECT_FALSE(dimmers.isBlockingTouches);
    dimmers.EnableDimm(true, DimmLayer::Everything);
    EXPECT_TRUE(DragObserver::BlockTouches());

    // Not held at 0: a disable without its enable leaves the next enable to even it out.
    dimmers.DisableDimm(true, DimmLayer::Everything);
    // The first disable pairs with the enable above and gives 0; this one has no partner and takes
    // the count to -1.
    dimmers.DisableDimm(true, DimmLayer::Everything);
    EXPECT_EQ(dimmers.blockedTouches, -1);
}

TEST_F(MenuTest, AVeilStartsClearAndEndsItsFadeInTheFrameAfterItsTime) {
    Object& veil = SpawnKit("Dimmer", R"("components": {"Dimmer": {"animationTime": 0.3,
        "colorsDimm": ["#000000ff", "#000000ff", "#000000ff", "#000000ff"],
        "colorsTransparent": ["#00000040", "#00000040", "#00000040", "#00000040"]}})");
    // The transparent colours still have some alpha, so a veil at rest is hidden by its renderer
    // being off, not by its colours.
    EXPECT_FALSE(veil.Get<MeshRenderer>()->IsEnabled());

    Dimmer& dimmer = *veil.Get<Dimmer>();
    Time::SetScale(0);
    RunFrames(1);
    std::optional<double> done;
    dimmer.DimmerEnabled.Subscribe(this, [&](Dimmer&) { done = Time::RealNowExact(); });
    const double start = Time::RealNowExact();
    dimmer.EnableDimm();
    ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
    const double frame = 1.0 / 60;
    // At 60 frames a second the fade of 0.3 s takes 18 frames, and its end is reported in the next
    // one: from about 0.317 s to just under 0.333 s. The tiny slack absorbs rounding.
    EXPECT_GE(*done - start, 0.3 + frame - 1e-6);
    EXPECT_LT(*done - start, 0.3 + 2 * frame);
}

TEST_F(MenuTest, FollowersShowHideAndTintWithTheWindow) {
    Add("Page", "A");
    Add("Page", "B");
    Object& badge = Spawn(R"({"components": {"ChangeStateOnWindowShown": {"changeStateOn": "A"}}})");
    Object& tint = SpawnKit("Dimmer", R"("components": {"Dimmer": null, "VintraDimmer": {"defaultColor": "#00000000",
        "menus": [{"menuName": "A", "dimColor": "#ff0000", "goToDefaultOnMenuClose": true}]}})");
    // Settings is a pop-up over A and leaves A shown, so both followers stay on; only the page B,
    // which replaces A, turns them off.
    for (const auto& [name, shown] : {std::pair("B", false), {"A", true}, {"Settings", true}, {"B", false}}) {
        menus.OpenMenu(name);
        RunSeconds(0.5);
        EXPECT_EQ(badge.IsActive(), shown) << name;
        EXPECT_EQ(Opacity(tint), shown ? 1 : 0) << name;
    }
}

TEST_F(MenuTest, AWindowAskedForBeforeALoadOpensOnceAfterItsButtonIsGone) {
    MenuWindow& window = Add("Page", "A");
    Object& button =
        SpawnKit("Button", R"("components": {"OpenMenuAfterLoading": {"sceneName": "menu_garage", "menuName": "A"}})");
    Tap(button);
    // The button is gone before any load ends, so the request has to live outside it.
    button.DestroyNow();
    // Another scene leaves the request waiting, the named one uses it up, and the same scene
    // loaded once more finds none. Going back after each round closes A, so that an opening is
    // always a new one.
    for (const auto& [scene, opens] : {std::pair("game_city", false), {"menu_garage", true}, {"menu_garage", false}}) {
        KalderSceneManager::LoadSceneFinished->Raise(scene);
        EXPECT_EQ(window.IsOpenOrOpening(), opens);
        menus.GoBack(false);
    }
}

TEST_F(MenuTest, ATimerPressesItsButtonUnlessAPurchaseOrAVideoHoldsIt) {
    MenuWindow& window = Add("Popup", "Offer", R"("components": {"MenuWindowTimer":
            {"menuWindowName": "Offer", "menuTimeoutButton": "Frame/Corner/Close", "roundProgress": "Clock", "defaultMenuTimeLimit": 2}},
        "children": [{"name": "Clock", "components": {"ObjectAnimation": {"rotate": {}}, "RoundProgress": {"objectAnimation": "."}}}])");
    StoreManager& store = StoreManager::Instance();
    // A second start while held changes nothing, and only a failed purchase lets the countdown go on.
    for (const auto& hold : std::initializer_list<std::function<void()>>{
             [&] { store.InAppPurchuaseStarted.Raise("iap_unlock_all_cars"); },
             [&] { store.InAppPurchuaseStoreKitStarted.Raise("iap_unlock_all_cars"); },
             [&] { VideoAdRequest::VideoAdCycleStarted->Raise(VideoAdRequest::VideoAdVariant::MORE_TIME); }}) {
        menus.OpenMenu(window, false);
        // Of the limit of 2 s, 1 s passes before the hold. The 3 s under the hold must not count,
        // as they would run the timer out. After the failure 0.8 s more make 1.8 s, still open,
        // and another 0.4 s make 2.2 s, closed.
        RunSeconds(1);
        hold();
        store.InAppPurchuaseStarted.Raise("iap_unlock_all_cars");
        RunSeconds(3);
        ASSERT_TRUE(window.IsOpenOrOpening());
        store.InAppPurchuaseFail.Raise("iap_unlock_all_cars");
        RunSeconds(0.8);
        EXPECT_TRUE(window.IsOpenOrOpening());
        RunSeconds(0.4);
        EXPECT_FALSE(window.IsOpenOrOpening());
        // The closing animation has to end before the next round opens the same window.
        Settle();
    }
}

TEST_F(MenuTest, AMenuElementFollowsNormalWindowsOnly) {
    Add("Page", "A");
    Add("Page", "B");
    Add("Popup", "Tip");
    // Tip is listed although it is a pop-up: neither its opening nor its closing may change the
    // badge, which goes by the page beneath.
    Object& badge = Spawn(R"({"components": {"ShowElementOnMenu": {"menuNames": ["A", "Tip"]}}})");
    RunFrames();
    EXPECT_FALSE(badge.IsActiveSelf());
    menus.OpenMenu("A", false);
    // No frame runs between the opening and this check, so the badge has to be switched within the
    // call itself.
    EXPECT_TRUE(badge.IsActiveSelf());
    menus.OpenMenu("Tip", false);
    menus.CloseMenu("Tip", false);
    EXPECT_TRUE(badge.IsActiveSelf());
    menus.OpenMenu("B", false);
    EXPECT_FALSE(badge.IsActiveSelf());
}

TEST_F(MenuTest, AMenuElementTurnsItsAnimationRoundWhereItStands) {
    Add("Page", "A");
    Add("Page", "B");
    Object& badge = Spawn(R"({"components": {"ObjectAnimation": {"animationTime": 1, "timeMode": "GameTime",
        "scale": {"isUsed": true, "scaleFrom": [0, 0, 1], "ease": "Linear"}},
        "ShowElementOnMenu": {"menuNames": ["A"]}}})");
    menus.OpenMenu("A", false);
    // Two seconds let the 1 s animation finish, so the badge starts its way out from full scale.
    RunSeconds(2);
    const auto& animation = *badge.Get<ObjectAnimation>();
    menus.OpenMenu("B", false);
    RunSeconds(0.3);
    ASSERT_TRUE(animation.IsPlaying());
    // The scale is linear over 1 s, so 0.3 s on the way out leave 0.7.
    EXPECT_NEAR(badge.LocalScale().x, 0.7, 0.03);

    menus.OpenMenu("A", false);
    RunFrames();
    EXPECT_NEAR(badge.LocalScale().x, 0.7, 0.03);
    // Turned round at 0.7, the scale grows by 0.15 to 0.85. A start from the beginning would give
    // only about 0.15 here, and the badge would visibly jump.
    RunSeconds(0.15);
    EXPECT_NEAR(badge.LocalScale().x, 0.85, 0.03);
}

}  // namespace
}  // namespace game
