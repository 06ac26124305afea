/*
 * Checks the rate popup, the settings' save button and the agent that tells the SDK whether the
 * game is being played. Windows are opened by name and get half a second before anything is
 * tapped. What reached the SDK or the store page is read from the log, whose counts add up over a
 * test. GameStateAgent::Init comes before the scene and menu events that the agent is expected to
 * hear.
 */
#include "game/sdk_agents/sdk_commands.h"

#include "game/foundation/scenes/kalder_scene_manager.h"
#include "game/foundation/settings/pref_names.h"
#include "game/menus/stack/menu_manager.h"
#include "game/menus/stack/menu_window.h"
#include "game/sdk_agents/game_state_agent.h"
#include "platform/storage/settings_file.h"
#include "platform/storage/stored_settings.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using SdkCommandsTest = GuiTest;

TEST_F(SdkCommandsTest, TheRatePopupRatesOnceAndLaterOnlyCloses) {
    Object& window = Spawn(R"({"include": "Prefabs/Windows/RatePopup"})");
    RunFrames(3);
    for (const char* button : {"Later", "Rate"}) {
        // The popup is opened again for each button, since the press before it has closed it.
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
    // Both buttons have been pressed by now and only one store page was asked for, so Later closes
    // the popup without opening it.
    EXPECT_EQ(CountLogged("OpenAppStorePageCommand"), 1);
}

TEST_F(SdkCommandsTest, TheSettingsSaveButtonWritesTheSettingsToDiskAtOnce) {
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu("Settings");
    ASSERT_TRUE(window);
    MenuManager::Instance().OpenMenu("Settings", false);
    RunSeconds(0.5);
    const Path file = Engine::Options().profileFolder / "settings.db";
    StoredSettings::SetInt("SaveProbe", 5);
    // The value is in the store but not yet in the file, which leaves the press as the cause of
    // finding it there afterwards.
    EXPECT_EQ(SettingsFile(file).Find("SaveProbe"), nullptr) << "written before the press";

    const Ref<Object> save = window->Owner().FindDescendant("SaveButton");
    ASSERT_TRUE(save);
    Tap(*save);
    // Read anew from disk right after the tap, with no extra time given for a delayed write.
    const SettingsFile onDisk(file);
    ASSERT_NE(onDisk.Find("SaveProbe"), nullptr);
    EXPECT_EQ(std::get<int>(*onDisk.Find("SaveProbe")), 5);
}

// Scenes are told apart by the names they hold: the garage's holds the menu's, and a scenery's the game's.
TEST_F(SdkCommandsTest, TheSdkIsToldOfTheMenuAndTheGameScenesAndOfNoOther) {
    GameStateAgent::Init();
    // The added "_city" makes this a longer name that merely holds the game scene's name.
    KalderSceneManager::LoadSceneStarted->Raise(KalderSceneManager::GameSceneName() + "_city");
    EXPECT_EQ(CountLogged("SETTING QX GAME STATE TO : Gameplay"), 1);
    KalderSceneManager::LoadSceneStarted->Raise(KalderSceneManager::GarageSceneName());
    EXPECT_EQ(CountLogged("SETTING QX GAME STATE TO : MainMenu"), 1);
    KalderSceneManager::LoadSceneStarted->Raise("credits");
    // Counts the lines for any state: one for the game, one for the menu and none for the credits.
    EXPECT_EQ(CountLogged("SETTING QX GAME STATE TO"), 2);
}

// The end screen, under either of its names, tells the SDK that play has stopped: its networks start there.
TEST_F(SdkCommandsTest, TheEndScreenUnderEitherNameTellsTheSdkOfTheMainMenu) {
    GameStateAgent::Init();
    MenuManager& menus = MenuManager::Instance();
    for (const char* name : {"EndScreen", "EndGameMenu"}) {
        SpawnKit("Page", fmt::format(R"("name": "{}", "tag": "")", name));
        menus.OpenMenu(name, false);
        RunSeconds(0.5);
        menus.CloseMenu(name, false);
        RunSeconds(0.5);
    }
    // One line for each name. Reporting the closing of the window as well would make 4.
    EXPECT_EQ(CountLogged("SETTING QX GAME STATE TO : MainMenu"), 2);
}

}  // namespace
}  // namespace game
