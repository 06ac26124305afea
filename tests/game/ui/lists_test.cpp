/*
 * Drives sliding lists with simulated touches and checks where they come to rest, what they report
 * and what they show. The fixture spawns a list, writes its events to a shared log in the order
 * they fire, and offers a drag in two halves, so that a test can look at the list while the finger
 * is still down. Positions follow from a window of 60 by 20 around the origin and entries of 10 by
 * 10. The later tests cover what works with a list: grid pages, clipping, hiding by layer and the
 * paint palette.
 */
#include "game/garage/screens/paint_screen.h"
#include "game/ui/layout/bounds_object.h"
#include "game/ui/lists/list_clipping.h"
#include "game/ui/lists/list_manager.h"
#include "platform/sprites/sprite.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using testing::ElementsAre;

class ListsTest : public GuiTest {
public:
    /// The kit's list, 60 by 20, with entries named "0", "1" and so on that are 10 by 10.
    SlideList& List(int count, std::string_view settings = "", std::string_view manager = R"("ListManager": {})") {
        std::string entries;
        for (int i = 0; i < count; ++i) {
            entries +=
                fmt::format(R"({}{{"name": "{}", "include": "Prefabs/Gui/ListEntry", "params": {{"size": [100, 100]}},
                "children": [{{"include": "Prefabs/Gui/Touch", "position": [0, 0, -2]}}]}})",
                            i ? "," : "", i);
        }
        // The manager goes into the components of the Entries object as raw JSON, so a test can
        // set the default one to null and name another in its place.
        Object& object =
            SpawnKit("List", fmt::format(R"("params": {{"area": [60, 20]}}, "components": {{"SlideList": {{{}}}}},
            "overrides": {{"Entries": {{"components": {{{}}}, "children": [{}]}}}})",
                                         settings, manager, entries));
        SlideList& list = *object.Get<SlideList>();
        list.FocusChange.Subscribe(this,
                                   [this](ListElement& entry) { heard.push_back("focus " + entry.Owner().Name()); });
        list.Snapped.Subscribe(this, [this](int index) { heard.push_back(fmt::format("snapped {}", index)); });
        list.EndDrag.Subscribe(this, [this] { heard.push_back("end"); });
        return list;
    }

    /// Drags along x from the middle, and leaves the finger down after a last step of `lastStep`.
    void Pull(float distance, float lastStep = 0.1f) {
        // The step between the last two points decides the speed at release, and its sign the
        // direction. Pull(-40) goes to -40.1 and back to -40, which is almost at rest; Pull(-5,
        // -2) goes to -3 and then -5, a flick to the left.
        Place({0, 0});
        Place({0, 0.5f});
        Place({distance - lastStep, 0.5f});
        Place({distance, 0.5f});
    }

    void Release() {
        Lift();
        // Gives the list time to slide to its resting place, as the final position and the focus
        // event come after the finger has gone.
        RunSeconds(1.5);
    }

    // The entries hang below one parent that moves as a whole, so this is negative once a
    // horizontal list has moved on to later entries.
    static float Slid(const SlideList& list) { return list.parent->LocalPosition()[list.Axis()]; }
};

constexpr std::string_view kChained = R"("movementBounds": "Rotation", "snapMode": "None")";
constexpr std::string_view kWheel =
    R"("movementBounds": "Rotation", "slideMode": "Wheel", "clampMovementBounds": false)";

