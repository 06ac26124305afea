/*
 * Checks how achievements are named and when they count as complete. An achievement holds a name,
 * a parameter and an optional condition; the manager's comparers test a value against the
 * parameter and mark the achievement when it holds, whereas a condition is asked with the
 * statistics.
 */
#include "game/goals/statistics/statistics_data.h"
#include "game/session/achievements/achievement_manager.h"
#include "tests/support/engine_test.h"

namespace game {
namespace {

class AchievementsTest : public EngineTest {};

TEST_F(AchievementsTest, EachNameHasTheIdentifierThatTheGameServicesKnow) {
    // The identifier is a fixed prefix and the enumerator's name, so a renamed enumerator would no
    // longer match the services.
    EXPECT_EQ(Achievement(AchievementName::Achievement01).GetAchievementID(), "achievement_Achievement01");
    EXPECT_EQ(Achievement(AchievementName::Achievement58).GetAchievementID(), "achievement_Achievement58");
    // The numeric value is one below the number in the name.
    EXPECT_EQ(static_cast<int>(AchievementName::Achievement58), 57);
}

TEST_F(AchievementsTest, ComparersCompleteTheFirstTimeTheyHold) {
    AchievementManager manager;
    struct Case {
        // A pointer to member lets one loop run all four comparers.
        bool (AchievementManager::*compare)(Achievement&, float);
        Any parameter;
        // The first value is one that fails, not necessarily a smaller one: for the lesser
        // comparer 11 fails against 10.
        float below, meets;
    };
    // The bounds belong to the range: 10 satisfies both greater and lesser than 10, and 5
    // satisfies the range from 5 to 10, while 10.5 does not.
    for (const Case& each : {Case{&AchievementManager::ValueGreaterComparer, 10.0f, 9, 10},
                             Case{&AchievementManager::ValueEqualComparer, 10, 11, 10},
                             Case{&AchievementManager::ValueLesserComparer, 10.0f, 11, 10},
                             Case{&AchievementManager::ValueInRangeComparer, Vector2(5, 10), 10.5f, 5}}) {
        Achievement achievement(AchievementName::Achievement02, each.parameter, nullptr);
        // A failed comparison must leave the mark unset, as the same achievement is then tried
        // with a value that holds.
        EXPECT_FALSE((manager.*each.compare)(achievement, each.below)) << each.below;
        EXPECT_FALSE(achievement.wasAchieved);
        EXPECT_TRUE((manager.*each.compare)(achievement, each.meets)) << each.meets;
        EXPECT_TRUE(achievement.wasAchieved);
    }
}

TEST_F(AchievementsTest, AConditionDecidesAndNoConditionIsNeverComplete) {
    StatisticsData stats;
    // Without a condition there is nothing to decide by, so the answer is no.
    Achievement bare(AchievementName::Achievement03);
    EXPECT_FALSE(bare.WasAchievementCompleted(stats));
    Achievement checked(AchievementName::Achievement04, 3, [](Achievement& self, const StatisticsData&) {
        return self.name == AchievementName::Achievement04;
    });
    EXPECT_TRUE(checked.WasAchievementCompleted(stats));
}

}  // namespace
}  // namespace game
