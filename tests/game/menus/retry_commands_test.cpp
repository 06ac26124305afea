/*
 * Checks which windows a tap on a retry button leaves open. One test relaunches the game with
 * different sets of owned items, and the mode menu has to appear only while something it sells is
 * still missing. The other taps a plain retry with no level loaded and expects the pause window to
 * close. The button under test is spawned anew after every relaunch.
 */
#include "game/menus/commands/retry_commands.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/stack/menu_manager.h"
#include "platform/core/text.h"
#include "platform/desktop/phone/phone.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

/// A retry button beside a mode menu, with the SDK asking for that menu at every retry.
class RetryTest : public GuiTest {
public:
    /// Boots again for a player who has bought these items.
    void StartOwning(const std::vector<std::string>& items) {
        // The simulated store keeps what was paid for, one name a line.
        StoredSettings::SetText("SimulatedStore.Owned", Join(items, "\n"));
        // The owned items have to be in storage before the relaunch, because the new run is the
        // one that sets up the store from them.
        StoredSettings::Flush();
        Relaunch();
        platform::desktop::InstallPhone();
        LoadGui();
        sdk::Quorix::StartQuorix();
        StoreManager::Instance().InitInApps();
        RunSeconds(1);
        OrderedMap<std::string, Any> diff;
        diff["MODE_POPUP_INTERVAL"] = Any(std::string("1"));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
        SpawnKit("Page", R"("name": "GameMode", "tag": "")");
        retry = &SpawnKit("Button", R"("components": {"RetryLevelWithModeMenuCommand": {}})");
    }

    // Set anew by StartOwning, so a pointer kept from before a relaunch must not be used.
    Object* retry = nullptr;
};

TEST_F(RetryTest, OwnersOfTheOtherModesAreNotOfferedThem) {
    struct Case {
        std::vector<std::string> owned;
        bool offered;
    };
    // Two of the three single items still leave one mode to sell, so the menu is offered. All
    // three together, or the deluxe item alone, leave nothing.
    for (const Case& c : {Case{{}, true}, Case{{"iap_deluxe"}, false}, Case{{"iap_level_Baby", "iap_level_Fun"}, true},
                          Case{{"iap_level_Baby", "iap_level_Fun", "iap_level_Kids"}, false}}) {
        StartOwning(c.owned);
        Tap(*retry);
        EXPECT_EQ(MenuManager::Instance().GetMenu("GameMode")->IsOpenOrOpening(), c.offered) << Join(c.owned, ", ");
    }
}

TEST_F(RetryTest, ARetryWithoutALevelStillLeavesTheWindowForTheLoadingScreen) {
    SpawnKit("Page", R"("name": "Pause", "tag": "")");
    Object& button = SpawnKit("Button", R"("components": {"RetryLevelCommand": {}})");
    MenuManager& menus = MenuManager::Instance();
    menus.OpenMenu("Pause", false);
    RunFrames();
    ASSERT_TRUE(menus.GetMenu("Pause")->IsOpenOrOpening());
    Tap(button);
    RunFrames();
    EXPECT_FALSE(menus.GetMenu("Pause")->IsOpenOrOpening());
}

}  // namespace
}  // namespace game
