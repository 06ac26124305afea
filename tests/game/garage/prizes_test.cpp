/*
 * Checks what a wheel prize is worth, how it is named and when it is granted. The first tests work
 * on the reward alone, which sets its amount, gives its text and pays into the shared store, where
 * the result is read. The later ones spawn a whole strip with four equal prizes, so that the
 * outcome does not depend on where it stops, and run frames until the spin is over. The last one
 * holds a purchase open during the spin to keep the prize waiting.
 */
#include "game/garage/economy/wheel_of_fortune.h"
#include "game/garage/store/store_manager.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using enum IAPItemID;

class PrizesTest : public PhoneTest {};

TEST_F(PrizesTest, AmountsAreCutToTheirDivider) {
    // The amount is cut down to a multiple of the divider, so 95 becomes 90, which is why the
    // upper bound below is less than max. Many draws are made because a single one could fit by
    // chance.
    WheelOfFortuneRewardRange range{.rewardType = FortuneRewardType::coins, .min = 10, .max = 95, .divider = 10};
    for (int i = 0; i < 200; ++i) {
        range.CalculateReward();
        EXPECT_EQ(range.rewardAmount % 10, 0);
        EXPECT_GE(range.rewardAmount, 10);
        EXPECT_LE(range.rewardAmount, 90);
    }
    // A divider of zero gives an amount of 0 instead of a division by zero. A vehicle prize takes
    // no notice of range or divider and counts as 1.
    range.divider = 0;
    range.CalculateReward();
    EXPECT_EQ(range.rewardAmount, 0);
    range.rewardType = FortuneRewardType::Vehicle;
    range.CalculateReward();
    EXPECT_EQ(range.rewardAmount, 1);
}

// The first car not owned is won; with every car owned, crystals. A prize waits while a purchase runs. The won
// display names what the prize gives before it is given.
TEST_F(PrizesTest, AVehiclePrizeIsTheFirstCarNotOwned) {
    StoreManager& store = StoreManager::Instance();
    const WheelOfFortuneRewardRange car{.rewardType = FortuneRewardType::Vehicle, .rewardAmount = 1};
    EXPECT_EQ(car.RewardText(), "A NEW CAR");
    car.GrantReward();
    EXPECT_TRUE(store.ItemPurchuaseCheck(iap_unlock_car_0));
    // The same prize granted again moves on to the next car, as ownership is looked up at each
    // grant.
    car.GrantReward();
    EXPECT_TRUE(store.ItemPurchuaseCheck(iap_unlock_car_1));
    // The car items follow one another in the enum, so slots 2 to 23 are reached by adding to the
    // first. With the two cars already won that makes 24, and the same prize then turns into
    // crystals.
    for (int slot = 2; slot < 24; ++slot) store.ForceUnlockIAP(EnumName(IAPItemID(int(iap_unlock_car_0) + slot)));
    EXPECT_EQ(car.RewardText(), "+1,000 CRYSTALS");
    car.GrantReward();
    EXPECT_EQ(store.CrystalsCount(), 1000);
}

TEST_F(PrizesTest, TheWonDisplayNamesTheAmountAndWhatItIsCountedIn) {
    const WheelOfFortuneRewardRange coins{.rewardType = FortuneRewardType::coins, .rewardAmount = 4500};
    const WheelOfFortuneRewardRange crystals{.rewardType = FortuneRewardType::crystals, .rewardAmount = 50};
    EXPECT_EQ(coins.RewardText(), "+4,500 COINS");
    EXPECT_EQ(crystals.RewardText(), "+50 CRYSTALS");
}

