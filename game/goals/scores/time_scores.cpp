/*
 * Turns the session's clock or the comfort points into a score, a star count and a fraction for
 * the stars. `CalculatePoints` stores the time, score and stars, and takes the last two from the
 * overrides of the class in use; a failed level gets 0 for both. `CalculateStarsLimit` does not
 * use those stored results but works from the current values at each call.
 */
#include "game/goals/scores/time_scores.h"

#include "game/goals/scores/comfort_points.h"
#include "game/goals/scores/level_score_data.h"
#include "game/session/game_manager.h"

namespace game {
namespace {

constexpr float kFullScore = LevelScoreValues::TimeScoreMax;
/// Times up to the first count as the second, so that a score stays finite.
constexpr float kNoTime = 0.05f, kShortestTime = 0.1f;

GameManager& Session() { return *GameManager::Instance(); }

float ThreeStarTime() { return Session().BestTimeDefault(); }
// Halfway between best time and limit: 60 and 100 seconds give 80.
float TwoStarTime() { return (Session().TimeLimitDefault() - ThreeStarTime()) * 0.5f + ThreeStarTime(); }

/// Of the comfort points: the margin above the least, and the range. Both 0 on a level without them.
struct ComfortMargin {
    float margin = 0, range = 0;
};

ComfortMargin Comfort() {
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (!comfort) return {};
    // With 90 points between a least of 20 and a most of 100, the margin is 70 and the range 80.
    return {comfort->currentPoints - comfort->minPoints, comfort->maxPoints - comfort->minPoints};
}

}  // namespace

float TimeScore::TimeTaken() { return Session().ElapsedTime() + Session().PenaltyTime(); }

void TimeScore::CalculatePoints() {
    const bool failed = Session().GetGameResult() == GameResult::Failed;
    // Kept for a failed level too, which loses only its score and stars.
    scoredTime_ = TimeTaken();
    finalScore = failed ? 0 : CalculateTimeScore();
    starCount_ = failed ? 0 : CalculateStarsCount();
}

int LevelScore::CalculateTimeScore() {
    // A best time of 60 against 75 taken gives 4000. Beating the best time gives more than
    // `kFullScore`, as nothing caps it.
    return RoundToInt(Session().BestTime() / (TimeTaken() > kNoTime ? TimeTaken() : kShortestTime) * kFullScore);
}

int LevelScore::CalculateStarsCount() {
    const std::shared_ptr<LevelScoreData> record = Session().CurrentScoreData();
    return record ? record->starCount : 0;
}

float LevelScore::CalculateStarsLimit() {
    const float score = CalculateTimeScore();
    // Goes from the higher mark down, so the first one reached is used. A score of 3000 passes
    // 2500 and gives 0.2; one below 2500 falls through to 1.
    for (const float mark : {kFullScore, kFullScore / 2}) {
        if (score >= mark) return (score - mark) / mark;
    }
    return 1;
}

int ReverseTimeScore::CalculateTimeScore() {
    return TimeTaken() > 0 ? RoundToInt(ThreeStarTime() * kFullScore / TimeTaken()) : 0;
}

int ReverseTimeScore::CalculateStarsCount() {
    // Both limits are inclusive. With 60 and 80 seconds, 60 earns three stars, 80 two and 81 one.
    return TimeTaken() <= ThreeStarTime() ? 3 : TimeTaken() <= TwoStarTime() ? 2 : 1;
}

float ReverseTimeScore::CalculateStarsLimit() {
    for (const float mark : {ThreeStarTime(), TwoStarTime()}) {
        // The share of the limit still left: 70 seconds against 80 gives 0.125. The test of `mark`
        // avoids dividing by 0.
        if (TimeTaken() <= mark) return mark > 0 ? (mark - TimeTaken()) / mark : 0;
    }
    return 1;
}

void ComfortScore::CalculatePoints() {
    const bool failed = Session().GetGameResult() == GameResult::Failed;
    // Penalties are left out, unlike in `TimeScore`.
    scoredTime_ = Session().ElapsedTime();
    finalScore = failed ? 0 : CalculateTimeScore();
    starCount_ = failed ? 0 : CalculateStarsCount();
}

int ComfortScore::CalculateTimeScore() {
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    // The fraction is cut off, so 72.9 counts as 72.
    const int points = comfort ? static_cast<int>(comfort->currentPoints) : 0;
    Log::Info("Comfort points: {}", points);
    return points;
}

int ComfortScore::CalculateStarsCount() {
    const Ref<ComfortPoints> comfort = ComfortPoints::Instance();
    if (!comfort) return 0;
    const auto [margin, range] = Comfort();
    if (margin >= 0.8f * range) return 3;
    if (margin >= 0.5f * range) return 2;
    // The margin is held against the least points themselves: with a least of 0, any margin earns the star.
    return margin > comfort->minPoints ? 1 : 0;
}

float ComfortScore::CalculateStarsLimit() {
    const auto [margin, range] = Comfort();
    // Also the way out for a level without comfort points, where margin and range are both 0.
    if (margin >= 0.8f * range) return 1;
    const float mark = (margin < 0.5f * range ? 0.5f : 0.8f) * range;
    // Zero or negative, as the margin is below the mark it is held against. With a range of 80, a
    // margin of 20 is measured against 40 and gives -0.5.
    return mark > 0 ? (margin - mark) / mark : 0;
}

}  // namespace game