TEST_F(ListsTest, SnapsToTheNearestPageOrFlicksOneOnAndReportsOnce) {
    SlideList& list = List(3);
    // Pages are 60 apart, one window width. At -40 page 1 is nearer than page 0, so the list goes
    // on to -60.
    Pull(-40);
    EXPECT_TRUE(list.elements[0]->IsDragged());
    Release();
    EXPECT_EQ(Slid(list), -60);
    EXPECT_THAT(TakeHeard(), ElementsAre("snapped 1", "end", "focus 1"));

    // At 5 units page 1 is still the nearest; the speed of the last step is what takes the list on
    // to page 2, at -120.
    Pull(-5, -2);
    Release();
    EXPECT_EQ(Slid(list), -120);

    // The speed of that flick is not taken for that of a touch with a single move.
    list.SetCurrentElement(0, false);
    // One short move gives no speed of its own. With the speed left from the flick before, the
    // list would go on to page 1 instead of back to 0.
    Place({0, 0});
    Place({-1, 0});
    Release();
    EXPECT_EQ(Slid(list), 0);

    TakeHeard();
    // A flick towards a page before the first has nowhere to go. The list returns to 0, and no
    // snap is reported, just the end of the drag and the focus.
    Pull(40, 5);
    Release();
    EXPECT_EQ(Slid(list), 0);
    EXPECT_THAT(TakeHeard(), ElementsAre("end", "focus 0"));
}

TEST_F(ListsTest, ADragThatIsCancelledEndsLikeARelease) {
    SlideList& list = List(3);
    Pull(-40);
    // Ends the drag while the finger is still down. The lift that follows in Release must not end
    // it a second time, so a single "end" is expected.
    DragObserver::SetBlockTouches(true);
    Release();
    EXPECT_THAT(TakeHeard(), ElementsAre("snapped 1", "end", "focus 1"));
    EXPECT_FALSE(list.IsDragging());
}

TEST_F(ListsTest, EntriesThatAreAddedAgainFollowTheFingerOnlyOnce) {
    SlideList& list = List(3);
    // A copy, because ClearList empties the list's own vector.
    const auto entries = list.elements;
    list.ClearList();
    list.AddElementRangeAsync(entries);
    // The first entry is added within the call and the others in later frames, hence the frames
    // run before the pull.
    EXPECT_EQ(list.elements.size(), 1u);
    RunFrames(4);
    Pull(-20);
    // An entry that passed its drag on twice after being added again would move the list by 40
    // here.
    EXPECT_NEAR(list.DesiredPosition().x, -20, 0.01);
}

TEST_F(ListsTest, AVerticalListRunsDownwardsAndIsClippedToItsWindow) {
    SlideList& list = List(3, R"("alignment": "Vertical")");
    // An index past the end is taken as the last, 2. Vertical pages are 20 apart, so the content
    // moves up by 40, at once because the slide is switched off by the second argument.
    list.SetCurrentElement(7, false);
    EXPECT_EQ(Slid(list), 40);
    EXPECT_EQ(list.elements[0]->Owner().Position().y, 40);

    const auto drawn = [&](int index) {
        return list.elements[index]->Owner().Get<Sprite>()->Prepare(*DragObserver::Instance()->Cam());
    };
    // Entry 1 now lies at y 20 and reaches from 15 to 25, outside the window that ends at 10, so
    // nothing is drawn for it.
    EXPECT_EQ(drawn(1).mesh, nullptr);
    EXPECT_EQ(drawn(2).clip, Rect(-30, -10, 60, 20));
    // The taller window ends at 20 and cuts through entry 1, which is drawn again with the new
    // clip.
    list.SetVisibleArea({60, 40});
    EXPECT_EQ(drawn(1).clip, Rect(-30, -20, 60, 40));
}

TEST_F(ListsTest, AFreeListRestsAnywhereBetweenItsEdges) {
    SlideList& list = List(7, kChained);
    // The first entry touches the left edge: -30 plus half its width. The same sum at the right
    // edge gives the 25 expected of the last entry after the long pull.
    EXPECT_NEAR(Slid(list), -25, 0.01);
    Pull(-7);
    Release();
    EXPECT_NEAR(Slid(list), -32, 0.01);
    Pull(-50);
    Release();
    EXPECT_NEAR(list.elements.back()->Owner().Position().x, 25, 0.01);
}