// Each prize is worth exactly 10 coins, as min and max are both 10. A total of 10 at the end
// therefore means one payout, and 20 or 30 would mean that a second or third press had counted.
TEST_F(PrizesTest, ASpinRunsOnceHoweverOftenItIsPressed) {
    Object& strip = Spawn(R"({"components": {"WheelOfFortuneSpin": {"prizesAnchor": "Anchor", "endAnchor": "End",
        "prizes": ["Anchor/A", "Anchor/B", "Anchor/C", "Anchor/D"], "winPrizeIndex": 3, "speedCurve": [[0, 1], [1, 1]]}},
        "children": [{"name": "End", "position": [64, 0]}, {"name": "Anchor", "children": [
            {"name": "A", "components": {"WheelOfFortuneReward": {"reward": {"min": 10, "max": 10, "divider": 1}}}},
            {"name": "B", "components": {"WheelOfFortuneReward": {"reward": {"min": 10, "max": 10, "divider": 1}}}},
            {"name": "C", "components": {"WheelOfFortuneReward": {"reward": {"min": 10, "max": 10, "divider": 1}}}},
            {"name": "D", "components": {"WheelOfFortuneReward": {"reward": {"min": 10, "max": 10, "divider": 1}}}}]}]})");
    RunFrames(2);
    WheelOfFortuneSpin& wheel = *strip.Get<WheelOfFortuneSpin>();
    wheel.Spin();
    // Pressed again in the same frame, while Spinning() still answers false, so that answer alone
    // cannot be what stops a second spin.
    wheel.Spin();
    EXPECT_FALSE(wheel.Spinning()) << "marked from the spin's second frame";
    RunFrames();
    EXPECT_TRUE(wheel.Spinning());
    wheel.Spin();
    ASSERT_TRUE(RunUntil([&] { return !wheel.Spinning(); }, 20));
    EXPECT_EQ(StoreManager::Instance().CurrencyCount(), 10);
}

// A car won while a purchase runs is granted once the purchase has ended, and only then is the won display shown.
TEST_F(PrizesTest, ACarWonDuringAPurchaseIsGrantedWhenThePurchaseEnds) {
    Object& strip = Spawn(R"({"components": {"WheelOfFortuneSpin": {"prizesAnchor": "Anchor", "endAnchor": "End",
        "prizes": ["Anchor/A", "Anchor/B", "Anchor/C", "Anchor/D"], "winPrizeIndex": 3, "wonGroup": "Won",
        "speedCurve": [[0, 1], [1, 1]]}},
        "children": [{"name": "End", "position": [64, 0]}, {"name": "Won"}, {"name": "Anchor", "children": [
            {"name": "A", "components": {"WheelOfFortuneReward": {"reward": {"rewardType": "Vehicle"}}}},
            {"name": "B", "components": {"WheelOfFortuneReward": {"reward": {"rewardType": "Vehicle"}}}},
            {"name": "C", "components": {"WheelOfFortuneReward": {"reward": {"rewardType": "Vehicle"}}}},
            {"name": "D", "components": {"WheelOfFortuneReward": {"reward": {"rewardType": "Vehicle"}}}}]}]})");
    RunFrames(2);
    StoreManager& store = StoreManager::Instance();
    store.InitInApps();
    RunSeconds(1);
    // The item bought is not a car, so a car owned later can only have come from the wheel.
    store.TryPurchuase(iap_no_ads);
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(store.IsPurchasing());

    WheelOfFortuneSpin& wheel = *strip.Get<WheelOfFortuneSpin>();
    wheel.Spin();
    // The purchase dialog stays open all this time. The two checks below mean something only if
    // the strip has come to rest within the eight seconds, so a slower spin needs a longer wait
    // here.
    RunSeconds(8);
    EXPECT_FALSE(store.ItemPurchuaseCheck(iap_unlock_car_0));
    EXPECT_FALSE(strip.FindDescendant("Won")->IsActive());

    ASSERT_TRUE(ThePhone().Press("Buy"));
    // Waits for a dialog with another title, because OK has to be pressed on the one that follows
    // the confirmation.
    ASSERT_TRUE(
        RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title != "Confirm Your In-App Purchase"; }));
    ASSERT_TRUE(ThePhone().Press("OK"));
    // Waiting for the spin to end is enough: by then the car has been granted and the display
    // shown.
    ASSERT_TRUE(RunUntil([&] { return !wheel.Spinning(); }, 20));
    EXPECT_TRUE(store.ItemPurchuaseCheck(iap_unlock_car_0));
    EXPECT_TRUE(strip.FindDescendant("Won")->IsActive());
}

}  // namespace
}  // namespace game
