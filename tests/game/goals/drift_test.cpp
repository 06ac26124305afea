#include "game/goals/scores/points_manager.h"
#include "game/ui/widgets/label.h"
#include "platform/core/text.h"
#include "platform/sprites/sprite_font.h"
#include "tests/game/goals/goals_test.h"

namespace game {
namespace {

/// The drift scoring of a level, with one of the game's cars, whose powered wheels it watches.
class DriftTest : public GoalsTest {
public:
    DriftTest() {
        WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", R"({"include": "Prefabs/Vehicles/Car0/Car"})");
        Place("Scoring/DriftPoints", {});
    }

    static PointsManager& Points() { return *PointsManager::Instance(); }
    static Object& Slide() { return *Points().Owner().FindChild("Hud")->FindChild("Drift")->FindChild("Slide"); }

    /// Lets a drift start on the car at rest, and go on while it stands.
    static void DriftAtRest() {
        PointsManager& points = Points();
        points.startSlipRatio = points.startVelocity = points.startAngle = -1;
        points.endVelocity = points.endAngle = -1;
    }
};

TEST_F(DriftTest, TheEndOfTheLevelBanksOnlyADriftThatIsStillRunning) {
    Play();
    ASSERT_TRUE(Points().IsTracking());
    // {drifting, running value, total after}
    const std::vector<std::tuple<bool, int, int>> cases{{false, 50, 100}, {true, 50, 150}};
    for (const auto& [drifting, current, total] : cases) {
        Points().totalPoints = 100;
        Points().currentPoints = current;
        Points().drift = drifting;
        Points().FinishLevel();
        EXPECT_EQ(Points().totalPoints, total) << drifting;
        EXPECT_FALSE(Points().IsTracking());
        EXPECT_EQ(Points().totalPointValueTxt->Text(), ToText(total));
    }
}

TEST_F(DriftTest, ADriftThatStartsAsTheLastOnesLabelsFallDueKeepsThemOnScreen) {
    Play();
    const float hidden = Slide().LocalPosition().x;
    Object& velocity = Spawn(R"({"components": {"SpriteFont": {}, "Label": {}}})");
    velocity.Get<SpriteFont>()->SetColor(Color::Blue());
    Points().slipVelo = velocity.Get<Label>();
    Points().SetShowDebugStats(true);

    Points().endDriftTime = Time::Now() - 3;
    Points().waitForHideTxt = true;
    DriftAtRest();
    RunFrames(2);
    ASSERT_TRUE(Points().IsDrifting());
    RunSeconds(1);
    EXPECT_NEAR(Slide().LocalPosition().x, hidden - 30, 0.01f);

    // The debug labels of the slip velocity and the lateral slip keep the colour that they were given.
    EXPECT_THAT(velocity.Get<Label>()->Text(), testing::StartsWith("SLIP VELOCITY "));
    EXPECT_EQ(velocity.Get<SpriteFont>()->GetColor(), Color::Blue());
}

}  // namespace
}  // namespace game
