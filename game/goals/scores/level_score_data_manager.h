#pragma once

#include <map>

#include "game/foundation/settings/game_types.h"
#include "game/foundation/storage/data_managers.h"
#include "game/goals/scores/level_score_data.h"

namespace game {

/// One record for each level of a mode, in the order of its level list.
using ScoreList = std::vector<std::shared_ptr<LevelScoreData>>;

/// The stored document of one mode and difficulty. Of a level's records, the one that was added first counts.
struct ScoresData {
    std::vector<OrderedMap<VehicleType, std::shared_ptr<LevelScoreData>>> modeScores;
};

/// How a document's records turn into the list of one record per level, and back.
struct ScoreRules {
    /// For each level the record that was added first, or a new locked one where there is none.
    static ScoreList ExtractScores(VehicleType vehicleType, const ScoresData& document);
    /// Puts each record in the place of the level's first, or under `vehicleType` where the level has none.
    static void ApplyScores(VehicleType vehicleType, const ScoreList& scores, ScoresData& document);
    /// Unlocking a level opens it for every vehicle.
    static std::vector<VehicleType> GetVehiclesForLevelUnlock(VehicleType vehicleType);
};

/// Keeps the player's progress through the levels. A document is read once a run, and saved at every change.
class LevelScoreDataManager : public DocsDataManager {
public:
    static constexpr std::string_view scorePath = "Scores/";

    Event<GameMode, GameDifficulty, VehicleType, int> LevelUnlocked;
    Event<> AllLevelsUnlocked;

    static LevelScoreDataManager& Instance();

    /// The document's own records, and a new locked one for each level that has none. The vehicle makes no difference.
    ScoreList LoadModeScores(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType);
    /// Writes back a list that was loaded before.
    void SaveModeScores(const ScoreList& scores, GameMode mode, GameDifficulty difficulty, VehicleType vehicleType);

    /// Opens one level for every vehicle, a won one too; an index outside the mode's levels changes nothing.
    void UnlockLevel(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType, int levelIndex);
    /// Opens every level of every mode and difficulty.
    void UnlockAllLevels();
    /// Opens, in every mode and difficulty, the levels that are made for the vehicle.
    void UnlockLevelsWithVehicleType(VehicleType vehicleType);

private:
    struct ScoreCacheKey {
        GameMode gameMode;
        GameDifficulty gameDifficulty;

        auto operator<=>(const ScoreCacheKey&) const = default;
    };

    static std::string CreateScoreFilePath(ScoreCacheKey key);
    ScoresData& LoadModeScoresRaw(ScoreCacheKey key);
    ScoresData InitModeScoreData(ScoreCacheKey key);
    void MatchScoresWithLevelCount(ScoresData& document, ScoreCacheKey key);
    void SaveModeScores(const ScoresData& document, ScoreCacheKey key);
    void OnLevelUnlocked(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType, int levelIndex);
    void OnAllLevelsUnlocked();

    std::map<ScoreCacheKey, ScoresData> scoresCache_;
};

}  // namespace game
