/*
 * Checks that releasing a locked mission button opens one of the two currency menus, with the
 * vehicle taken from the current mode's configuration.
 */
#include "game/session/missions/mission_button.h"

#include "game/garage/economy/currency_menus.h"
#include "game/menus/stack/menu_manager.h"
#include "game/session/config/game_config_data_manager.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

class MissionButtonTest : public GuiTest {};

TEST_F(MissionButtonTest, ALockedLevelOpensTheOfferOfTheVehicleThatItNeeds) {
    // Both menus are put up because the test does not settle which one the player's funds lead to;
    // either may open.
    MenuWindow& enough = *SpawnKit("Page", R"("name": "CommonCurrencyEnoughMenu", "tag": "")").Get<MenuWindow>();
    MenuWindow& notEnough = *SpawnKit("Page", R"("name": "CommonCurrencyNotEnoughMenu", "tag": "")").Get<MenuWindow>();
    auto mode = std::make_shared<GameModeConfig>();
    mode->vehicleType = VehicleType::Car1;
    GameConfigDataManager::Instance().modeConfig = mode;
    MissionButton& button =
        *Spawn(R"({"layer": "GUI", "components": {"ObserverCollider": {}, "MissionButton": {}}})").Get<MissionButton>();
    RunFrames(2);
    button.SetState(LevelState::Locked);

    button.Release();
    RunFrames(2);
    EXPECT_TRUE(enough.IsOpenOrOpening() || notEnough.IsOpenOrOpening()) << "the vehicle's offer is on show";
    // Car1 comes from the mode set above, so the offer follows the mode's requirement.
    EXPECT_EQ(CurrencyMenus::GetVehicleType(), VehicleType::Car1);
}

}  // namespace
}  // namespace game