TEST_F(ListsTest, AFreeListThatDoesNotFillItsWindowGoesBackToTheStart) {
    SlideList& list = List(5, kChained);
    // Tried to the left, by a little and to the right: with too few entries to scroll there is a
    // single resting place.
    for (const float distance : {-10.0f, 1.0f, 10.0f}) {
        Pull(distance);
        Release();
        EXPECT_NEAR(Slid(list), -25, 0.01) << distance;
    }
}

// An entry near an end cannot come to the middle of a free list; sent there, it is still the one reported, and one
// that a handler of the filling chooses is not replaced by the first.
TEST_F(ListsTest, AFreeListReportsTheEntryThatItWasSentToEvenWhereItsEndsStopIt) {
    SlideList& list = List(7, kChained);
    TakeHeard();
    list.SetCurrentElement(0);
    RunSeconds(1.5);
    // Centring entry 0 would take a slide of 0, but the list's start may not leave the window's
    // left edge.
    EXPECT_NEAR(Slid(list), -25, 0.01);
    EXPECT_THAT(TakeHeard(), ElementsAre("focus 0"));

    const std::vector<Ref<ListElement>> entries = list.elements;
    list.ClearList();
    EXPECT_THAT(TakeHeard(), ElementsAre());
    // Runs while AddElementRange fills the list, so the choice of entry 2 is made before a default
    // could be reported. The focus is then heard once frames have run.
    list.ListCreated.Subscribe(this, [&list] { list.SetCurrentElement(2); });
    list.AddElementRange(entries);
    EXPECT_THAT(TakeHeard(), ElementsAre());
    RunSeconds(1.5);
    EXPECT_THAT(TakeHeard(), ElementsAre("focus 2"));
}

// A list that slides as one piece brings each entry it is sent to into the middle, however far it already slid.
TEST_F(ListsTest, AFreeListSentFromEntryToEntryCentresEachOfThem) {
    SlideList& list = List(9, kChained);
    for (const int target : {3, 5, 4}) {
        list.SetCurrentElement(target);
        RunSeconds(1.5);
        // The entry's position is relative to the sliding parent, so the slide that centres it is
        // its negative. Going 3, 5, 4 covers both directions from a list that has already moved.
        EXPECT_NEAR(Slid(list), -list.elementData[target].currentLocalPosition.x, 0.01) << target;
        EXPECT_EQ(list.CurrentIndex(), target);
    }
    list.SwitchToElementByOne(1);
    RunSeconds(1.5);
    EXPECT_EQ(list.CurrentIndex(), 5);
}

// Every entry of a dealer's pages can be sold, and its arrows still take taps: a list that was emptied stays at its
// start and reports nothing, whatever it is sent to.
TEST_F(ListsTest, AnEmptiedListSentAnywhereStaysAtItsStart) {
    for (const std::string_view settings : {std::string_view{}, kChained}) {
        SlideList& list = List(3, settings);
        list.ClearList();
        TakeHeard();
        // Steps both ways and a jump, so that an index is tried before the start as well as past
        // the end of nothing.
        list.SwitchToElementByOne(1);
        list.SwitchToElementByOne(-1);
        list.SetCurrentElement(2, false);
        RunSeconds(1.5);
        EXPECT_EQ(list.CurrentIndex(), 0) << settings;
        EXPECT_EQ(list.DesiredPosition().x, 0) << settings;
        EXPECT_THAT(TakeHeard(), ElementsAre()) << settings;
        // Removes the first list before the second is spawned, as both would take touches and
        // write to the same log.
        list.Owner().DestroyNow();
    }
}

TEST_F(ListsTest, AWheelStaysFilledHoweverFarItIsSent) {
    SlideList& list = List(15, kWheel);
    for (const float target : {-100.0f, -5000.0f, 5000.0f}) {
        // The target can be 5000 units away and one second is run, so the list has to be fast.
        list.slideSpeed = 1000;
        list.SetDesiredPosition({target, 0, 0});
        RunSeconds(1);
        // Entries are 12 apart, so whatever the distance, the nearest one is at most 6 from the
        // middle.
        EXPECT_LE(std::abs(list.elements[list.CurrentIndex()]->Owner().Position().x), 6) << target;
        // The data runs from left to right without a gap, also after entries have moved from one
        // end of the wheel to the other.
        for (size_t i = 1; i < list.elementData.size(); ++i) {
            EXPECT_NEAR(list.elementData[i].currentLocalPosition.x - list.elementData[i - 1].currentLocalPosition.x, 12,
                        0.01);
        }
    }
}

