// The run's score, the saved results and the level list.

#include <algorithm>

#include "game/foundation/settings/game_settings.h"
#include "game/garage/config/garage_config.h"
#include "game/goals/leaderboards/leaderboard_manager.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/goals/scores/time_scores.h"
#include "game/races/scores/race_scores.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "game/session/levels/level_data_manager.h"
#include "game/vehicles/vehicle.h"

namespace game {
namespace {

const LevelSettings& Chosen() { return GameSettings::Instance().levelSettings; }

// Gives the index of the first match, or -1 when there is none. Callers rely on the -1: adding one
// to it gives 0, the start of the list.
template <class List, class Value>
int PositionIn(const List& list, const Value& value) {
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// Takes into the record whatever the run did better, and tells the score what it has achieved.
void MergeResult(LevelScoreData& record, IScore& score, GameResult result) {
    if (score.AllStars()) record.levelState = LevelState::Gold;
    // Both flags compare with the old record, so they must be set before scoreBest is raised. With
    // a record of 500 and a run of 700, isHighscore is true and the record becomes 700; the other
    // way round it would compare 700 with 700 and be false.
    score.isFirst = record.scoreBest == 0;
    score.isHighscore = record.scoreBest < score.finalScore;
    record.scoreBest = Max(record.scoreBest, score.finalScore);
    // A timeBest of 0 means that no time is recorded yet, so the first finished run sets it
    // whatever its length. Failed runs never change it, though they can still raise the score and
    // the stars.
    if (result == GameResult::Finished && (record.timeBest == 0 || score.ScoredTime() < record.timeBest)) {
        record.timeBest = score.ScoredTime();
    }
    record.starCount = Max(record.starCount, score.StarCount());
}

}  // namespace

// Makes a new object on each call. ResetStateParams calls it for each load and restart, so no
// points carry over from one run to the next. Modes without a case of their own get LevelScore.
std::shared_ptr<IScore> GameManager::MakeScore(ScoringMode mode) {
    switch (mode) {
        case ScoringMode::ReversedTime: return std::make_shared<ReverseTimeScore>();
        case ScoringMode::Comfort: return std::make_shared<ComfortScore>();
        case ScoringMode::Drift: return std::make_shared<DriftScore>();
        case ScoringMode::Circuit: return std::make_shared<CircuitScore>();
        case ScoringMode::Sprint: return std::make_shared<SprintScore>();
        case ScoringMode::SpedTrap: return std::make_shared<SpeedTrapScore>();
        case ScoringMode::TimeTrial: return std::make_shared<TimeTrialScore>();
        case ScoringMode::SpecialTrial: return std::make_shared<SpecialTrialScore>();
        default: return std::make_shared<LevelScore>();
    }
}

CarTier GameManager::RewardTier() {
    const Ref<GameManager> session = Instance();
    if (!session) return GarageConfigDataManager::Instance().Config().currentVehicleTier;
    // The end screen destroys the vehicle, so ShowEndScreen notes its tier first. Rewards asked
    // for after that get the noted tier, and without a session the garage's current tier is used.
    if (const Ref<Vehicle> vehicle = session->vehicle_) return vehicle->carTier;
    return session->finishedVehicleTier_;
}

void GameManager::FindLevelIndex() {
    levelIndex_ = PositionIn(LevelDataManager::Instance().GetLevelList(Chosen().GetGameMode()), Chosen().LevelName());
    // Kept apart from the index because CurrentScoreData raises an index of -1 to 0, after which
    // the index alone no longer shows that the level was not found.
    isLevelListed_ = levelIndex_ >= 0;
}

void GameManager::ReloadCurrentLevelsData() {
    // The index has to be found first and the records loaded second, since CheckNextUnlocked reads
    // both. Listeners are told last, when all of it agrees.
    FindLevelIndex();
    currentModeScoreData_ = LevelScoreDataManager::Instance().LoadModeScores(
        Chosen().GetGameMode(), Chosen().GetGameDifficulty(), Chosen().GetVehicleType());
    CheckNextUnlocked();
    LevelDataReloaded.Raise();
}

void GameManager::CheckNextUnlocked() {
    // With 10 records and index 3, record 4 decides. At index 9 there is no record 10, and the
    // level counts as having an unlocked successor if another mode follows. On the last level of
    // the last mode the value is left as it was.
    if (levelIndex_ + 1 < Count(currentModeScoreData_)) {
        nextUnlocked_ = currentModeScoreData_[levelIndex_ + 1]->levelState != LevelState::Locked;
    } else if (GetNextMode(Chosen().GetGameMode())) {
        nextUnlocked_ = true;
    }
}

// May return null, when the mode has no record at this index, so callers have to check. For an
// unlisted level it returns a private copy of the first record, made once and then reused.
std::shared_ptr<LevelScoreData> GameManager::CurrentScoreData() {
    levelIndex_ = Max(levelIndex_, 0);
    if (levelIndex_ >= Count(currentModeScoreData_)) return nullptr;
    const std::shared_ptr<LevelScoreData>& record = currentModeScoreData_[levelIndex_];
    if (isLevelListed_) return record;
    // A level that is not in the list must not write into the first level's result.
    if (!unlistedScoreData_) unlistedScoreData_ = std::make_shared<LevelScoreData>(*record);
    return unlistedScoreData_;
}

void GameManager::SaveLevelScore() {
    if (!isLevelListed_) {
        return Log::Warning("The level {} is not in its mode's list, so its score is not saved", Chosen().LevelName());
    }
    // Changes the shared record in place, so the list saved below already holds the new result.
    MergeResult(*At(currentModeScoreData_, levelIndex_), *score_, gameResult_);
    CheckNextUnlocked();
    LevelScoreDataManager::Instance().SaveModeScores(currentModeScoreData_, Chosen().GetGameMode(),
                                                     Chosen().GetGameDifficulty(), Chosen().GetVehicleType());
    // Comes after the save because SubmitTotalScore asks the score manager for all records again,
    // and this run's result has to be among them.
    if (gameResult_ == GameResult::Finished) SubmitTotalScore();
}

// The leaderboard of a difficulty ranks the sum of the best scores of all its levels.
void GameManager::SubmitTotalScore() {
    int total = 0;
    // Sums over every mode, not just the one played: bests of 300 and 200 in one mode and 100 in
    // another give 600. The total is then registered with the mode and level that were just
    // finished.
    for (const GameMode mode : EnumValues<GameMode>()) {
        const ScoreList scores = LevelScoreDataManager::Instance().LoadModeScores(mode, Chosen().GetGameDifficulty(),
                                                                                  Chosen().GetVehicleType());
        for (const auto& record : scores) total += record->scoreBest;
    }
    LeaderboardManager::Instance().RegisterScore(Chosen().GetGameMode(), Chosen().GetGameDifficulty(),
                                                 Chosen().GetVehicleType(), Chosen().LevelName(), total);
}

std::optional<GameMode> GameManager::GetNextMode(GameMode mode) {
    const Array<GameMode>& order = GameConfigDataManager::Instance().config->gameModeOrder;
    // In an order of three modes, the one at position 2 gives 3 and so has no successor. A mode
    // missing from the order gives -1 + 1 = 0, which is the first mode.
    const int next = PositionIn(order, mode) + 1;
    return next < Count(order) ? std::optional(order[next]) : std::nullopt;
}

// Looks in the chosen mode's list, whatever gameMode holds on entry. The parameter is written only
// when the next level lies in another mode, so callers should set it to the current mode
// beforehand.
std::optional<std::string> GameManager::GetNextLevelName(GameMode& gameMode, int levelIndex) {
    LevelDataManager& levels = LevelDataManager::Instance();
    const std::vector<std::string>& names = levels.GetLevelList(Chosen().GetGameMode());
    if (levelIndex + 1 < Count(names)) return At(names, levelIndex + 1);

    const std::optional<GameMode> nextMode = GetNextMode(Chosen().GetGameMode());
    // Only the directly following mode is tried. If its list is empty there is no next level, even
    // if later modes have some.
    if (!nextMode || levels.GetLevelList(*nextMode).empty()) return std::nullopt;
    gameMode = *nextMode;
    return levels.GetLevelList(*nextMode).front();
}

}  // namespace game
