/*
 * Checks when the end screen announces a new car tier. The player's coins are set to exactly the
 * price of the cheapest first-tier car.
 */
#include "game/races/rewards/end_screen_popups.h"

#include "game/garage/store/store_manager.h"
#include "game/menus/map/offer_popups.h"
#include "game/menus/stack/menu_manager.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

class EndScreenPopupsTest : public GuiTest {};

TEST_F(EndScreenPopupsTest, AVehicleWithoutATierAnnouncesTheFirstTierWhenNoCarOfItIsOwned) {
    Object& window = Spawn(R"({"include": "Prefabs/Windows/NewTierUnlocked"})");
    RunFrames(3);
    // Starting values opposite to the expected results, so the assertions below fail if the call
    // leaves them untouched.
    int lowestPrice = -1;
    bool isAnyBought = true;
    EndScreenPopups::GetChepaestTierCar(CarTier::T1, lowestPrice, isAnyBought);
    ASSERT_GE(lowestPrice, 0);
    ASSERT_FALSE(isAnyBought);
    StoreManager::Instance().SetCurrencyCount(lowestPrice);

    EXPECT_TRUE(EndScreenPopups::CanShowNewTierPopup(CarTier::None));
    EXPECT_EQ(window.Get<NewTierUnlockedPopup>()->Tier(), CarTier::T1);
    EXPECT_FALSE(EndScreenPopups::CanShowNewTierPopup(CarTier::T4));
}

}  // namespace
}  // namespace game
