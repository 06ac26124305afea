#pragma once

#include "game/foundation/storage/data_managers.h"
#include "game/goals/statistics/statistics_data.h"
#include "platform/engine.h"

namespace game {

class Vehicle;

/// Measures one play. It sits beside the player's `Vehicle`, and hands its figures in when that is destroyed.
class VehicleStatsMeter : public Component {
public:
    float raceTime = 0;     ///< Seconds.
    float distance = 0;     ///< Metres.
    float maxVelocity = 0;  ///< km/h.
    int collisionCount = 0;
    int toriCollisionsCount = 0;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;
    void HandleCollision(const Collision& collision);

    Ref<Vehicle> vehicle_;
};

/// Keeps the player's statistics, and saves them after every play.
class StatisticsManager : public DocsDataManager, public Referable {
public:
    static constexpr std::string_view directoryPath = "Statistics/";
    static constexpr std::string_view fileName = "statistics";

    /// A play has been added and is about to be saved.
    Event<> LevelStatsRegistered;

    static StatisticsManager& Instance();

    /// Loads the statistics and starts counting what the player earns. Once a run.
    void Init();
    void LoadStatistics();
    void SaveStatistics();
    /// Adds a play of the level that was loaded last, with the session's result as it stands.
    void RegisterStatistics(const VehicleStatsMeter& meter);

    const StatisticsData& Stats() const { return statistics_; }
    /// Whether `Init` has loaded them.
    bool IsInitialized() const { return isInitialized_; }

private:
    StatisticsData statistics_;
    bool isInitialized_ = false;
};

}  // namespace game
