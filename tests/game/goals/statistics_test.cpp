/*
 * Plays short sessions and checks what is left in the coin balance and in the statistics,
 * including across restarts and a relaunch.
 */
#include "game/garage/store/store_manager.h"
#include "game/goals/pickups/coins.h"
#include "game/goals/statistics/statistics_manager.h"
#include "platform/physics/rigid_body.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

TEST_F(GoalsTest, ACoinIsPaidOnceThoughSeveralCollidersTouchIt) {
    Place("Pickups/Coin", {0, 0, 20}).Set("GUID", "one");
    Play();
    StatisticsManager::Instance().Init();
    // Leaves the coin and comes back, which must not pay a second time.
    for (const float z : {20, 0, 20}) MoveTo({0, 0.5f, z});
    EXPECT_EQ(PickupCoinManager::Instance().CurrentlyCollectedCoinsCount(), 10);
    EXPECT_EQ(StoreManager::Instance().CurrencyCount(), 0);

    Restart();
    MoveTo({0, 0.5f, 20});
    Restart();
    // The first restart moved the 10 coins to the store, and the second drive over the same coin
    // added nothing.
    EXPECT_EQ(StoreManager::Instance().CurrencyCount(), 10);
    EXPECT_EQ(PickupCoinManager::Instance().lastStoreCointCount, 10);

    // Only rises count as earned.
    for (const int balance : {4, 9}) StoreManager::Instance().SetCurrencyCount(balance);
    // The 10 coins count, the drop to 4 does not, and the rise from 4 to 9 adds 5.
    EXPECT_EQ(StatisticsManager::Instance().Stats().gameStatTotal.totalCashEarned, 15);
}

TEST_F(GoalsTest, EachLifeOfTheVehicleIsAPlayInTheStatistics) {
    Place("Finish/Zone", {0, 0, -40});
    Play();
    Session().GetVehicle()->Rigidbody()->SetVelocity({0, 0, 20});
    RunSeconds(1);
    Restart();
    MoveTo({0, 0, -40});
    ASSERT_TRUE(Reaches(GameState::EndGameScreen));
    RunFrames(2);

    Relaunch();
    StatisticsManager::Instance().Init();
    const StatisticsData& stats = StatisticsManager::Instance().Stats();
    EXPECT_EQ(stats.gameStatTotal.gamesTotal, 2);
    // The restart ended the first life as a fail, and the second one finished.
    EXPECT_EQ(stats.GetTotalFails(), 1);
    // The finish gave three stars, which the third of the star sums counts.
    EXPECT_EQ(stats.GetTotalFirstPlaces(), 0);
    EXPECT_EQ(stats.GetTotalThirdPlaces(), 1);
    EXPECT_EQ(stats.vehicleStats.at(0).gamesFinished, 1);
    // 20 m/s is 72 km/h, and one second at that speed gives the 20 m below.
    EXPECT_FLOAT_EQ(stats.GetTopVelocity(), 72);
    EXPECT_NEAR(stats.GetTotalDistance(), 20, 1);
}

}  // namespace
}  // namespace game