TEST_F(ListsTest, AFlickTurnsAWheelOneEntryOnAlsoWhenEntriesWrapMeanwhile) {
    List(15, kWheel);
    Pull(-50, -1);
    // Holding the finger still lets entries wrap in mid-drag. The two touches after it make a new
    // flick, from -50.1 to -52.
    RunSeconds(0.5);
    Place({-50.1f, 0.5f});
    Place({-52, 0.5f});
    Release();
    // The drag covers more than four spaces of 12, yet the wheel ends one entry on from entry 0,
    // where the drag began.
    EXPECT_EQ(TakeHeard().back(), "focus 1");
}

TEST_F(ListsTest, AFlickBeforeTheFirstEntryOfAShortWheelStaysThere) {
    SlideList& list = List(2, kWheel);
    // A flick to the right, from 3 to 5, asks for the entry before the first.
    Pull(5, 2);
    Release();
    // There is no entry before the first to report as snapped to.
    EXPECT_THAT(TakeHeard(), testing::Not(testing::Contains("snapped 0")));
    EXPECT_EQ(list.CurrentIndex(), 0);
    EXPECT_NEAR(list.elements[0]->Owner().Position().x, 0, 0.05);
}

TEST_F(ListsTest, PacksCellsIntoPagesByName) {
    SlideList& list =
        List(11, "", R"("ListManager": null, "GridListManager": {"list": "..", "elementMargin": [1, 0]})");
    // A cell takes 10 plus a margin of 1 on both sides, so five fit across 60 and two down 20. Ten
    // go on the first page and the eleventh on a second.
    ASSERT_EQ(list.elements.size(), 2u);
    const auto first = list.elements[0]->Owner().Get<Grid>();
    EXPECT_EQ(first->GridCapacity(), 10);
    // Names are sorted as text, which puts "10" between "1" and "2".
    EXPECT_EQ(first->Elements()[2]->Name(), "10");
    EXPECT_EQ(first->Elements()[0]->Position().XY(), Vector2(-24, 5));
    // Rows are filled first: index 6 is the second column of the second row, at -24 + 12 and 5 -
    // 10.
    EXPECT_EQ(first->Elements()[6]->Position().XY(), Vector2(-12, -5));
    EXPECT_EQ(list.elements[1]->Owner().Name(), "grid2");

    Object& oneMore = Object::Create("One more");
    // The full page logs the cell, keeps its ten and leaves the new one without a parent, so a
    // result of true does not tell that the cell was taken in.
    EXPECT_TRUE(first->AddElement(oneMore));
    EXPECT_EQ(CountLogged("grid1 ?????? OVER CAPACITY"), 1);
    EXPECT_EQ(first->Elements().size(), 10u);
    EXPECT_FALSE(oneMore.Parent());
}

/// Fills its list again from the cells of its first filling.
class RefilledGrids : public GridListManager {
public:
    // The order matters: the old pages are cleared, then elements is built anew, and that result
    // is handed to the list.
    void Refill() {
        ClearList();
        CreateListElements();
        list->AddElementRange(elements);
    }

private:
    std::vector<Ref<Object>> CreateElementsForList() override {
        // The base class is asked while no cells are stored; after that the same cells are handed
        // out again.
        if (cells_.empty()) cells_ = GridListManager::CreateElementsForList();
        return cells_;
    }

    std::vector<Ref<Object>> cells_;
};

// Makes the class known by name, so that the JSON of the next test can use it as a component.
REGISTER(RefilledGrids, GridListManager) {}

