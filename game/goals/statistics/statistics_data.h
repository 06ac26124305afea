#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/settings/game_types.h"

namespace game {

/// All plays in one type of vehicle.
struct VehicleStats {
    VehicleType vehicleType = VehicleType::Car0;
    float distance = 0;     ///< Metres.
    float totalTime = 0;    ///< Seconds.
    float topVelocity = 0;  ///< km/h.
    int gamesFinished = 0;  ///< With at least one star.
};

struct GameStatTotals {
    float totalTime = 0;  ///< Stays 0: see `StatisticsData::GetTotalTime`.
    float totalCashEarned = 0;
    float totalCrystalEarned = 0;
    int collisions = 0;
    int toriCollisions = 0;  ///< With objects tagged "Tori".
    int gamesTotal = 0;

    // The store's balances as last seen. They are not stored.
    int lastCashCount = 0;
    int lastCrystalCount = 0;
};

/// All plays of one level in one mode.
struct LevelStatTotals {
    std::string levelName;
    GameMode gameMode = GameMode::Template;
    int failsCount = 0;
    int starCount1Runs = 0;
    int starCount2Runs = 0;
    int starCount3Runs = 0;
};

/// The player's lifetime statistics. The lists are in the order of first play.
struct StatisticsData {
    std::vector<VehicleStats> vehicleStats;
    GameStatTotals gameStatTotal;
    std::vector<LevelStatTotals> levelsStats;

    /// The one that was driven longest; of equals the earlier; `Car0` before any play.
    VehicleType GetFavouriteCar() const;
    float GetTotalTime() const;
    float GetTopVelocity() const;
    float GetTotalDistance() const;
    /// Games finished in vehicles of that tier.
    int GetTotalTierRaces(CarTier tier) const;
    int GetTotalFails() const;

    // Named by star count: the first counts the one-star runs, the third the three-star runs.
    int GetTotalFirstPlaces() const;
    int GetTotalSecondPlaces() const;
    int GetTotalThirdPlaces() const;

    // These two append an entry when there is none.
    VehicleStats& EntryFor(VehicleType type);
    LevelStatTotals& EntryFor(const std::string& levelName, GameMode mode);
};

}  // namespace game
