#include "game/sdk_agents/advert_icons.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/render/screen.h"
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

TEST_F(AdvertIconsTest, CoveringWindowsAndAPurchaseShareOneCountThatNeverGoesNegative) {
    Window("Levels");
    Window("Settings", "Popup");
    Window("CloudInfo", "Popup");
    Spawn(
        R"({"name": "Spot", "layer": "GUI", "components": {"AdvertIconPlacement": {"iconVariant": "CommonSceneLevelsMenu"},
              "DrawBounds": {"bounds": {"center": [0, 0, 0], "extents": [4, 4, 0]}}}})");
    RunFrames(1);
    ASSERT_EQ(icons.GetVariantIconCount(IconPlacementVariant::CommonSceneLevelsMenu), 1);

    Open("Levels");
    Open("Settings");
    Open("CloudInfo");
    EXPECT_EQ(icons.HidePopupCounter(), 2);
    StoreManager::Instance().InAppPurchuaseStarted.Raise("iap_no_ads");
    EXPECT_EQ(icons.HidePopupCounter(), 2) << "a covering window is open";
    Close("CloudInfo");
    Close("Settings");
    EXPECT_EQ(icons.HidePopupCounter(), 0);
    Close("Settings");
    EXPECT_EQ(icons.HidePopupCounter(), 0) << "never below 0";

    // A purchase that hid the icons gives its count back when it ends, also under a covering window.
    StoreManager::Instance().InAppPurchuaseStarted.Raise("iap_no_ads");
    EXPECT_EQ(icons.HidePopupCounter(), 1);
    Open("Settings");
    EXPECT_EQ(icons.HidePopupCounter(), 2);
    StoreManager::Instance().InAppPurchuaseFail.Raise("iap_no_ads");
    RunFrames(2);
    EXPECT_EQ(icons.HidePopupCounter(), 1);
    Close("Settings");
    EXPECT_EQ(icons.HidePopupCounter(), 0);
}

}  // namespace
}  // namespace game
