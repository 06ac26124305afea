#include "game/menus/end_screen/comments.h"
#include "game/menus/hud/hud_labels.h"
#include "game/menus/hud/time_bars.h"
#include "game/ui/widgets/label.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

/// The HUD's time bar on a level whose target time is 10 s.
class TimeBarTest : public SessionTest {
public:
    void Play() {
        Open();
        Templates::Require("Prefabs/Hud/TimeBar").Clone();
        ASSERT_TRUE(Reaches(GameState::Playing));
        RunFrames(2);
    }
};

TEST_F(TimeBarTest, TheBarIsHalfFullAtTheTargetAndEmptyAfterIt) {
    Play();
    // {elapsed seconds, bar}; the best time is the target time, so the bar's second half has no length.
    for (const auto& [elapsed, full] :
         std::vector<std::pair<float, float>>{{0, 1}, {5, 0.75f}, {9.97f, 0.5f}, {11, 0}}) {
        Session().SetElapsedTime(elapsed);
        RunFrames(1);
        EXPECT_NEAR(Find::First<ProgressBarSteady>()->scale.x, full, 0.01f) << elapsed;  // A frame runs on.
    }
    EXPECT_EQ(Find::Named("TimeBar/Target/Steady/Time")->Get<Label>()->Text(), "0:10.00");
}

TEST_F(TimeBarTest, TheClockGivesTheTimeLeftOrTheTimeDrivenBesideAStillTarget) {
    struct Case {
        TimeFlow flow;
        float targetTime;
        std::string clock;  ///< After 5 s with a penalty of 1 s.
        bool timeLeft;
    };
    // The limit is three times the target. A negative target is a level without a limit, which takes no penalties.
    const std::vector<Case> cases{{TimeFlow::Decrease, 10, "0:24.00", true},
                                  {TimeFlow::Increase, 10, "0:06.00", false},
                                  {TimeFlow::Decrease, -10, "0:05.00", false}};
    for (const Case& c : cases) {
        level.settings->targetTime = c.targetTime;
        Play();
        Config().timeSettings->timeFlow = c.flow;
        Session().PauseLevel(true);  // The clock stands still.
        Session().SetElapsedTime(5);
        Session().ApplyTimePenalty(1);
        RunFrames(1);
        EXPECT_EQ(Find::Named("TimeBar/Clock/Value")->Get<Label>()->Text(), c.clock) << c.targetTime;
        EXPECT_EQ(Find::Named("TimeBar/Clock/LeftCaption", Include::Inactive)->IsActiveSelf(), c.timeLeft);
        EXPECT_EQ(Find::Named("TimeBar/Clock/DrivenCaption", Include::Inactive)->IsActiveSelf(), !c.timeLeft);
        if (c.targetTime > 0) {
            EXPECT_EQ(Find::Named("TimeBar/Target/Steady/Time")->Get<Label>()->Text(), "0:10.00");
        }
    }
}

TEST_F(TimeBarTest, ThePenaltyPanelSumsPenaltiesAndBonusesApart) {
    Play();
    PenaltyHUDPanel& panel = *Find::First<PenaltyHUDPanel>();
    Label& value = *panel.penaltyValueLabel;
    // {penalty, shown sum, penalty look}
    const std::vector<std::tuple<float, std::string, bool>> steps{
        {2, "- 2", true}, {3, "- 5", true}, {-1, "+ 1", false}, {-4, "+ 5", false}, {1, "- 1", true}};
    for (const auto& [penalty, shown, penaltyLook] : steps) {
        panel.ShowPenalty(penalty);
        EXPECT_EQ(value.Text(), shown) << penalty;
        EXPECT_EQ(panel.penaltyState->IsActiveSelf(), penaltyLook) << penalty;
        EXPECT_EQ(panel.timeBonusState->IsActiveSelf(), !penaltyLook) << penalty;
    }
}

TEST(TotalCommentsTest, TheCommentFollowsTheScoreAndAFailureHasItsOwn) {
    // {points, stars, group}
    const std::vector<std::tuple<int, int, int>> cases{{7000, 3, 0}, {5000, 2, 1}, {2500, 1, 4},
                                                       {999, 1, 6},  {1500, 0, 5}, {10, 0, 6}};
    for (const auto& [points, stars, group] : cases) EXPECT_EQ(TotalComments::Group(points, stars), group) << points;
}

}  // namespace
}  // namespace game
