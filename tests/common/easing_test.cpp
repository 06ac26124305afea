#include "common/easing.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Easing, EveryCurveRunsFromStartToEndWithoutAJump) {
    ASSERT_EQ(EnumValues<Ease>().size(), 41u);
    for (const Ease ease : EnumValues<Ease>()) {
        const auto at = [&](float time) { return Equations::ChangeFloat(time, 10, 20, 2, ease); };
        const float shortfall = ease == Ease::EaseInExpo ? 0.02f : ease == Ease::EaseOutInExpo ? 0.01f : 0;
        EXPECT_NEAR(at(0), 10, 1e-4f) << EnumName(ease);
        EXPECT_NEAR(at(2), 30 - shortfall, 1e-4f) << EnumName(ease);
        EXPECT_NEAR(at(0.9999999f), at(1), 0.03f) << EnumName(ease);
    }
}

TEST(Easing, CurvesHaveTheirKnownValues) {
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::EaseInQuad, 0.5f, 0.25f},
        {Ease::EaseOutCubic, 0.5f, 0.875f},
        {Ease::EaseInOutQuart, 0.75f, 0.96875f},
        {Ease::EaseOutInQuint, 0.25f, 0.484375f},
        {Ease::EaseInOutSine, 0.25f, 0.1464466f},
        {Ease::EaseOutExpo, 0.5f, 0.9697188f},
        {Ease::EaseInOutExpo, 0.75f, 0.9848672f},
        {Ease::EaseOutCirc, 0.5f, 0.8660254f},
        {Ease::EaseOutElastic, 0.15f, 1.3535534f},
        {Ease::EaseInOutElastic, 0.6125f, 1.1051121f},
        {Ease::EaseOutBack, 0.5f, 1.0876975f},
        {Ease::EaseInOutBack, 0.25f, -0.0996818f},
        {Ease::EaseOutBounce, 1.5f / 2.75f, 0.75f},
        {Ease::EaseInBounce, 0.5f / 2.75f, 0.0625f},
    };
    for (const auto& [ease, time, value] : cases) {
        EXPECT_NEAR(Equations::ChangeFloat(time, 0, 1, 1, ease), value, 1e-5f) << EnumName(ease);
    }
    EXPECT_EQ(static_cast<int>(Ease::EaseOutExpo), 22);
}

TEST(Easing, OddArgumentsGiveFiniteValues) {
    EXPECT_EQ(Equations::ChangeColor(1, Color::Red(), Color::Blue(), 2, static_cast<Ease>(41)), Color::Clear());
    EXPECT_EQ(Equations::ChangeVector(0, {1, 2, 3}, {1, 1, 1}, 0, Ease::EaseInCirc), Vector3(2, 3, 4));
}

}  // namespace
}  // namespace common
