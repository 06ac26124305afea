#pragma once

#include <string>

namespace game {

/// The result of one run. The session makes one at every load and restart, of the kind that the scoring mode names.
class IScore {
public:
    virtual ~IScore() = default;

    int finalScore = 0;
    // Set by the session when it saves the result.
    bool isHighscore = false;
    bool isFirst = false;

    /// From 0 to 3.
    int StarCount() const { return starCount_; }
    bool AllStars() const { return starCount_ == 3; }
    /// Seconds.
    float ScoredTime() const { return scoredTime_; }

    /// Works the result out from the session's state. Called once, when the level ends as finished.
    virtual void CalculatePoints() = 0;
    /// How much is left of the present star.
    virtual float CalculateStarsLimit() = 0;
    // What the run would earn if it ended now.
    virtual int CalculateStarsCount() = 0;
    virtual int CalculateTimeScore() = 0;
    /// The text beside a place in the standings.
    virtual std::string GetStartScore(int /*star*/) { return {}; }

protected:
    int starCount_ = 0;
    float scoredTime_ = 0;
};

}  // namespace game
