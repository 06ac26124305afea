/*
 * Checks easing functions at points that can be worked out by hand, and what a clone keeps of a
 * curve ease.
 */
#include "game/ui/animation/custom_ease.h"

#include "tests/support/engine_test.h"

namespace game {
namespace {

using CustomEaseTest = EngineTest;

TEST_F(CustomEaseTest, ReadyMadeEasesAreFoundByType) {
    for (const EaseType type : EnumValues<EaseType>()) {
        EXPECT_NEAR(AutoEase::FromType(type)(0), 0, 1e-3f) << EnumName(type);
        EXPECT_NEAR(AutoEase::FromType(type)(1), 1, 1e-3f) << EnumName(type);
    }
    EXPECT_FLOAT_EQ(AutoEase::FromType(EaseType::CubeInOut)(0.75f), 0.9375f);
    EXPECT_NEAR(AutoEase::BackIn(0.42f), -0.1f, 1e-3f);
    // A value outside the enum falls back to an ease that returns its input unchanged.
    EXPECT_EQ(AutoEase::FromType(static_cast<EaseType>(-1))(0.3f), 0.3f);
}

TEST_F(CustomEaseTest, ACloneOfACurveHasTheDefaultKeys) {
    CustomEase ease;
    ease.SetType(CustomEaseType::Curve);
    ease.curveData.emplace(KeyCurve::Linear(0, 0, 1, 2));
    ease.SetType(CustomEaseType::Curve);

    EXPECT_FLOAT_EQ(ease.GetEaser()(0.25f), 0.5f);
    // The clone follows 3t^2 - 2t^3 instead of the line: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Clone()->GetEaser()(0.25f), 0.15625f);
    EXPECT_EQ(ease.GetLegacyType(), EaseType::Linear);
    EXPECT_EQ(CountLogged("Legacy Ease Type"), 1);
}

}  // namespace
}  // namespace game
