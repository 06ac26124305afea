#include "game/sdk_agents/sdk_commands.h"

#include "game/foundation/settings/pref_names.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using SdkCommandsTest = GuiTest;

TEST_F(SdkCommandsTest, TheRatePopupRatesOnceAndLaterOnlyCloses) {
    Object& window = Spawn(R"({"include": "Prefabs/Windows/RatePopup"})");
    RunFrames(3);
    for (const char* button : {"Later", "Rate"}) {
        MenuManager::Instance().OpenMenu("RatePopup", false);
        RunSeconds(0.5);
        ASSERT_TRUE(MenuManager::Instance().GetMenu("RatePopup")->IsOpenOrOpening()) << button;
        const Ref<Object> pressed = window.FindDescendant(button);
        ASSERT_TRUE(pressed) << button;
        Tap(*pressed);
        RunSeconds(0.5);
        EXPECT_FALSE(MenuManager::Instance().GetMenu("RatePopup")->IsOpenOrOpening()) << button;
    }
    EXPECT_EQ(StoredSettings::GetInt(PrefKey(PrefNamesInt::WasAppRated), 0), 1);
    EXPECT_EQ(CountLogged("OpenAppStorePageCommand"), 1);
}

}  // namespace
}  // namespace game
