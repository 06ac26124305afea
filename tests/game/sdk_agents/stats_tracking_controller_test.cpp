#include "game/sdk_agents/stats_tracking_controller.h"

#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/social_agent.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

class StatsTrackingTest : public GuiTest {
public:
    StatsTrackingTest() { StatsTrackingController::Instance().Init(); }
};

TEST_F(StatsTrackingTest, TheOverallLevelCountsTheLevelsOfTheModesBefore) {
    // The shipped order lists Template alone, so a Sandbox level counts every mode's levels before its own number.
    const std::tuple<GameMode, const char*, const char*> cases[] = {{GameMode::Template, "level3", "3"},
                                                                    {GameMode::Sandbox, "level01", "9"},
                                                                    {GameMode::Sandbox, "mission01", "mission01"},
                                                                    {GameMode::Template, "FreeRoam", "FreeRoam"}};
    for (const auto& [mode, level, expected] : cases)
        EXPECT_EQ(StatsTrackingController::OverallLevel(mode, level), expected) << level;
}

TEST_F(StatsTrackingTest, VideoCyclesAndSocialActionsAreLoggedWithTheirPlace) {
    const sdk::StringMap context = StatsTrackingController::CreateEventMenuContext();
    ASSERT_TRUE(context.Find("MenuWindow"));
    EXPECT_EQ(*context.Find("MenuWindow"), "_NONE") << "no scene of the game is current";
    VideoAdRequest::VideoAdCycleStarted->Raise(Variant::GET_FUEL_MENU);
    VideoAdRequest::VideoAdCycleCanceled->Raise(Variant::GET_FUEL_MENU);
    EXPECT_EQ(CountLogged("Activity event VIDEO_AD_REQUESTED_GET_FUEL_MENU MenuWindow=_NONE"), 1);
    EXPECT_EQ(CountLogged("Activity event VIDEO_AD_CANCEL_GET_FUEL_MENU"), 1);
    EXPECT_EQ(CountLogged("VIDEO_AD_CONTINUE"), 0) << "no session";

    SocialAgent::OpeningSharePanel->Raise();
    EXPECT_EQ(CountLogged("MAIN_MENU_SHARE"), 0) << "not the menu scene";
    AdManager::MoreGamesOpen->Raise();
    EXPECT_EQ(CountLogged("Activity event MORE_GAMES menu="), 1);
}

}  // namespace
}  // namespace game
