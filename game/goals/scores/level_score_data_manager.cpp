/*
 * Loads, changes and saves the stored level records, with one document for each pair of mode and
 * difficulty. Loading and unlocking go through `LoadModeScoresRaw`, which answers from
 * `scoresCache_`, then from storage, and else builds a new document. Changes are made to the
 * cached document in place, then written to its file, and unlocking raises its event last. Saving
 * a list works on the cache alone, so the same mode and difficulty must have been loaded before.
 * Records are held by shared pointers, so a list handed out refers to the cached records
 * themselves.
 */
#include "game/goals/scores/level_score_data_manager.h"

#include "game/foundation/utils/io_utils.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/levels/level_data_manager.h"

namespace game {
namespace {

// The level list decides how long a document must be, both for a new one and for a stored one that
// has become too short.
int LevelCount(GameMode mode) { return Count(LevelDataManager::Instance().GetLevelList(mode)); }

/// How many levels are open from the start.
int UnlockInterval(GameMode mode) {
    const Any interval = GameConfigDataManager::Instance().config->TryGetCustomParameter(
        mode, SimpleConfigurationParameters::LevelUnlockInterval);
    // A parameter that holds no `int` counts as 1, and a smaller number is raised to 1, so the
    // first level of a new document is open whenever the mode has levels. For example 0 gives 1,
    // and 3 stays 3.
    return interval.Is<int>() ? Max(interval.As<int>(), 1) : 1;
}

// Only the state is passed on, so score, stars and time start at their defaults of 0.
std::shared_ptr<LevelScoreData> NewRecord(LevelState state) { return std::make_shared<LevelScoreData>(state); }

/// Turns a vehicle's record of a level from locked to open, adding it when the level has none for the vehicle.
void OpenRecord(OrderedMap<VehicleType, std::shared_ptr<LevelScoreData>>& level, VehicleType type) {
    std::shared_ptr<LevelScoreData>* record = level.Find(type);
    // The vehicle may have no entry, or an entry whose pointer is null. Both get a fresh record,
    // so the next line can read it.
    if (!record || !*record) record = &level.Set(type, NewRecord(LevelState::Locked));
    // Only `Locked` is changed, so a level that is already `Gold` keeps that state.
    if ((*record)->levelState == LevelState::Locked) (*record)->levelState = LevelState::Unlocked;
}

}  // namespace

LevelScoreDataManager& LevelScoreDataManager::Instance() {
    static RunLocal<LevelScoreDataManager> instance;
    return *instance;
}

// The names of both enum values are part of the path, so renaming one makes its stored document
// unreachable.
std::string LevelScoreDataManager::CreateScoreFilePath(ScoreCacheKey key) {
    return fmt::format("{}{}_{}", scorePath, EnumName(key.gameMode), EnumName(key.gameDifficulty));
}

// The list shares the document's records, so a change made through it also shows in the cache. A
// locked record made for a level without one is not put in the document. It gets there only when
// the list is passed to `ApplyScores`.
ScoreList ScoreRules::ExtractScores(VehicleType, const ScoresData& document) {
    ScoreList scores;
    for (const auto& level : document.modeScores) {
        scores.push_back(!level.empty() && level.begin()->second ? level.begin()->second
                                                                 : NewRecord(LevelState::Locked));
    }
    return scores;
}

void ScoreRules::ApplyScores(VehicleType vehicleType, const ScoreList& scores, ScoresData& document) {
    for (int i = 0; i < Count(scores); ++i) {
        auto& level = At(document.modeScores, i);
        // The key of the first entry is used again because `ExtractScores` reads just the first
        // entry. Under another key the saved result would not be the one that is loaded.
        level.Set(level.empty() ? vehicleType : level.begin()->first, scores[i]);
    }
}

std::vector<VehicleType> ScoreRules::GetVehiclesForLevelUnlock(VehicleType) {
    const auto all = EnumValues<VehicleType>();
    return {all.begin(), all.end()};
}

ScoreList LevelScoreDataManager::LoadModeScores(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType) {
    return ScoreRules::ExtractScores(vehicleType, LoadModeScoresRaw({mode, difficulty}));
}

void LevelScoreDataManager::SaveModeScores(const ScoreList& scores, GameMode mode, GameDifficulty difficulty,
                                           VehicleType vehicleType) {
    // A plain lookup that loads nothing: without a cached document there is nothing to merge the
    // list into, and the call ends with a log line.
    const auto cached = scoresCache_.find({mode, difficulty});
    if (cached == scoresCache_.end()) return Log::Info("<<<<>>>> NOT FOUND IN CACHE");
    ScoreRules::ApplyScores(vehicleType, scores, cached->second);
    SaveModeScores(cached->second, cached->first);
}

void LevelScoreDataManager::SaveModeScores(const ScoresData& document, ScoreCacheKey key) {
    SaveData(CreateScoreFilePath(key), document);
}

void LevelScoreDataManager::UnlockLevel(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType,
                                        int levelIndex) {
    // The reference stays good through the whole method, as adding other keys to a `std::map` does
    // not move its values.
    ScoresData& document = LoadModeScoresRaw({mode, difficulty});
    // Returns before the save and the event, so listeners hear of levels that exist in the
    // document only.
    if (levelIndex < 0 || levelIndex >= Count(document.modeScores)) return;
    auto& level = document.modeScores[levelIndex];
    for (const VehicleType type : ScoreRules::GetVehiclesForLevelUnlock(vehicleType)) {
        std::shared_ptr<LevelScoreData>* record = level.Find(type);
        if (!record || !*record) record = &level.Set(type, NewRecord(LevelState::Locked));
        (*record)->levelState = LevelState::Unlocked;
    }
    // Saved ahead of the event, so the stored document already holds the change when the handlers
    // run.
    SaveModeScores(document, {mode, difficulty});
    OnLevelUnlocked(mode, difficulty, vehicleType, levelIndex);
}

void LevelScoreDataManager::UnlockAllLevels() {
    for (const GameMode mode : EnumValues<GameMode>()) {
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            // Loading also creates the document of a pair that was never played, so its levels get
            // opened and stored too.
            ScoresData& document = LoadModeScoresRaw({mode, difficulty});
            for (auto& level : document.modeScores) {
                for (const VehicleType type : EnumValues<VehicleType>()) OpenRecord(level, type);
            }
            SaveModeScores(document, {mode, difficulty});
        }
    }
    OnAllLevelsUnlocked();
}