TEST_F(ListsTest, AReusedGridPageGetsANewLayoutBoxAtEachFilling) {
    SlideList& list = List(3, "", R"("ListManager": null, "RefilledGrids": {"list": ".."})");
    ASSERT_EQ(list.elements.size(), 1u);
    Object& page = list.elements[0]->Owner();
    ASSERT_EQ(page.GetAll<BoundsObject>().size(), 1u);

    list.Owner().GetInChildren<RefilledGrids>()->Refill();
    ASSERT_EQ(list.elements.size(), 1u);
    EXPECT_EQ(&list.elements[0]->Owner(), &page);
    const auto boxes = page.GetAll<BoundsObject>();
    ASSERT_EQ(boxes.size(), 2u);
    // The page object is reused and keeps its old box beside the new one. The list entry must
    // point to the second, which holds the three cells of this filling.
    EXPECT_EQ(list.elements[0]->boundsObject.Get(), boxes[1].Get());
    EXPECT_EQ(boxes[1]->boundsObjects.size(), 3u);
}

TEST_F(ListsTest, AListAsWideAsTheScreenWaitsForTheCamera) {
    const Ref<Camera> camera = DragObserver::Instance()->Cam();
    // Taken away before the list is spawned, so that its width cannot be known yet. Setting the
    // camera again fills the list within that call.
    DragObserver::Instance()->SetCam(nullptr);
    SlideList& list = List(2, "", R"("ListManager": {"matchListWidthToScreen": true, "widthMargin": 4})");
    DragObserver::Instance()->SetCam(camera);
    ASSERT_EQ(list.elements.size(), 2u);
    // The page is 128 less a margin of 4 on both sides, and the second page lies one such width
    // along.
    EXPECT_NEAR(list.elements[1]->Owner().LocalPosition().x, 120, 0.01);
}

TEST_F(ListsTest, EntriesAddedBeforeTheCameraAreClippedOnceItComes) {
    const Ref<Camera> camera = DragObserver::Instance()->Cam();
    DragObserver::Instance()->SetCam(nullptr);
    SlideList& list = List(2);
    const auto clipping = [&] { return list.elements[1]->Owner().Get<Sprite>()->Clipping(); };
    EXPECT_FALSE(list.Owner().Get<ClippingRectangle>());
    EXPECT_FALSE(clipping());

    DragObserver::Instance()->SetCam(camera);
    ASSERT_TRUE(clipping());
    // The entry was there before the clipping rectangle and must be given it afterwards.
    EXPECT_EQ(clipping()->WorldRect(), Rect(-30, -10, 60, 20));
}

TEST_F(ListsTest, HidesWhatIsOutOfViewOnlyWhileItRests) {
    SlideList& list = List(7, kChained);
    list.Owner().Add<SlideListElementHider>().hideOutsideAreaOnly = true;
    // One character per entry: # for the GUI layer, a dot for an entry that the hider has moved to
    // another.
    const auto layers = [&] {
        std::string shown;
        for (const auto& entry : list.elements) shown += Layers::Name(entry->Owner().Layer()) == "GUI" ? '#' : '.';
        return shown;
    };
    // The first entry starts at the left edge and is 10 wide, so a slide of 14 takes it out of the
    // window.
    Pull(-14);
    Release();
    EXPECT_EQ(layers(), ".######");
    // The finger is still down here, and while the list is dragged the hidden entry is back.
    Pull(1);
    EXPECT_EQ(layers(), "#######");
}

TEST_F(ListsTest, AHiderKeepsTheAreaThatTheListHadWhenItWasMade) {
    SlideList& list = List(7, kChained);
    list.Owner().Add<SlideListElementHider>().hideOutsideAreaOnly = true;
    // Comes after the hider was added. Measured against these 20 units, far fewer than six entries
    // would stay in view.
    list.SetVisibleArea({20, 20});
    Pull(-14);
    Release();
    std::string shown;
    for (const auto& entry : list.elements) shown += Layers::Name(entry->Owner().Layer()) == "GUI" ? '#' : '.';
    EXPECT_EQ(shown, ".######");
}

