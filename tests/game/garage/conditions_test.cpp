#include "game/garage/conditions/store_conditions.h"
#include "game/garage/store/store_manager.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using enum IAPItemID;

class ConditionsTest : public PhoneTest {};

// A button gated on a car bought for coins, with too few: the first tap buys the pack that makes up the difference,
// whose success fulfils the condition, and the next tap buys the car. While a condition waits, the store's next
// result fulfils or fails it, whatever item it names.
TEST_F(ConditionsTest, TheStoresNextResultEndsTheWait) {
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

    int failed = 0;
    condition.ConditionFailedEvent.Subscribe(this, [&](ButtonConditionAsync&) { ++failed; });
    condition.TryFulfilling();
    condition.TryFulfilling();  // Asked twice: one report all the same.
    EXPECT_EQ(condition.iapCurrencyPack, iap_currency_pack_1k);
    store.InAppPurchuaseSuccess.Raise("iap_unlock_car_3");
    EXPECT_EQ(fulfilled, 0);  // One frame on.
    RunFrames(3);
    EXPECT_EQ(fulfilled, 1);
    store.InAppPurchuaseFail.Raise("iap_unlock_car_3");  // No longer waiting.
    EXPECT_EQ(failed, 0);
    fulfilled = 0;
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));  // The pack's purchase is still running.
    ASSERT_TRUE(ThePhone().Press("Buy"));
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Purchase Successful"; }));
    ASSERT_TRUE(ThePhone().Press("OK"));
    RunFrames(3);
    EXPECT_EQ(fulfilled, 0);  // Its success came with nobody waiting.

    condition.TryFulfilling();  // Affordable now: buys the car for coins.
    EXPECT_EQ(store.CurrencyCount(), 13000 - 5200);
    EXPECT_TRUE(button.AreFullfilledNow());
    store.SetCurrencyCount(0);
    Object& other = Spawn(R"({"components": {"CurrencyOnlyCondition": {"itemID": "iap_unlock_car_3"}}})");
    CurrencyOnlyCondition& another = *other.Get<CurrencyOnlyCondition>();
    another.ConditionFailedEvent.Subscribe(this, [&](ButtonConditionAsync&) { ++failed; });
    another.TryFulfilling();
    store.InAppPurchuaseFail.Raise("iap_unlock_car_0");
    EXPECT_EQ(failed, 1);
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
