/*
 * Adds up the player's lifetime figures from single plays. A meter sums distance, time and
 * collisions while its vehicle lives, and reports to the one `StatisticsManager` when it is
 * destroyed. The manager books the play under the vehicle type and the level loaded last, tells
 * its listeners, then writes the document. Earnings arrive by another path, through the store's
 * balance events, which `Init` subscribes to after loading.
 */
#include "game/goals/statistics/statistics_manager.h"

#include "game/foundation/settings/game_settings.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/session/game_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

constexpr float kKmhPerMetreASecond = 3.6f;

std::string DocumentPath() {
    return fmt::format("{}{}", StatisticsManager::directoryPath, StatisticsManager::fileName);
}

/// Spending does not count.
void CountEarnings(int balance, int& lastBalance, float& earned) {
    // Stores the new balance and adds only a rise over the old one. From 100, a balance of 70 adds
    // nothing, and 90 after that adds 20.
    earned += static_cast<float>(Max(balance - std::exchange(lastBalance, balance), 0));
}

// Gives 0 for a play that was left early or has no session or score, so the caller books it as a
// fail.
int StarsOfThisPlay() {
    const Ref<GameManager> session = GameManager::Instance();
    const bool finished = session && session->GetGameResult() == GameResult::Finished && session->Score();
    return finished ? session->Score()->StarCount() : 0;
}

}  // namespace

void VehicleStatsMeter::OnFirstFrame() {
    maxVelocity = raceTime = 0;
    collisionCount = toriCollisionsCount = 0;
    vehicle_ = Owner().Get<Vehicle>();
    vehicle_->VehicleCollision.Subscribe(this, &VehicleStatsMeter::HandleCollision);
}

void VehicleStatsMeter::OnPhysicsStep() {
    distance += vehicle_->Velocity() * Time::FixedStep();
    raceTime += Time::FixedStep();
    maxVelocity = Max(maxVelocity, vehicle_->Velocity() * kKmhPerMetreASecond);
}

void VehicleStatsMeter::HandleCollision(const Collision& collision) {
    ++collisionCount;
    if (collision.object && collision.object->Tag() == "Tori") ++toriCollisionsCount;
}

void VehicleStatsMeter::OnDestroy() { StatisticsManager::Instance().RegisterStatistics(*this); }

StatisticsManager& StatisticsManager::Instance() {
    static RunLocal<StatisticsManager> instance;
    return *instance;
}

void StatisticsManager::Init() {
    if (std::exchange(isInitialized_, true)) return Log::Warning("Stats Manager already initialized");
    LoadStatistics();
    // Subscribed after loading, so that the first change is measured against the balance that
    // `LoadStatistics` has just read.
    StoreManager::Instance().CurrencyCountChanged.Subscribe(this, [this](int balance) {
        GameStatTotals& totals = statistics_.gameStatTotal;
        CountEarnings(balance, totals.lastCashCount, totals.totalCashEarned);
    });
    StoreManager::Instance().CrystalsCountChanged.Subscribe(this, [this](int balance) {
        GameStatTotals& totals = statistics_.gameStatTotal;
        CountEarnings(balance, totals.lastCrystalCount, totals.totalCrystalEarned);
    });
}

void StatisticsManager::LoadStatistics() {
    const std::shared_ptr<StatisticsData> stored = LoadData<StatisticsData>(DocumentPath());
    statistics_ = stored ? *stored : StatisticsData();
    // Without these starting values the first event would count the player's whole balance as
    // earned.
    statistics_.gameStatTotal.lastCashCount = StoreManager::Instance().CurrencyCount();
    statistics_.gameStatTotal.lastCrystalCount = StoreManager::Instance().CrystalsCount();
}

void StatisticsManager::SaveStatistics() { SaveData(DocumentPath(), statistics_); }

void StatisticsManager::RegisterStatistics(const VehicleStatsMeter& meter) {
    // Saving what was never loaded would wipe out the player's history.
    if (!isInitialized_) Init();

    GameStatTotals& totals = statistics_.gameStatTotal;
    totals.collisions += meter.collisionCount;
    totals.toriCollisions += meter.toriCollisionsCount;
    ++totals.gamesTotal;

    const LevelSettings& played = GameSettings::Instance().loadedLevelSettings;
    VehicleStats& vehicle = statistics_.EntryFor(played.GetVehicleType());
    vehicle.distance += meter.distance;
    vehicle.totalTime += meter.raceTime;
    vehicle.topVelocity = Max(vehicle.topVelocity, meter.maxVelocity);

    // This may append to `levelsStats`. The `vehicle` reference points into the other list, so it
    // stays valid.
    LevelStatTotals& level = statistics_.EntryFor(played.LevelName(), played.GetGameMode());
    const std::array runsByStars{&level.failsCount, &level.starCount1Runs, &level.starCount2Runs,
                                 &level.starCount3Runs};
    // The star count is the index: 0 raises `failsCount`, 2 raises `starCount2Runs`. A count
    // outside 0 to 3 raises neither a run nor `gamesFinished`, though the play's other figures are
    // already added.
    if (const int stars = StarsOfThisPlay(); stars >= 0 && stars < std::ssize(runsByStars)) {
        ++*runsByStars[stars];
        if (stars > 0) ++vehicle.gamesFinished;
    }

    // Listeners run before the write, and already find this play in `Stats()`.
    LevelStatsRegistered.Raise();
    SaveStatistics();
}

REGISTER(VehicleStatsMeter, Component) {}

}  // namespace game
