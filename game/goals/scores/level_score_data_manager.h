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

    std::map<ScoreCacheKey, ScoresData> scoresCache_;
};

}  // namespace game
