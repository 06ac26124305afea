/*
 * Checks the first level given for a vehicle, then how windows and a running session act on each
 * other. A pop-up with GameplayPausingMenu pauses the session and mutes the sound, and the
 * count-down after its close has to end before both come back. A trigger zone opens its window
 * when a vehicle's collider enters it. The fixture spawns the session and the managers anew for
 * each test.
 */
#include "game/menus/commands/level_commands.h"

#include "game/audio_performance/audio_manager.h"
#include "game/menus/commands/trigger_open_menu.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/game_manager.h"
#include "game/session/messages/message_manager.h"
#include "platform/physics/collider.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

TEST(LoadNewCarLevel, EachVehicleHasItsFirstLevel) {
    for (const auto& [vehicle, level] : {std::pair(VehicleType::Car7, "level01"),
                                         {VehicleType::Car1, "level36"},
                                         {VehicleType::Car10, "level01"},
                                         {kNoVehicleType, "level01"}}) {
        EXPECT_EQ(LoadNewCarLevelCommand::FirstLevelOf(vehicle), level);
    }
}

/// A session that loads no level, being disabled, and a pop-up that pauses it.
class MenusInPlayTest : public GuiTest {
public:
    // The member initializers below run before this body, so the session already exists when these
    // prefabs are cloned.
    MenusInPlayTest() {
        for (const char* path : {"Prefabs/Audio/AudioManager", "Prefabs/Session/Messages"})
            Templates::Require(path).Clone();
        SpawnKit("Popup", R"("name": "Tip", "components": {"GameplayPausingMenu": {}})");
        AudioManager::Instance()->SetSoundVolume(kVolume);
    }

    std::pair<bool, float> PausedAndVolume() const {
        return {session.IsPaused(), AudioManager::Instance()->SoundVolume()};
    }

    static constexpr float kVolume = 0.7f;
    GameManager& session =
        *Spawn(R"({"components": {"GameManager": {"enabled": false}, "MessageManager": {}}})").Get<GameManager>();
    MenuManager& menus = MenuManager::Instance();
};

// The second round opens the pop-up 0.5 s into the first round's count-down, while the volume is
// still 0. What comes back at the end must be the 0.7 from before the first opening, not that 0.
TEST_F(MenusInPlayTest, APausingPopupResumesAfterTheCountDownAlsoWhenReopenedDuringIt) {
    for (int round = 0; round < 2; ++round) {
        menus.OpenMenu("Tip");
        RunSeconds(1);
        menus.OpenMenu("Tip");  // Already open: nothing more is saved or muted.
        RunSeconds(0.5);
        EXPECT_EQ(PausedAndVolume(), std::pair(true, 0.0f));
        menus.CloseMenu("Tip");
        RunSeconds(0.5);
        EXPECT_TRUE(MessageManager::Instance()->CountDownRunning());
        EXPECT_EQ(PausedAndVolume(), std::pair(true, 0.0f));
    }
    RunSeconds(3);
    EXPECT_EQ(PausedAndVolume(), std::pair(false, kVolume));
}

TEST_F(MenusInPlayTest, APausingPopupLeavesAPausedGamePaused) {
    session.PauseLevel(true, false);
    menus.OpenMenu("Tip", false);
    menus.CloseMenu("Tip", false);
    RunSeconds(3);
    // The pause came from outside the pop-up, so closing it resumes nothing, and the volume stays
    // at 0.7.
    EXPECT_EQ(PausedAndVolume(), std::pair(true, kVolume));
}

TEST_F(MenusInPlayTest, AZoneOpensItsWindowForTheVehicleOncePerRun) {
    const auto makeZone = [&](std::string_view members) -> TriggerOpenMenu& {
        return *Spawn(fmt::format(R"({{"components": {{{}}}}})", members)).Get<TriggerOpenMenu>();
    };
    // This box reaches 4 units from its centre, so a visitor at x = 3 is inside it. The zone below
    // states neither size nor menu name and has to take both from here.
    TriggerOpenMenu& authored = makeZone(
        R"("BoxCollider": {"size": [8, 8, 8], "enabled": false}, "TriggerOpenMenu": {"menuName": "Settings"})");
    TriggerOpenMenu& zone =
        makeZone(R"("BoxCollider": {"isTrigger": true}, "TriggerOpenMenu": {"canResetState": true})");
    zone.SetElementSerializable(authored.ElementSerializable());

    // The visitor is destroyed and the window closed, so that the next call starts with a fresh
    // entry and no pop-up open.
    const auto opensFor = [&](std::string_view layer) {
        Object& visitor = Spawn(fmt::format(
            R"({{"layer": "{}", "position": [3, 0, 0], "components": {{"BoxCollider": {{}}, "RigidBody": {{}}}}}})",
            layer));
        RunSeconds(1.5);
        visitor.DestroyNow();
        const bool opened = menus.OpenPopups() > 0;
        menus.CloseMenu("Settings", false);
        return opened;
    };
    EXPECT_FALSE(opensFor("Traffic"));
    EXPECT_TRUE(opensFor("Vehicle"));
    EXPECT_FALSE(opensFor("Vehicle"));
    zone.ResetObjectState();
    EXPECT_TRUE(opensFor("Vehicle"));
}

}  // namespace
}  // namespace game