void LevelScoreDataManager::UnlockLevelsWithVehicleType(VehicleType vehicleType) {
    const std::shared_ptr<GameConfig>& config = GameConfigDataManager::Instance().config;
    for (const GameMode mode : EnumValues<GameMode>()) {
        const std::vector<std::string>& names = LevelDataManager::Instance().GetLevelList(mode);
        // Null when there is no config or none for this mode. The documents of the mode are then
        // loaded and saved with no level opened.
        const std::shared_ptr<GameModeConfig> modeConfig = config ? config->modeConfigs.GetOr(mode) : nullptr;
        for (const GameDifficulty difficulty : EnumValues<GameDifficulty>()) {
            ScoresData& document = LoadModeScoresRaw({mode, difficulty});
            if (modeConfig && !document.modeScores.empty()) {
                for (const auto& [levelName, level] : modeConfig->levelsConfig) {
                    if (!level || level->vehicleType != vehicleType) continue;
                    // A level is found by its name, not by its place in the table: the table need not have an
                    // entry for every level, and may have some for levels outside the list (the free drive of
                    // Sandbox sorts first), so a place would open the wrong level.
                    const auto found = std::ranges::find(names, levelName);
                    const int index = static_cast<int>(found - names.begin());
                    // For a name that is not in the list, `index` equals the size of the list and
                    // must not be used. The second test covers a document with fewer levels than
                    // the list.
                    if (found == names.end() || index >= Count(document.modeScores)) continue;
                    auto& records = document.modeScores[index];
                    // Opens the entry that `ExtractScores` will read, whatever vehicle it is
                    // stored under. A level without entries gets one for the given vehicle.
                    OpenRecord(records, records.empty() ? vehicleType : records.begin()->first);
                }
            }
            SaveModeScores(document, {mode, difficulty});
        }
    }
    OnAllLevelsUnlocked();
}

