#include "game/goals/scores/level_score_data_manager.h"

#include "game/foundation/utils/io_utils.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_data_manager.h"

namespace game {
namespace {

int LevelCount(GameMode mode) { return Count(LevelDataManager::Instance().GetLevelList(mode)); }

/// How many levels are open from the start.
int UnlockInterval(GameMode mode) {
    const Any interval = GameConfigDataManager::Instance().config->TryGetCustomParameter(
        mode, SimpleConfigurationParameters::LevelUnlockInterval);
    return interval.Is<int>() ? Max(interval.As<int>(), 1) : 1;
}

std::shared_ptr<LevelScoreData> NewRecord(LevelState state) { return std::make_shared<LevelScoreData>(state); }

}  // namespace

LevelScoreDataManager& LevelScoreDataManager::Instance() {
    static RunLocal<LevelScoreDataManager> instance;
    return *instance;
}

std::string LevelScoreDataManager::CreateScoreFilePath(ScoreCacheKey key) {
    return fmt::format("{}{}_{}", scorePath, EnumName(key.gameMode), EnumName(key.gameDifficulty));
}

ScoreList LevelScoreDataManager::LoadModeScores(GameMode mode, GameDifficulty difficulty, VehicleType) {
    ScoreList scores;
    for (const auto& level : LoadModeScoresRaw({mode, difficulty}).modeScores) {
        scores.push_back(!level.empty() && level.begin()->second ? level.begin()->second
                                                                 : NewRecord(LevelState::Locked));
    }
    return scores;
}

void LevelScoreDataManager::SaveModeScores(const ScoreList& scores, GameMode mode, GameDifficulty difficulty,
                                           VehicleType vehicleType) {
    const auto cached = scoresCache_.find({mode, difficulty});
    if (cached == scoresCache_.end()) return Log::Info("<<<<>>>> NOT FOUND IN CACHE");
    for (int i = 0; i < Count(scores); ++i) {
        auto& level = At(cached->second.modeScores, i);
        level.Set(level.empty() ? vehicleType : level.begin()->first, scores[i]);
    }
    SaveData(CreateScoreFilePath(cached->first), cached->second);
}

ScoresData& LevelScoreDataManager::LoadModeScoresRaw(ScoreCacheKey key) {
    if (const auto cached = scoresCache_.find(key); cached != scoresCache_.end()) return cached->second;
    IOUtils::CreateDirectoryInDataPath(scorePath);
    const std::shared_ptr<ScoresData> stored = LoadData<ScoresData>(CreateScoreFilePath(key));
    if (!stored || stored->modeScores.empty()) return scoresCache_[key] = InitModeScoreData(key);
    MatchScoresWithLevelCount(*stored, key);
    return scoresCache_[key] = *stored;
}

ScoresData LevelScoreDataManager::InitModeScoreData(ScoreCacheKey key) {
    ScoresData document;
    document.modeScores.resize(LevelCount(key.gameMode));
    for (int level = 0; level < Min(UnlockInterval(key.gameMode), Count(document.modeScores)); ++level) {
        for (const VehicleType type : EnumValues<VehicleType>()) {
            document.modeScores[level].Set(type, NewRecord(LevelState::Unlocked));
        }
    }
    SaveData(CreateScoreFilePath(key), document);
    return document;
}

void LevelScoreDataManager::MatchScoresWithLevelCount(ScoresData& document, ScoreCacheKey key) {
    const int firstNew = Count(document.modeScores);
    if (firstNew >= LevelCount(key.gameMode)) return;
    document.modeScores.resize(LevelCount(key.gameMode));
    for (const auto& [type, record] : document.modeScores[firstNew - 1]) {
        if (record && record->starCount > 0) document.modeScores[firstNew].Set(type, NewRecord(LevelState::Unlocked));
    }
    SaveData(CreateScoreFilePath(key), document);
}

REGISTER_ENUM(LevelState, Locked, Unlocked, Gold);

REGISTER(LevelScoreData) {
    type.Storable()
        .Stored("LevelState", &LevelScoreData::levelState)
        .Stored("ScoreBest", &LevelScoreData::scoreBest)
        .Stored("StarCount", &LevelScoreData::starCount)
        .Stored("TimeBest", &LevelScoreData::timeBest);
}
REGISTER(ScoresData) { type.Storable().Stored("ModeScores", &ScoresData::modeScores); }

}  // namespace game
