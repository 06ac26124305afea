#include "game/sdk_agents/reward_buttons.h"

#include "game/garage/conditions/button_conditions.h"
#include "game/races/rewards/rewards_manager.h"
#include "platform/scene/scenes.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

class MultiplyRewardTest : public GuiTest {
public:
    MultiplyRewardButton& Spawn() {
        Object& object = GuiTest::Spawn(
            R"({"name": "Multiply", "layer": "GUI", "components": {"ConditionalButton": {},
                  "WatchVideoAdCondition": {"videoAdVariant": "REWARD_MULTIPLY_1"},
                  "MultiplyRewardButton": {"multiplierValues": ["Amount"]}},
                "children": [{"include": "Prefabs/Gui/Touch"}, {"name": "Amount", "include": "Prefabs/Gui/Text"}]})");
        RunFrames(1);
        return *object.Get<MultiplyRewardButton>();
    }

    /// What the button does once its video has been watched.
    static void Pressed(MultiplyRewardButton& multiply) {
        Button& button = *multiply.Owner().Get<ConditionalButton>();
        button.ButtonUp.Raise(button);
    }
};

TEST_F(MultiplyRewardTest, EachVideoTakesTheNextMultiplierUntilTheLastAndAPressPastItChangesNothing) {
    MultiplyRewardButton& multiply = Spawn();
    EXPECT_EQ(multiply.multipliers, (std::vector<int>{2, 4, 8}));
    EXPECT_EQ(multiply.SelectAdVariant(), Variant::REWARD_MULTIPLY_1);
    for (const int expected : {2, 4, 8}) {
        Pressed(multiply);
        EXPECT_FLOAT_EQ(RewardsManager::RewardMultiplier(), static_cast<float>(expected));
    }
    EXPECT_TRUE(multiply.IsAtMax());
    EXPECT_FALSE(multiply.Owner().IsActiveSelf()) << "hidden after the last step";
    EXPECT_EQ(multiply.SelectAdVariant(), Variant::REWARD_MULTIPLY_4);

    Pressed(multiply);
    EXPECT_FLOAT_EQ(RewardsManager::RewardMultiplier(), 8) << "nothing past the last step";
    EXPECT_EQ(multiply.videoAdsCount, 3);
    VideoAdRequest::VideoAdAvailabilityChange->Raise(true, Variant::REWARD_MULTIPLY_4);
    EXPECT_FALSE(multiply.Owner().IsActiveSelf()) << "a video that comes later does not bring it back";
}

}  // namespace
}  // namespace game
