/*
 * Turns the state of a race into points, stars and a time score, with one set of rules per race
 * kind. CalculatePoints stores the time in scoredTime_ and fills finalScore and starCount_, both 0
 * without a define. It must run before CalculateTimeScore, which works from those stored values.
 * Star counts and limits are read live from the define and the session, so they can change while
 * the race runs.
 */
#include "game/races/scores/race_scores.h"

#include "game/races/missions/checkpoint_races.h"
#include "game/races/missions/drift_define.h"
#include "game/session/game_manager.h"
#include "game/ui/widgets/text_utils.h"

namespace game {

namespace {

constexpr int kMaxStars = 3;
// Both tables are indexed by star - 1. Shares of a target rise with the star, while shares of the
// limit fall, as less time is better.
constexpr std::array<float, 3> kShareOfTarget{0.5f, 0.75f, 1};  ///< Of a target to reach, by star.
constexpr std::array<float, 3> kShareOfLimit{1, 0.85f, 0.66f};  ///< Of the time limit, by star.

// These four readings fall back to 0 while there is no session.
float Elapsed() { return GameManager::Instance() ? GameManager::Instance()->ElapsedTime() : 0; }
float Penalty() { return GameManager::Instance() ? GameManager::Instance()->PenaltyTime() : 0; }
float Limit() { return GameManager::Instance() ? GameManager::Instance()->TimeLimit() : 0; }
float Left() { return GameManager::Instance() ? GameManager::Instance()->TimeLeft() : 0; }

// Place 1 gives 3 stars, place 3 gives 1, and place 4 or later gives 0.
int StarsByPlace(int place) { return std::clamp(4 - place, 0, kMaxStars); }

/// Stars for a value that has to reach shares of a target.
int StarsReaching(float value, float target) {
    // Tried from the highest star down, so the first match is the best one: 160 of a target of 200
    // passes 150 and gives 2 stars.
    for (int star = kMaxStars; star >= 1; --star) {
        if (value >= kShareOfTarget[star - 1] * target) return star;
    }
    return 0;
}

float ShareOf(const std::array<float, 3>& shares, int star, float whole) {
    if (star < 1) return 0;
    // Stars above 3 count as 3. Star 2 of a target of 80 gives 60.
    return shares[std::min(star, kMaxStars) - 1] * whole;
}

/// The drift points that count now: the drift in progress only once play has stopped.
float DriftTotal(const DriftDefine& drift) {
    const Ref<GameManager> session = GameManager::Instance();
    const bool playing = session && session->GetGameState() == GameState::Playing;
    // With 900 banked, 100 in progress and a target of 1000, this is 900 and 2 stars during play,
    // then 1000 and 3 stars once it stops. No session counts as stopped.
    return drift.Score + (playing ? 0 : drift.CurrentDriftScore);
}

}  // namespace

// ---- Sprint

void SprintScore::CalculatePoints() {
    scoredTime_ = Elapsed();
    if (const Ref<SprintDefine> sprint = SprintDefine::Instance()) {
        // Matches the star count for places 1 to 3.
        finalScore = 4 - sprint->CalculatePlace();
        starCount_ = CalculateStarsCount();
    } else {
        finalScore = starCount_ = 0;
    }
}

int SprintScore::CalculateStarsCount() {
    const Ref<SprintDefine> sprint = SprintDefine::Instance();
    return sprint ? StarsByPlace(sprint->CalculatePlace()) : 0;
}

int SprintScore::CalculateTimeScore() {
    const Ref<SprintDefine> sprint = SprintDefine::Instance();
    // The place divides the time: 90 seconds in place 2 score 45.
    return sprint ? RoundToInt(scoredTime_ / static_cast<float>(sprint->CalculatePlace())) : 0;
}

// ---- Circuit

void CircuitScore::CalculatePoints() {
    scoredTime_ = Elapsed();
    if (const Ref<CircuitDefine> circuit = CircuitDefine::Instance()) {
        // Points depend on the size of the field: 6 entries and place 2 give 4.
        finalScore = Count(circuit->circuitCompetitorArray) - circuit->CalculatePlace();
        starCount_ = CalculateStarsCount();
    } else {
        finalScore = starCount_ = 0;
    }
}

int CircuitScore::CalculateStarsCount() {
    const Ref<CircuitDefine> circuit = CircuitDefine::Instance();
    return circuit ? StarsByPlace(circuit->CalculatePlace()) : 0;
}

int CircuitScore::CalculateTimeScore() {
    const Ref<CircuitDefine> circuit = CircuitDefine::Instance();
    return circuit ? RoundToInt(scoredTime_ / static_cast<float>(circuit->CalculatePlace())) : 0;
}

std::string CircuitScore::GetStartScore(int star) {
    const Ref<CircuitDefine> circuit = CircuitDefine::Instance();
    // Here the star is an index into the competitors, so 0 is valid and the array's size is the
    // bound. An empty entry also gives empty text.
    if (!circuit || star < 0 || star >= Count(circuit->circuitCompetitorArray)) return {};
    const Ref<CircuitCompetitor>& competitor = At(circuit->circuitCompetitorArray, star);
    return competitor ? std::to_string(competitor->currentLap) : std::string();
}

// ---- Speed trap

void SpeedTrapScore::CalculatePoints() {
    scoredTime_ = Elapsed();
    if (const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance()) {
        // Only the points are rounded. An average of 99.6 against a target of 100 scores 100
        // points but 2 stars, because the stars compare the exact speed.
        finalScore = RoundToInt(trap->VehicleAverageSpeed());
        starCount_ = CalculateStarsCount();
    } else {
        finalScore = starCount_ = 0;
    }
}

int SpeedTrapScore::CalculateStarsCount() {
    const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
    return trap ? StarsReaching(trap->VehicleAverageSpeed(), trap->TargetSpeed) : 0;
}

float SpeedTrapScore::GetScoreLimit(int star) const {
    const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
    return trap ? ShareOf(kShareOfTarget, star, trap->TargetSpeed) : 0;
}

float SpeedTrapScore::CalculateStarsLimit() {
    const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
    const float average = trap ? trap->VehicleAverageSpeed() : 0;
    const float first = GetScoreLimit(1);
    // The margin over the first star's speed: a target of 40 puts that at 20, so an average of 26
    // returns 6 and one of 15 returns 1. Without a define both sides are 0 and the result is 0.
    return average >= first ? average - first : 1;
}

int SpeedTrapScore::CalculateTimeScore() {
    const Ref<SpeedTrapDefine> trap = SpeedTrapDefine::Instance();
    return trap ? RoundToInt(trap->VehicleAverageSpeed() / scoredTime_) : 0;
}

std::string SpeedTrapScore::GetStartScore(int star) {
    // A speed label shows it rounded down in the player's unit; rounded down here first, in metres a second, a
    // target of 32 km/h would read 28.
    return fmt::format("{}", GetScoreLimit(star));
}

// ---- Time trial

bool TimeTrialScore::HasDefine() const { return static_cast<bool>(TimeTrialDefine::Instance()); }
float TimeTrialScore::TargetTime() const {
    const Ref<TimeTrialDefine> trial = TimeTrialDefine::Instance();
    return trial ? trial->TargetTime : 0;
}
// A special trial replaces only these two hooks; points, stars and limits run through the
// TimeTrialScore code.
bool SpecialTrialScore::HasDefine() const { return static_cast<bool>(SpecialTrialDefine::Instance()); }
float SpecialTrialScore::TargetTime() const {
    const Ref<SpecialTrialDefine> trial = SpecialTrialDefine::Instance();
    return trial ? trial->TargetTime : 0;
}

void TimeTrialScore::CalculatePoints() {
    scoredTime_ = Elapsed() + Penalty();
    if (HasDefine()) {
        finalScore = RoundToInt(Left());
        starCount_ = CalculateStarsCount();
    } else {
        finalScore = starCount_ = 0;
    }
}

int TimeTrialScore::CalculateStarsCount() {
    // Penalty time counts as time taken. With a limit of 100, 60 seconds alone give 3 stars, but
    // 60 plus a penalty of 10 give 2.
    const float taken = Elapsed() + Penalty();
    const float limit = Limit();
    for (int star = kMaxStars; star >= 1; --star) {
        if (taken <= kShareOfLimit[star - 1] * limit) return star;
    }
    return 0;
}

float TimeTrialScore::GetScoreLimit(int star) const {
    if (!HasDefine() || !GameManager::Instance()) return 0;
    return ShareOf(kShareOfLimit, star, Limit());
}

float TimeTrialScore::CalculateStarsLimit() {
    const float elapsed = Elapsed();
    const float target = TargetTime();
    // Measured against the define's target, without penalties. For a target of 100, 60 seconds
    // return -6, 90 return 5, and times between the two bounds return 1.
    if (elapsed <= 0.66f * target) return elapsed - 0.66f * target;
    if (elapsed >= 0.85f * target) return elapsed - 0.85f * target;
    return 1;
}

// Seconds under the target, negative when the run took longer: a target of 100 and a time of 120
// give -20.
int TimeTrialScore::CalculateTimeScore() { return RoundToInt(TargetTime() - scoredTime_); }

std::string TimeTrialScore::GetStartScore(int star) { return TextUtils::TimeFormater(GetScoreLimit(star)); }

// ---- Drift

void DriftScore::CalculatePoints() {
    scoredTime_ = Elapsed() + Penalty();
    if (const Ref<DriftDefine> drift = DriftDefine::Instance()) {
        // Takes in the drift in progress in every game state, whereas the stars go through
        // DriftTotal and leave it out during play.
        finalScore = RoundToInt(drift->Score + drift->CurrentDriftScore);
        starCount_ = CalculateStarsCount();
    } else {
        finalScore = starCount_ = 0;
    }
}

int DriftScore::CalculateStarsCount() {
    const Ref<DriftDefine> drift = DriftDefine::Instance();
    return drift ? StarsReaching(DriftTotal(*drift), drift->TargetScore) : 0;
}

float DriftScore::GetScoreLimit(int star) const {
    const Ref<DriftDefine> drift = DriftDefine::Instance();
    return drift ? ShareOf(kShareOfTarget, star, drift->TargetScore) : 0;
}

float DriftScore::CalculateStarsLimit() {
    const Ref<DriftDefine> drift = DriftDefine::Instance();
    if (!drift) return 1;
    const float banked = drift->Score;
    const float target = drift->TargetScore;
    // Progress past the last threshold reached, from banked points alone. For a target of 1000,
    // 1200 returns 0.2; 800 also returns 0.2, being 50 of the 250 between 750 and 1000.
    if (banked >= target) return (banked - target) / target;
    if (banked >= 0.75f * target) return (banked - 0.75f * target) / (0.25f * target);
    return 1;
}

// Points per second from the stored results: 3000 points in 60 seconds give 50.
int DriftScore::CalculateTimeScore() { return RoundToInt(static_cast<float>(finalScore) / scoredTime_); }

// Rounded down before formatting, so a limit of 750.75 is passed on as 750.
std::string DriftScore::GetStartScore(int star) { return TextUtils::IntFormater(std::floor(GetScoreLimit(star))); }

}  // namespace game
