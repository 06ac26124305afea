/*
 * Checks what watched videos pay, a reward multiplier that climbs and units of fuel, and how an
 * element reacts when a race set is loaded. Objects are spawned from JSON, and the player and the
 * ad network are replaced by raising ButtonUp or the SDK's video events directly. The tests that
 * raise video events call AdManager::InitStatic first. Amounts build up within a test, so each
 * expected value includes what the steps before it paid.
 */
#include "game/sdk_agents/reward_buttons.h"

#include "game/garage/conditions/button_conditions.h"
#include "game/garage/economy/fuel_manager.h"
#include "game/races/rewards/rewards_manager.h"
#include "game/races/rotation/rotation_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "platform/scene/scenes.h"
#include "sdk/facade/quorix.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

class MultiplyRewardTest : public GuiTest {
public:
    // Hides GuiTest::Spawn, which is why other objects here are spawned through the qualified
    // name. The text in button becomes the ConditionalButton's settings; the doubled braces come
    // out of the formatting as single ones.
    MultiplyRewardButton& Spawn(std::string_view button = "{}") {
        Object& object = GuiTest::Spawn(fmt::format(
            R"({{"name": "Multiply", "layer": "GUI", "components": {{"ConditionalButton": {},
                  "WatchVideoAdCondition": {{"videoAdVariant": "REWARD_MULTIPLY_1", "closeMenuWhenFinished": false}},
                  "MultiplyRewardButton": {{"multiplierValues": ["Amount"]}}}},
                "children": [{{"include": "Prefabs/Gui/Touch"}}, {{"name": "Amount", "include": "Prefabs/Gui/Text"}}]}})",
            button));
        RunFrames(1);
        return *object.Get<MultiplyRewardButton>();
    }

    /// What the button does once its video has been watched.
    static void Pressed(MultiplyRewardButton& multiply) {
        Button& button = *multiply.Owner().Get<ConditionalButton>();
        // Raised without a touch or a video, so a test can step the multiplier on its own.
        button.ButtonUp.Raise(button);
    }
};

TEST_F(MultiplyRewardTest, EachVideoTakesTheNextMultiplierUntilTheLastAndAPressPastItChangesNothing) {
    MultiplyRewardButton& multiply = Spawn();
    EXPECT_TRUE(multiply.Owner().IsActiveSelf()) << "offered also for a run without stars, which pays nothing";
    EXPECT_EQ(multiply.multipliers, (std::vector<int>{2, 4, 8}));
    // The variant asked for follows the number of videos already counted: none gives
    // REWARD_MULTIPLY_1, one gives _2 and three give _4.
    EXPECT_EQ(multiply.SelectAdVariant(), Variant::REWARD_MULTIPLY_1);
    for (const int expected : {2, 4, 8}) {
        Pressed(multiply);
        // Each step replaces the multiplier and does not multiply the last one: three presses end
        // at 8, not at 2 * 4 * 8 = 64.
        EXPECT_FLOAT_EQ(RewardsManager::RewardMultiplier(), static_cast<float>(expected));
    }
    EXPECT_TRUE(multiply.IsAtMax());
    EXPECT_FALSE(multiply.Owner().IsActiveSelf()) << "hidden after the last step";
    EXPECT_EQ(multiply.SelectAdVariant(), Variant::REWARD_MULTIPLY_4);

    // The event is raised on the button although it is hidden, so the limit has to hold in the
    // press itself.
    Pressed(multiply);
    EXPECT_FLOAT_EQ(RewardsManager::RewardMultiplier(), 8) << "nothing past the last step";
    EXPECT_EQ(multiply.videoAdsCount, 3);
    VideoAdRequest::VideoAdAvailabilityChange->Raise(true, Variant::REWARD_MULTIPLY_4);
    EXPECT_FALSE(multiply.Owner().IsActiveSelf()) << "a video that comes later does not bring it back";
}

