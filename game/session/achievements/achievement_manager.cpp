/*
 * Checks achievements against the player's progress and passes the results to the platform's game
 * services. A comparer reads an achievement's parameter as a number or a pair, and Complete
 * reports the first success. LevelsScoreCheck goes its own way, since it reports partial progress
 * too. Both use RegisterAchievement, which asks the platform first, while the test button reports
 * directly.
 */
#include "game/session/achievements/achievement_manager.h"

#include "game/goals/scores/level_score_data.h"
#include "game/session/game_manager.h"
#include "sdk/facade/quorix.h"

namespace game {
namespace {

constexpr float kComplete = 100;
constexpr int kTestedAchievementParameter = 20000;

// Whole numbers are accepted because a parameter written as 20000 is an int. A float holds every
// whole number only up to 16777216, so larger neighbours may compare as equal.
float AsNumber(const Any& value) {
    if (const float* number = value.TryAs<float>()) return *number;
    if (const int* whole = value.TryAs<int>()) return static_cast<float>(*whole);
    Fail("the achievement's parameter is no number");
}

Vector2 AsPair(const Any& value) {
    if (const Vector2* pair = value.TryAs<Vector2>()) return *pair;
    // A list must have exactly two numbers: {3, 7} becomes the pair (3, 7), while one or three
    // numbers fail.
    if (const Array<float>* list = value.TryAs<Array<float>>(); list && list->size() == 2)
        return {(*list)[0], (*list)[1]};
    Fail("the achievement's parameter is no pair");
}

}  // namespace

// With the default prefix, Achievement01 becomes achievement_Achievement01, so renaming a member
// changes the key that is reported.
std::string Achievement::GetAchievementID() const { return achievementPrefix + std::string(EnumName(name)); }

bool Achievement::WasAchievementCompleted(const StatisticsData& stats) {
    return completionChecker && completionChecker(*this, stats);
}

void AchievementManager::ShowAchievements() { sdk::Quorix::ShowAchievements(); }

void AchievementManager::ReportAchievement(const std::string& achievementID, float percent) {
    sdk::Quorix::ReportAchievement(achievementID, percent);
}

void AchievementManager::RegisterAchievement(const Achievement& achievement, float progress) {
    const std::string id = achievement.GetAchievementID();
    if (!sdk::Quorix::IsAchievementReached(id)) ReportAchievement(id, progress);
}

// With the parameter (1000, 5) and three levels at 1000 or better, 3 / 5 is registered as 60 and
// the result is false. Each call registers its progress anew, as wasAchieved is not used here.
// Without a session the count stays 0.
bool AchievementManager::LevelsScoreCheck(Achievement& achievement, const StatisticsData&) {
    const Vector2 parameter = AsPair(achievement.completionConditionParameter);
    const int minimumScore = static_cast<int>(parameter.x);
    const int required = static_cast<int>(parameter.y);
    int count = 0;
    if (const Ref<GameManager> session = GameManager::Instance()) {
        for (const std::shared_ptr<LevelScoreData>& level : session->CurrentModeScoreData()) {
            if (count >= required) break;
            if (level && level->scoreBest >= minimumScore) ++count;
        }
    }
    // A required count of 0 or less is complete at once and must not reach the division.
    const float share = required > 0 ? Min(1.0f, static_cast<float>(count) / static_cast<float>(required)) : 1.0f;
    RegisterAchievement(achievement, kComplete * share);
    return count >= required;
}

bool AchievementManager::Complete(Achievement& achievement, bool holds) {
    if (!holds) return false;
    // The flag lives in the achievement object, so its completion is registered once; later calls
    // that hold still return true.
    if (!achievement.wasAchieved) {
        achievement.wasAchieved = true;
        RegisterAchievement(achievement);
    }
    return true;
}

// Equality counts too, here and in ValueLesserComparer: for a parameter of 100, a value of 100
// satisfies both.
bool AchievementManager::ValueGreaterComparer(Achievement& achievement, float value) {
    return Complete(achievement, value >= AsNumber(achievement.completionConditionParameter));
}

bool AchievementManager::ValueEqualComparer(Achievement& achievement, float value) {
    return Complete(achievement, value == AsNumber(achievement.completionConditionParameter));
}

bool AchievementManager::ValueLesserComparer(Achievement& achievement, float value) {
    return Complete(achievement, value <= AsNumber(achievement.completionConditionParameter));
}

bool AchievementManager::ValueInRangeComparer(Achievement& achievement, float value) {
    const Vector2 range = AsPair(achievement.completionConditionParameter);
    // Both ends belong to the range: (10, 20) takes 10 and 20, and a pair with the larger number
    // first takes nothing.
    return Complete(achievement, range.x <= value && value <= range.y);
}

void OpenAchievementsCommand::HandlePressed(Button& button) {
    ButtonCommand::HandlePressed(button);
    AchievementManager::ShowAchievements();
}

void RegisterAchievementCommand::HandlePressed(Button& button) {
    ButtonCommand::HandlePressed(button);
    // Built for its name and identifier; the parameter is not read on this path.
    const Achievement achievement(AchievementName::Achievement01, kTestedAchievementParameter, nullptr);
    const std::string id = achievement.GetAchievementID();
    Log::Info("======ACH {} for (achievement plist ID: {})", EnumName(achievement.name), id);
    AchievementManager::ReportAchievement(id, kComplete);
}

REGISTER_ENUM(AchievementName, Achievement01, Achievement02, Achievement03, Achievement04, Achievement05, Achievement06,
              Achievement07, Achievement08, Achievement09, Achievement10, Achievement11, Achievement12, Achievement13,
              Achievement14, Achievement15, Achievement16, Achievement17, Achievement18, Achievement19, Achievement20,
              Achievement21, Achievement22, Achievement23, Achievement24, Achievement25, Achievement26, Achievement27,
              Achievement28, Achievement29, Achievement30, Achievement31, Achievement32, Achievement33, Achievement34,
              Achievement35, Achievement36, Achievement37, Achievement38, Achievement39, Achievement40, Achievement41,
              Achievement42, Achievement43, Achievement44, Achievement45, Achievement46, Achievement47, Achievement48,
              Achievement49, Achievement50, Achievement51, Achievement52, Achievement53, Achievement54, Achievement55,
              Achievement56, Achievement57, Achievement58);
REGISTER(OpenAchievementsCommand, ButtonCommand) {}
REGISTER(RegisterAchievementCommand, ButtonCommand) {}

}  // namespace game
