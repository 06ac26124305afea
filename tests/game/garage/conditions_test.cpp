#include "game/garage/conditions/store_conditions.h"
#include "game/garage/store/store_manager.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using enum IAPItemID;

class ConditionsTest : public PhoneTest {};

// A button gated on a car bought for coins, with too few: the first tap buys the pack that makes up the difference.
// While that waits, another item's success fulfils nothing; the pack's own does, and the next tap buys the car.
TEST_F(ConditionsTest, OnlyTheItemAskedForFulfilsACondition) {
    Object& owner = Spawn(R"({"components": {"BoxCollider": {}, "ObserverCollider": {},
        "ConditionalButton": {"conditionFullfiledAction": "Immediate"},
        "CurrencyOnlyCondition": {"itemID": "iap_unlock_car_2"}}})");
    ConditionalButton& button = *owner.Get<ConditionalButton>();
    CurrencyOnlyCondition& condition = *owner.Get<CurrencyOnlyCondition>();
    int fulfilled = 0;
    condition.ConditionFullfilledEvent.Subscribe(this, [&](ButtonConditionAsync&) { ++fulfilled; });
    StoreManager& store = StoreManager::Instance();
    store.InitInApps();
    RunSeconds(1);

    condition.TryFulfilling();
    EXPECT_EQ(condition.iapCurrencyPack, iap_currency_pack_1k);
    store.InAppPurchuaseSuccess.Raise("iap_unlock_car_3");
    RunFrames(3);
    EXPECT_EQ(fulfilled, 0);

    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    ASSERT_TRUE(ThePhone().Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Purchase Successful"; }));
    ASSERT_TRUE(ThePhone().Press("OK"));
    ASSERT_TRUE(RunUntil([&] { return fulfilled == 1; }));
    EXPECT_FALSE(button.AreFullfilledNow());  // The pack came; the car is still to buy.
    condition.TryFulfilling();
    EXPECT_EQ(store.CurrencyCount(), 13000 - 5200);
    EXPECT_TRUE(button.AreFullfilledNow());
}

TEST_F(ConditionsTest, GameItemsAndOrMode) {
    Object& owner = Spawn(R"({"components": {"BoxCollider": {}, "ObserverCollider": {},
        "ConditionalButton": {"logicMerger": "OR"},
        "GameItemCondition": {"conditionPriority": 0},
        "IAPCondition": {"conditionPriority": 1, "itemID": "iap_unlimited_chances"}}})");
    ConditionalButton& button = *owner.Get<ConditionalButton>();
    EXPECT_FALSE(button.AreFullfilledNow());
    StoreManager::Instance().AddGameItems(GameItemID::continue_level, 1);
    EXPECT_TRUE(button.AreFullfilledNow());
    EXPECT_FALSE(StoreManager::Instance().IsPurchasing());  // Held without buying anything.
}

}  // namespace
}  // namespace game
