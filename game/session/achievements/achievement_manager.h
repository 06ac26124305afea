#pragma once

// The game's achievements, which are those of the platform's game services: each has a name, and the identifier that
// the services know it by.

#include <functional>

#include "game/ui/controls/button_command.h"
#include "platform/engine.h"

namespace game {

struct StatisticsData;

/// Every achievement of the game; the numbers are the identifiers' order.
enum class AchievementName {
    Achievement01,
    Achievement02,
    Achievement03,
    Achievement04,
    Achievement05,
    Achievement06,
    Achievement07,
    Achievement08,
    Achievement09,
    Achievement10,
    Achievement11,
    Achievement12,
    Achievement13,
    Achievement14,
    Achievement15,
    Achievement16,
    Achievement17,
    Achievement18,
    Achievement19,
    Achievement20,
    Achievement21,
    Achievement22,
    Achievement23,
    Achievement24,
    Achievement25,
    Achievement26,
    Achievement27,
    Achievement28,
    Achievement29,
    Achievement30,
    Achievement31,
    Achievement32,
    Achievement33,
    Achievement34,
    Achievement35,
    Achievement36,
    Achievement37,
    Achievement38,
    Achievement39,
    Achievement40,
    Achievement41,
    Achievement42,
    Achievement43,
    Achievement44,
    Achievement45,
    Achievement46,
    Achievement47,
    Achievement48,
    Achievement49,
    Achievement50,
    Achievement51,
    Achievement52,
    Achievement53,
    Achievement54,
    Achievement55,
    Achievement56,
    Achievement57,
    Achievement58
};

class Achievement;

/// Whether an achievement is complete, from the player's statistics.
using CompletionCheckDelegate = std::function<bool(Achievement&, const StatisticsData&)>;

/// One achievement, with the condition that completes it, when it has one.
class Achievement {
public:
    AchievementName name = AchievementName::Achievement01;
    bool wasAchieved = false;
    Any completionConditionParameter;
    CompletionCheckDelegate completionChecker;
    std::string achievementPrefix = "achievement_";

    explicit Achievement(AchievementName achievementName) : name(achievementName) {}
    Achievement(AchievementName achievementName, Any completionParam, CompletionCheckDelegate checker)
        : name(achievementName),
          completionConditionParameter(std::move(completionParam)),
          completionChecker(std::move(checker)) {}

    /// The key that the game services' table maps to the platform's own id.
    std::string GetAchievementID() const;
    /// False without a condition.
    bool WasAchievementCompleted(const StatisticsData& stats);
};

/// The way to the platform's achievements, and the conditions that the game's achievements can be given.
class AchievementManager {
public:
    static void ShowAchievements();
    static void ReportAchievement(const std::string& achievementID, float percent);
    /// Reports the progress only while the platform does not count the achievement as reached.
    void RegisterAchievement(const Achievement& achievement, float progress);
    void RegisterAchievement(const Achievement& achievement) { RegisterAchievement(achievement, 100); }

    /// The parameter is a pair of the lowest best score and how many levels of the current mode must reach it. The
    /// progress is reported on the way.
    bool LevelsScoreCheck(Achievement& achievement, const StatisticsData& stats);

    // Compare a value with the parameter, and complete the achievement the first time that the comparison holds.
    bool ValueGreaterComparer(Achievement& achievement, float value);
    bool ValueEqualComparer(Achievement& achievement, float value);
    bool ValueLesserComparer(Achievement& achievement, float value);
    /// The parameter is an inclusive pair.
    bool ValueInRangeComparer(Achievement& achievement, float value);

private:
    bool Complete(Achievement& achievement, bool holds);
};

/// Opens the platform's achievements screen.
class OpenAchievementsCommand : public ButtonCommand {
protected:
    void HandlePressed(Button& button) override;
};

/// A testers' button: reports the first achievement as complete, whether or not it was reached.
class RegisterAchievementCommand : public ButtonCommand {
protected:
    void HandlePressed(Button& button) override;
};

}  // namespace game