TEST_F(ListsTest, ClippingMaterialsGetTheOpacityThatBelongsToTheirTexture) {
    const auto colors = Resources::Require<Texture>("Textures/Cars/Plate");
    const auto material = std::make_shared<Material>("Sprite/Clipped");
    material->SetTexture(colors);
    Object& object =
        Spawn(R"({"components": {"Sprite": {}, "ClippingShaderHandler": {}, "TextureQualityLoader": {"materialData": [
        {"pathHiResAndroid_no_alpha": "Textures/Cars/Plate", "pathHiResAndroid_alpha": "Textures/Scenery/Asphalt"}]}}})");
    // Set before frames are run: the handler finds the opacity texture by looking up the colour
    // texture that the material holds.
    object.Get<Sprite>()->SetSharedMaterial(material);
    RunFrames(3);
    EXPECT_EQ(material->GetTexture("_AlphaTex"), Resources::Require<Texture>("Textures/Scenery/Asphalt"));
    EXPECT_EQ(material->GetFloat("_HasAlphaChannel"), 0);
}

// A drag of the paint list that ends over a swatch or a palette's header chooses nothing; a tap does.
TEST_F(ListsTest, ADragOfThePaintListChoosesNoSwatchAndNoPalette) {
    SlideList& list = List(3);
    Object& panel = Spawn(R"({"components": {"UIPaintList": {"paintButtons": ["Swatch0", "Swatch1"],
        "panelHeader": "Header"}}, "children": [{"name": "Header", "components": {"ListElement": {}}},
        {"name": "Swatch0", "components": {"Button": {}, "UIPaint": {"button": "Swatch0"}}, "children": [{"components": {"BoxCollider": {}, "ObserverCollider": {}}}]},
        {"name": "Swatch1", "components": {"Button": {}, "UIPaint": {"button": "Swatch1"}}, "children": [{"components": {"BoxCollider": {}, "ObserverCollider": {}}}]}]})");
    RunFrames(2);
    ColorsModule* colors = Colors();
    ASSERT_TRUE(colors);
    const ColorsPackageDefinition& base = colors->ColorsPackages().packages.front();
    ASSERT_GE(base.colors.size(), 2u);
    ASSERT_TRUE(ColorsModule::IsBought(base.colorsPackageName));
    UIPaintList& palette = *panel.Get<UIPaintList>();
    const Ref<Button> swatch = panel.FindDescendant("Swatch1")->Get<Button>();
    palette.slideList = &list;
    // The header's entry is tied to the list by hand, whereas the swatches are expected to have
    // theirs from the palette, as checked below.
    panel.FindDescendant("Header")->Get<ListElement>()->slideList = &list;
    palette.ShowColorsPalette(base.colorsPackageName);
    EXPECT_EQ(swatch->Owner().Get<ListElement>()->slideList.Get(), &list);
    // The current list and the selected color are static and shared by the palettes, so both are
    // put into a known state before the drag.
    UIPaintList::CurrentListID() = "";
    UIPaintList::SetSelectedColor(base.colors[0]);

    // The finger stays down during the next two calls, which is what makes them count as part of a
    // drag.
    Pull(-40);
    swatch->Release();
    palette.SetList();
    // Addresses are compared: the selection refers to the package's own color, so an equal color
    // from elsewhere would not do.
    EXPECT_EQ(&UIPaintList::SelectedColor(), &base.colors[0]);
    EXPECT_EQ(UIPaintList::CurrentListID(), "");
    Release();

    // The same two calls with the list at rest now select the color and the palette.
    swatch->Release();
    EXPECT_EQ(&UIPaintList::SelectedColor(), &base.colors[1]);
    palette.SetList();
    EXPECT_EQ(UIPaintList::CurrentListID(), base.colorsPackageName);
}

}  // namespace
}  // namespace game
