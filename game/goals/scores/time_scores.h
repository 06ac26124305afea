#pragma once

#include "game/goals/scores/i_score.h"

namespace game {

struct LevelScoreValues {
    /// The score for finishing in exactly the level's best time.
    static constexpr float TimeScoreMax = 5000;
};

/// Base of the scores that go by the clock with its penalties.
class TimeScore : public IScore {
public:
    void CalculatePoints() override;

protected:
    static float TimeTaken();
};

/// For timed levels. Its stars are those of the level's record, which the star bar raises on a finish.
class LevelScore : public TimeScore {
public:
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
};

/// For levels against a limit: three stars within the best time, two within half the rest, and else one.
class ReverseTimeScore : public TimeScore {
public:
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
};

/// For bus levels: the comfort points that the passengers are left with. Three stars from 80% of the range between the
/// least and the most points, two from half, and one for anything above the least.
class ComfortScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
};

}  // namespace game