TEST_F(MultiplyRewardTest, AWatchedVideoMultipliesAtOnceThoughItIsSpentAsItIsReported) {
    AdManager::InitStatic();
    MultiplyRewardButton& multiply = Spawn(R"({"conditionFullfiledAction": "Immediate"})");
    // Starts from 1, so the 2 read after the video can only be this video's doing.
    RewardsManager::SetRewardMultiplier(1);
    multiply.videoAdCondition->TryFulfilling();  // As the button asks on a tap.
    EXPECT_TRUE(VideoAdRequest::IsCycleRunning());
    EXPECT_EQ(multiply.videoAdsCount, 0) << "nothing before the video";

    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(RewardsManager::RewardMultiplier(), 2);
    EXPECT_EQ(multiply.videoAdsCount, 1);
    EXPECT_EQ(multiply.SelectAdVariant(), Variant::REWARD_MULTIPLY_2);
}

using FuelVideoTest = MultiplyRewardTest;

TEST_F(FuelVideoTest, ATouchPaysOneUnitForTheNextVideoWatchedWhoeverStartedIt) {
    AdManager::InitStatic();
    FuelManager& fuel = *GuiTest::Spawn(R"({"name": "Fuel", "components": {"FuelManager": {}}})").Get<FuelManager>();
    Object& button = GuiTest::Spawn(
        R"({"name": "FuelVideo", "layer": "GUI", "components": {"ConditionalButton": {},
              "WatchVideoAdCondition": {"videosMenuName": "", "videoAdVariant": "GET_FUEL_MENU"},
              "AddFuelForVideo": {"watchVideo": ".", "videoVariant": "GET_FUEL_MENU"}},
            "children": [{"include": "Prefabs/Gui/Touch"}]})");
    RunFrames(1);
    // Three units spent leave room for the two that are paid back below.
    fuel.consumeFuel(3);
    const int before = fuel.GetTmpFuel();

    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    EXPECT_EQ(fuel.GetTmpFuel(), before) << "no touch yet";

    // A touch that starts no video of its own, ending off the button, is paid by the next video of anyone's, once.
    const auto touchAndSlideOff = [&] {
        // The finger goes down on the button, moves 500 units away in both directions and lifts
        // there, so the button is touched but not tapped.
        Place(button.Position().XY());
        Place(button.Position().XY() + Vector2(500, 500));
        Lift();
    };
    touchAndSlideOff();
    // The video is asked for under another variant than the button's own, GET_FUEL_MENU, and still
    // pays.
    VideoAdRequest::ShowVideoAdOnly(Variant::CRASH);
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    // The first report uses up the wait, so this second one finds nothing to pay and the total is
    // before + 1, not before + 2.
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(1);
    EXPECT_EQ(fuel.GetTmpFuel(), before + 1);

    // Touched twice before a video, it still pays one unit for it.
    touchAndSlideOff();
    touchAndSlideOff();
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(1);
    // One unit from the earlier video and one from this one; paying for each touch would give
    // before + 3.
    EXPECT_EQ(fuel.GetTmpFuel(), before + 2);

    // A cancelled video ends the wait with nothing paid.
    touchAndSlideOff();
    sdk::Quorix::VideoWatchingCancelledEvent->Raise();
    // A video watched after the cancelled one pays nothing either, as the touch is no longer
    // waiting.
    sdk::Quorix::VideoWatchedWithSuccessEvent->Raise(1);
    RunFrames(1);
    EXPECT_EQ(fuel.GetTmpFuel(), before + 2);
}

TEST_F(GuiTest, ARaceSetElementShowsOrHidesOnEveryLoadOfASet) {
    for (const bool after : {true, false}) {
        Object& object = Spawn(fmt::format(
            R"({{"layer": "GUI", "components": {{"ShowElementOnMissionsReroll": {{"stateAfterReroll": {}}}}}}})",
            after));
        RunFrames(1);
        // Until a set is loaded, the element is in the state opposite to its setting.
        EXPECT_EQ(object.IsActiveSelf(), !after) << "before a set is loaded";
        RotationManager::RacesLoaded->Raise();
        EXPECT_EQ(object.IsActiveSelf(), after);
        // Put back to the opposite state, or the check after the delayed load would pass without
        // that event doing anything.
        object.SetActive(!after);
        RotationManager::DelayedRacesLoaded->Raise();
        EXPECT_EQ(object.IsActiveSelf(), after) << "again on the delayed load";
        object.Destroy();
    }
}

}  // namespace
}  // namespace game
