/*
 * Answers questions about the player's statistics from lists of entries per vehicle and per level.
 * The totals are added up anew at each call, so there is no separate sum to keep in step when an
 * entry changes. Both `EntryFor` methods find an entry or append it, which keeps one entry per
 * vehicle, or per level and mode, as long as new ones are added through them.
 */
#include "game/goals/statistics/statistics_data.h"

#include <algorithm>

#include "game/vehicles/catalogue/vehicle_utils.h"

namespace game {
namespace {

// The member pointer picks the field, and its type is also that of the sum: whole numbers are
// added as such, times and distances as fractions. An empty list gives 0.
template <class Entry, class Number>
Number Sum(const std::vector<Entry>& entries, Number Entry::*member) {
    Number sum = 0;
    for (const Entry& entry : entries) sum += entry.*member;
    return sum;
}

}  // namespace

VehicleType StatisticsData::GetFavouriteCar() const {
    // An empty list has no largest element to read, so a fixed vehicle is returned.
    if (vehicleStats.empty()) return VehicleType::Car0;
    // Favourite means the longest total time, not the most games. On a tie the earlier entry wins.
    return std::ranges::max_element(vehicleStats, {}, &VehicleStats::totalTime)->vehicleType;
}

float StatisticsData::GetTopVelocity() const {
    // `std::ranges::max` must not be given an empty range, hence the test before it.
    return vehicleStats.empty() ? 0 : std::ranges::max(vehicleStats, {}, &VehicleStats::topVelocity).topVelocity;
}

int StatisticsData::GetTotalTierRaces(CarTier tier) const {
    int races = 0;
    for (const VehicleStats& entry : vehicleStats) {
        // The tier is looked up at each call and is not part of the entry. Two vehicles of the
        // tier with 3 and 4 finished games give 7.
        if (VehicleUtils::GetVehicleTier(entry.vehicleType) == tier) races += entry.gamesFinished;
    }
    return races;
}

float StatisticsData::GetTotalTime() const { return Sum(vehicleStats, &VehicleStats::totalTime); }
float StatisticsData::GetTotalDistance() const { return Sum(vehicleStats, &VehicleStats::distance); }
// From here on the sums run over the levels' entries, not the vehicles'.
int StatisticsData::GetTotalFails() const { return Sum(levelsStats, &LevelStatTotals::failsCount); }
int StatisticsData::GetTotalFirstPlaces() const { return Sum(levelsStats, &LevelStatTotals::starCount1Runs); }
int StatisticsData::GetTotalSecondPlaces() const { return Sum(levelsStats, &LevelStatTotals::starCount2Runs); }
int StatisticsData::GetTotalThirdPlaces() const { return Sum(levelsStats, &LevelStatTotals::starCount3Runs); }

VehicleStats& StatisticsData::EntryFor(VehicleType type) {
    const auto found = std::ranges::find(vehicleStats, type, &VehicleStats::vehicleType);
    // A new entry has just its type set. Appending may move the whole vector, so a reference from
    // an earlier call must not be used after a call that adds an entry.
    return found != vehicleStats.end() ? *found : vehicleStats.emplace_back(VehicleStats{.vehicleType = type});
}

LevelStatTotals& StatisticsData::EntryFor(const std::string& levelName, GameMode mode) {
    for (LevelStatTotals& entry : levelsStats) {
        // Name and mode must both match, so a level played in two modes has two entries.
        if (entry.levelName == levelName && entry.gameMode == mode) return entry;
    }
    // As with vehicles, appending can invalidate references to other entries.
    return levelsStats.emplace_back(LevelStatTotals{.levelName = levelName, .gameMode = mode});
}

// The type is stored inside the entry because the list is in order of first use, and a position
// says nothing about the vehicle.
REGISTER(VehicleStats) {
    type.Storable()
        .Stored("VehicleType", &VehicleStats::vehicleType)
        .Stored("Distance", &VehicleStats::distance)
        .Stored("TotalTime", &VehicleStats::totalTime)
        .Stored("TopVelocity", &VehicleStats::topVelocity)
        .Stored("GamesFinished", &VehicleStats::gamesFinished);
}

REGISTER(GameStatTotals) {
    type.Storable()
        .Stored("TotalTime", &GameStatTotals::totalTime)
        .Stored("TotalCashEarned", &GameStatTotals::totalCashEarned)
        .Stored("TotalCrystalEarned", &GameStatTotals::totalCrystalEarned)
        .Stored("Collisions", &GameStatTotals::collisions)
        .Stored("ToriCollisions", &GameStatTotals::toriCollisions)
        .Stored("GamesTotal", &GameStatTotals::gamesTotal);
}

// `LevelName` and `GameMode` together identify the entry after loading; without either one
// `EntryFor` would not find it again.
REGISTER(LevelStatTotals) {
    type.Storable()
        .Stored("LevelName", &LevelStatTotals::levelName)
        .Stored("GameMode", &LevelStatTotals::gameMode)
        .Stored("FailsCount", &LevelStatTotals::failsCount)
        .Stored("StarCount1Runs", &LevelStatTotals::starCount1Runs)
        .Stored("StarCount2Runs", &LevelStatTotals::starCount2Runs)
        .Stored("StarCount3Runs", &LevelStatTotals::starCount3Runs);
}

// The top of the document. Its parts are stored through the registrations above, so a new field
// must be registered there to be kept.
REGISTER(StatisticsData) {
    type.Storable()
        .Stored("VehicleStats", &StatisticsData::vehicleStats)
        .Stored("GameStatTotal", &StatisticsData::gameStatTotal)
        .Stored("LevelsStats", &StatisticsData::levelsStats);
}

}  // namespace game
