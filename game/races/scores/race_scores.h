#pragma once

#include "game/goals/scores/i_score.h"

namespace game {

/// Place 1 to 3 is three to one stars; a sprint keeps the player first.
class SprintScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override { return 1; }
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
};

/// Scored by place. The standings show the laps of the competitors placed on the circuit.
class CircuitScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override { return 1; }
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
    /// The lap of the competitor at `star`, counting from 0; empty when there is none.
    std::string GetStartScore(int star) override;
};

/// Points are the average trap speed; stars from half, three quarters and all of the target speed.
class SpeedTrapScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
    std::string GetStartScore(int star) override;
    /// The speed, metres a second, that a star needs; 0 without a define or below star 1.
    float GetScoreLimit(int star) const;
};

/// Points are the seconds left; stars for finishing within 66%, 85% and all of the limit.
class TimeTrialScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
    std::string GetStartScore(int star) override;
    /// The time, seconds, that a star allows.
    float GetScoreLimit(int star) const;

protected:
    virtual bool HasDefine() const;
    virtual float TargetTime() const;
};

/// Scored like a time trial, against its own define.
class SpecialTrialScore : public TimeTrialScore {
protected:
    bool HasDefine() const override;
    float TargetTime() const override;
};

/// Points are the banked drift points, with the drift in progress once play has stopped.
class DriftScore : public IScore {
public:
    void CalculatePoints() override;
    float CalculateStarsLimit() override;
    int CalculateStarsCount() override;
    int CalculateTimeScore() override;
    std::string GetStartScore(int star) override;
    float GetScoreLimit(int star) const;
};

}  // namespace game
