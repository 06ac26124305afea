/*
 * Feeds the fuel tank, the store and the end-of-level reward with numbers at the ends of the int
 * range, and checks that they stop at a limit and do not wrap round. Server values go in through
 * the remote configuration and stored fuel through the preferences, both before the fuel manager
 * is spawned, because it takes them up at its start. The store is one shared instance, so within a
 * test each step goes on from the balance the last one left.
 */
#include "game/garage/economy/end_screen_offers.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/garage/store/store_manager.h"
#include "game/sdk_agents/remote_prefs_agent.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();

/// Numbers that come from a server or from a profile, at the ends of what an int holds.
class MoneyTest : public PhoneTest {
public:
    MoneyTest() {
        sdk::Quorix::StartQuorix();
        RunFrames(1);
    }

    // The diff holds a single key, with its value as text. A case therefore sets both parameters
    // it depends on, so that nothing is left over from the case before.
    static void SetParameter(const std::string& key, std::string value) {
        OrderedMap<std::string, Any> diff;
        diff[key] = Any(std::move(value));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }

    // Parameters and stored fuel have to be set before this call. The reference it returns is good
    // only until the manager's object is destroyed.
    const FuelManager& StartTank() {
        Spawn(R"({"components": {"FuelManager": {}}})");
        RunFrames(2);
        return *FuelManager::Instance();
    }
};

TEST_F(MoneyTest, FuelFromAServerOrAProfileNeverWrapsRound) {
    // The small results follow from a tank of 10 at 3 minutes a unit: 10 x 3 = 30 from empty and
    // (10 - 4) x 3 = 18 from 4. In the first row 2147483637 x 3 = 6442450911 minutes do not fit an
    // int and are held at kMost.
    const struct Case {
        const char *tank, *cost;
        int stored, fuel, toFull;
    } cases[] = {
        {"2147483647", "1", 10, 10, kMost},  // (2147483647 - 10) x 3 minutes
        {"10", "1", kLeast, 0, 30},          // 10 - -2147483648 units
        {"10", "-2147483648", 4, 4, 18},     // a price below nothing is the shipped one
        {"-5", "1", 4, 4, 18},               // and so is a tank below one unit
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("tank {}, cost {}, stored {}", test.tank, test.cost, test.stored));
        SetParameter("FUEL_TANK", test.tank);
        SetParameter("FUEL_DEFAULT_COST", test.cost);
        RemotePrefsAgent::SetInt("tmpFuel", test.stored);
        const FuelManager& fuel = StartTank();
        EXPECT_EQ(fuel.GetTmpFuel(), test.fuel);
        EXPECT_EQ(fuel.GetTimeToFullTank(), test.toFull);
        EXPECT_GE(fuel.GetFuelCost(), 0);
        // In the second case the tank is already empty, so this consumes from 0 and must not go
        // below it.
        FuelManager::Instance()->consumeFuel();
        EXPECT_GE(fuel.GetTmpFuel(), 0);
        // A refill by a negative amount empties the tank and no more; the one after it, from 0 by
        // kMost, stops at the tank's size.
        FuelManager::Instance()->refillFuel(kLeast);
        EXPECT_EQ(fuel.GetTmpFuel(), 0);
        FuelManager::Instance()->refillFuel(kMost);
        EXPECT_EQ(fuel.GetTmpFuel(), fuel.GetFuelTank());
        // Destroyed at once, so that the next case starts a manager that reads its own values.
        FuelManager::Instance()->Owner().DestroyNow();
    }
}

TEST_F(MoneyTest, CoinsAndCrystalsStopAtTheTopAndAProfileHoldsNoDebt) {
    StoreManager& store = StoreManager::Instance();
    store.SetCurrencyCount(kMost - 5);
    store.EarnCurrency(100);
    EXPECT_EQ(store.CurrencyCount(), kMost);
    // Taking this amount from a full purse would leave 0, so the check also holds that GetCurrency
    // does not spend.
    store.GetCurrency(kMost);
    EXPECT_EQ(store.CurrencyCount(), kMost);
    store.SetCrystalsCount(kMost - 1);
    store.EarnCrystals(kMost);
    EXPECT_EQ(store.CrystalsCount(), kMost);
    // Points below nothing from an offer wall take nothing away.
    store.EarnCurrency(kLeast);
    EXPECT_EQ(store.CurrencyCount(), kMost);
    store.AddGameItems(GameItemID::continue_level, kMost);
    store.AddGameItems(GameItemID::continue_level, kMost);
    EXPECT_EQ(store.GetGameItemCount(GameItemID::continue_level), kMost);
    // A count that times its price passes the top of an int buys nothing.
    store.SetCurrencyCount(10);
    // Wrapped round, kMost items at a price of, say, 2 would cost -2 coins, which a purse of 10
    // could pay.
    EXPECT_FALSE(store.TryCurrencyPurchase(GameItemID::continue_level, kMost));
    EXPECT_EQ(store.CurrencyCount(), 10);

    // The negative counts are written through the data manager, past the store's own setters, and
    // each has become 0 by the time it is read back.
    ShopData debt;
    debt.currencyCount = -2000000000;
    debt.crystalsCount = kLeast;
    debt.itemCount.Set(GameItemID::continue_level, -3);
    StoreDataManager::SaveStoreData(debt);
    const ShopData read = StoreDataManager::LoadStoreData();
    EXPECT_EQ(read.currencyCount, 0);
    EXPECT_EQ(read.crystalsCount, 0);
    EXPECT_EQ(read.GetItemCount(GameItemID::continue_level), 0);
}

// Three new stars pay the whole reward. Four quarters each cut to whole coins would come to 4 x
// 536870911 = 2147483644, so expecting kMost also rules out cutting each quarter by itself. A
// negative reward pays 0.
TEST_F(MoneyTest, AnEndOfLevelRewardAtTheTopOfAnIntPaysTheMostCoins) {
    EXPECT_EQ(AddCurrencyRewardAtEndOfGame::RewardValue(kMost, 0, 3, true), kMost);
    EXPECT_EQ(AddCurrencyRewardAtEndOfGame::RewardValue(kLeast, 0, 3, true), 0);
}

}  // namespace
}  // namespace game
