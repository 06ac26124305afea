/*
 * Checks which screen shapes an advert spot belongs to, and how one hide count moves as windows,
 * purchases and a rate offer come and go. Windows are spawned under a name first and then opened
 * and closed by that name, with a second of running after each step before the count is read. The
 * count test is one long sequence in which every step starts from the count that the step before
 * it left.
 */
#include "game/sdk_agents/advert_icons.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/render/screen.h"
#include "sdk/facade/quorix.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

class AdvertIconsTest : public GuiTest {
public:
    AdvertIconsTest() { icons.InitIcons(); }

    MenuWindow& Window(std::string_view name, std::string_view kit = "Page") {
        return *SpawnKit(kit, fmt::format(R"("name": "{}", "tag": "")", name)).Get<MenuWindow>();
    }

    void Open(std::string_view name) {
        menus.OpenMenu(name);
        RunSeconds(1);
    }
    void Close(std::string_view name) {
        menus.CloseMenu(name);
        RunSeconds(1);
    }

    AdvertIconManager& icons = AdvertIconManager::Instance();
    MenuManager& menus = MenuManager::Instance();
};

TEST_F(AdvertIconsTest, SpotsRegisterOnlyOnTheScreenShapeTheyWereLaidOutFor) {
    struct Case {
        int width, height;
        AdIconScreenVariant variant;
        bool matches;
    };
    // The shapes are matched loosely: 1280x800 is 1.6 wide for its height and still passes as 4x3,
    // while 2400x1080, about 2.22, passes as 16x9 and not as 21x9.
    const Case cases[] = {
        {1024, 768, AdIconScreenVariant::Aspect_4x3, true},   {1024, 768, AdIconScreenVariant::Aspect_16x9, false},
        {2400, 1080, AdIconScreenVariant::Aspect_16x9, true}, {2400, 1080, AdIconScreenVariant::Aspect_21x9, false},
        {1280, 800, AdIconScreenVariant::Aspect_4x3, true},   {1280, 720, AdIconScreenVariant::Aspect_Any, true}};
    for (const Case& each : cases) {
        Screen::Resize(each.width, each.height);
        EXPECT_EQ(AdvertIconManager::ScreenVariantMatch(each.variant), each.matches)
            << each.width << "x" << each.height << " " << EnumName(each.variant);
    }
}

TEST_F(AdvertIconsTest, CoveringWindowsAndAPurchaseShareOneCount) {
    Window("Levels");
    Window("Settings", "Popup");
    Window("CloudInfo", "Popup");
    Spawn(
        R"({"name": "Spot", "layer": "GUI", "components": {"AdvertIconPlacement": {"iconVariant": "CommonSceneLevelsMenu"},
              "DrawBounds": {"bounds": {"center": [0, 0, 0], "extents": [4, 4, 0]}}}})");
    RunFrames(1);
    // The hide counts below are read with one spot registered for the group, so the group is not
    // empty.
    ASSERT_EQ(icons.GetVariantIconCount(IconPlacementVariant::CommonSceneLevelsMenu), 1);
    StoreManager& store = StoreManager::Instance();

    Open("Levels");
    Open("Settings");
    Open("CloudInfo");
    // Three windows are open but only Settings and CloudInfo count. Levels adds nothing, as the
    // count is back at 0 below while it is still open.
    EXPECT_EQ(icons.HidePopupCounter(), 2);
    store.InAppPurchuaseStarted.Raise("iap_no_ads");
    EXPECT_EQ(icons.HidePopupCounter(), 2) << "a covering window is open";
    Close("CloudInfo");
    Close("Settings");
    // The purchase started under the two windows left no mark of its own: 2 less the two closed
    // windows is 0.
    EXPECT_EQ(icons.HidePopupCounter(), 0);

    // A purchase that ends under a covering window keeps its mark: the icons come back only when a later purchase
    // ends with no covering window open.
    store.InAppPurchuaseStarted.Raise("iap_no_ads");
    EXPECT_EQ(icons.HidePopupCounter(), 1);
    Open("Settings");
    // One for the purchase's mark and one for the window.
    EXPECT_EQ(icons.HidePopupCounter(), 2);
    store.InAppPurchuaseFail.Raise("iap_no_ads");
    RunFrames(2);
    EXPECT_EQ(icons.HidePopupCounter(), 2);
    Close("Settings");
    // Closing the window takes away only its own share, 2 - 1; the mark of the failed purchase is
    // what remains.
    EXPECT_EQ(icons.HidePopupCounter(), 1);
    store.InAppPurchuaseStarted.Raise("iap_no_ads");
    // A second start does not add a second mark, so one ending is enough to clear it.
    EXPECT_EQ(icons.HidePopupCounter(), 1) << "still marked";
    store.InAppPurchuaseSuccess.Raise("iap_no_ads");
    EXPECT_EQ(icons.HidePopupCounter(), 1) << "one frame later";
    // The mark is lifted in a later frame and not inside the event, so the count reaches 0 only
    // after frames have run.
    RunFrames(2);
    EXPECT_EQ(icons.HidePopupCounter(), 0);

    // A rate offer that closes with nothing hidden counts down all the same while a group is open; the next covering
    // window then only brings the count back to 0.
    sdk::Quorix::RateThisAppFailEvent->Raise();
    EXPECT_EQ(icons.HidePopupCounter(), -1);
    Open("Settings");
    EXPECT_EQ(icons.HidePopupCounter(), 0);
}

}  // namespace
}  // namespace game