void LevelScoreDataManager::OnLevelUnlocked(GameMode mode, GameDifficulty difficulty, VehicleType vehicleType,
                                            int levelIndex) {
    LevelUnlocked.Raise(mode, difficulty, vehicleType, levelIndex);
}

// Raised after opening all levels and also after opening those of one vehicle. It carries no
// arguments, so a handler has to load the scores to learn what changed.
void LevelScoreDataManager::OnAllLevelsUnlocked() { AllLevelsUnlocked.Raise(); }

ScoresData& LevelScoreDataManager::LoadModeScoresRaw(ScoreCacheKey key) {
    if (const auto cached = scoresCache_.find(key); cached != scoresCache_.end()) return cached->second;
    // Done before the read because `InitModeScoreData` and `MatchScoresWithLevelCount` may write
    // into this directory.
    IOUtils::CreateDirectoryInDataPath(scorePath);
    const std::shared_ptr<ScoresData> stored = LoadData<ScoresData>(CreateScoreFilePath(key));
    // An empty stored document is replaced like a missing one. `MatchScoresWithLevelCount` relies
    // on this, since it looks at the level before the first new one.
    if (!stored || stored->modeScores.empty()) return scoresCache_[key] = InitModeScoreData(key);
    MatchScoresWithLevelCount(*stored, key);
    return scoresCache_[key] = *stored;
}

ScoresData LevelScoreDataManager::InitModeScoreData(ScoreCacheKey key) {
    ScoresData document;
    document.modeScores.resize(LevelCount(key.gameMode));
    // `Min` covers a mode with fewer levels than the interval. With an interval of 3, ten levels
    // start with 0, 1 and 2 open, and two levels start with both open. The rest have no records
    // and are read as locked.
    for (int level = 0; level < Min(UnlockInterval(key.gameMode), Count(document.modeScores)); ++level) {
        for (const VehicleType type : EnumValues<VehicleType>()) {
            document.modeScores[level].Set(type, NewRecord(LevelState::Unlocked));
        }
    }
    SaveModeScores(document, key);
    return document;
}

void LevelScoreDataManager::MatchScoresWithLevelCount(ScoresData& document, ScoreCacheKey key) {
    const int firstNew = Count(document.modeScores);
    // A document is never shortened, so results beyond the end of a shorter list are kept.
    if (firstNew >= LevelCount(key.gameMode)) return;
    document.modeScores.resize(LevelCount(key.gameMode));
    // Saved as each record of the last level is looked at; a last level without records leaves the stored document
    // to be extended by the next save.
    for (const auto& [type, record] : document.modeScores[firstNew - 1]) {
        // Progress carries over into added levels. With 10 stored levels and a list of 15,
        // `firstNew` is 10: a vehicle with a star on level 9 gets level 10 opened, and 11 to 14
        // stay without records.
        if (record && record->starCount > 0) document.modeScores[firstNew].Set(type, NewRecord(LevelState::Unlocked));
        SaveModeScores(document, key);
    }
}

REGISTER_ENUM(LevelState, Locked, Unlocked, Gold);

// The strings are the keys in the stored documents. A member can be renamed freely, but a changed
// key no longer matches what players have saved.
REGISTER(LevelScoreData) {
    type.Storable()
        .Stored("LevelState", &LevelScoreData::levelState)
        .Stored("ScoreBest", &LevelScoreData::scoreBest)
        .Stored("StarCount", &LevelScoreData::starCount)
        .Stored("TimeBest", &LevelScoreData::timeBest);
}
REGISTER(ScoresData) { type.Storable().Stored("ModeScores", &ScoresData::modeScores); }

}  // namespace game
