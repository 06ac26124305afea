/*
 * Feeds the statistics controller from three sides (static events raised by hand, windows opened
 * over each other, and a real session that loads levels) and reads the result back by counting
 * lines in the log. The first fixture starts the controller in its constructor, so its tests can
 * raise events at once. The session tests start it by hand after opening the level, because
 * whether the controller was there when the session announced itself decides whether that session
 * is followed. Counts run over the whole test, so a later expectation includes the lines of
 * earlier steps.
 */
#include "game/sdk_agents/stats_tracking_controller.h"

#include "game/garage/economy/level_unlocks.h"
#include "game/menus/stack/menu_manager.h"
#include "game/sdk_agents/ad_manager.h"
#include "game/sdk_agents/social_agent.h"
#include "game/session/config/game_config_data_manager.h"
#include "game/session/game_manager.h"
#include "tests/game/goals/goals_test.h"
#include "tests/support/gui_test.h"

namespace game {
namespace {

using Variant = VideoAdRequest::VideoAdVariant;

// The controller is a singleton that is started anew for each test, before the body runs, so that
// its handlers are in place when the first event is raised.
class StatsTrackingTest : public GuiTest {
public:
    StatsTrackingTest() { StatsTrackingController::Instance().Init(); }
};

TEST_F(StatsTrackingTest, TheOverallLevelCountsTheLevelsOfTheModesBefore) {
    auto config = std::make_shared<GameConfig>();
    // Tutorial is left out of this order on purpose: the third case shows that a mode missing from
    // the list is counted after all the modes in it.
    config->gameModeOrder = {GameMode::Template, GameMode::Sandbox};
    auto templates = std::make_shared<GameModeConfig>();
    // Twelve levels in the first mode give the offset: level3 of Sandbox is 12 + 3 = 15, while
    // level3 of Template has no mode before it and stays 3.
    for (int i = 1; i <= 12; ++i)
        templates->levelsConfig.Set(fmt::format("level{}", i), std::make_shared<ModeLevelConfig>());
    config->modeConfigs.Set(GameMode::Template, templates);
    // Sandbox has a configuration without levels, so it adds nothing to a later mode: level1 of
    // Tutorial is 12 + 0 + 1 = 13.
    config->modeConfigs.Set(GameMode::Sandbox, std::make_shared<GameModeConfig>());
    GameConfigDataManager::Instance().config = config;

    const std::tuple<GameMode, const char*, const char*> cases[] = {{GameMode::Sandbox, "level3", "15"},
                                                                    {GameMode::Template, "level3", "3"},
                                                                    {GameMode::Tutorial, "level1", "13"},
                                                                    {GameMode::Sandbox, "FreeRoam", "FreeRoam"}};
    // The last case holds a name without a number, which comes back unchanged instead of being
    // turned into a count.
    for (const auto& [mode, level, expected] : cases)
        EXPECT_EQ(StatsTrackingController::OverallLevel(mode, level), expected) << level;
}

TEST_F(StatsTrackingTest, VideoCyclesAndSocialActionsAreLoggedWithTheirPlace) {
    // The context is the set of fields that places an event in a menu. With no game scene current
    // the window field is still present and holds a placeholder, so a reader of the log can rely
    // on the key.
    const sdk::StringMap context = StatsTrackingController::CreateEventMenuContext();
    ASSERT_TRUE(context.Find("MenuWindow"));
    EXPECT_EQ(*context.Find("MenuWindow"), "_NONE") << "no scene of the game is current";
    // The variant's name is appended to the event name, so renaming an enumerator changes what is
    // logged.
    VideoAdRequest::VideoAdCycleStarted->Raise(Variant::GET_FUEL_MENU);
    VideoAdRequest::VideoAdCycleCanceled->Raise(Variant::GET_FUEL_MENU);
    EXPECT_EQ(CountLogged("Activity event VIDEO_AD_REQUESTED_GET_FUEL_MENU MenuWindow=_NONE"), 1);
    EXPECT_EQ(CountLogged("Activity event VIDEO_AD_CANCEL_GET_FUEL_MENU"), 1);
    EXPECT_EQ(CountLogged("VIDEO_AD_CONTINUE"), 0) << "no session";

    // The share event is raised outside the menu scene, so it must leave no line; the event after
    // it shows that other social actions are logged without that condition.
    SocialAgent::OpeningSharePanel->Raise();
    EXPECT_EQ(CountLogged("MAIN_MENU_SHARE"), 0) << "not the menu scene";
    AdManager::MoreGamesOpen->Raise();
    EXPECT_EQ(CountLogged("Activity event MORE_GAMES menu="), 1);
}

TEST_F(StatsTrackingTest, TheUnlockWindowOverTheMissionsAndAFinishedLevelAreLogged) {
    Spawn(R"({"include": "Prefabs/Windows/Levels", "name": "Levels"})");
    Spawn(R"({"include": "Prefabs/Windows/UnlockLevel", "name": "UnlockLevel"})");
    // The spawned windows get a few frames to start before the menu manager is asked for one by
    // name.
    RunFrames(3);
    MenuManager::Instance().OpenMenu("Levels", false);
    RunSeconds(0.5);
    ASSERT_TRUE(UnlockLevel::Instance());
    // The same call on the unlock window is logged under two names. What lies beneath it decides:
    // over the level list it is an unlock, over the end screen it is the next level.
    UnlockLevel::Instance()->OpenMenu(3);
    RunFrames();
    EXPECT_EQ(CountLogged("Activity event UNLOCK_FOR_FREE_LEVEL LevelID=3"), 1);
    EXPECT_EQ(CountLogged("END_SCREEN_NEXT_LEVEL"), 0);
    // Over the end screen, under either of its names, it is the next level.
    for (const char* name : {"EndScreen", "EndGameMenu"}) {
        // The unlock window has to be closed before each round, so that it opens again on top of
        // the newly made end screen.
        MenuManager::Instance().CloseMenu("UnlockLevel", false);
        SpawnKit("Page", fmt::format(R"("name": "{}", "tag": "")", name));
        MenuManager::Instance().OpenMenu(name, false);
        RunSeconds(0.5);
        UnlockLevel::Instance()->OpenMenu(4);
        RunFrames();
    }
    // One line for each of the two window names, hence two in all.
    EXPECT_EQ(CountLogged("Activity event END_SCREEN_NEXT_LEVEL LevelID=4"), 2);

    // Each result is followed by the race type's own event, None outside races.
    GameManager& session =
        Object::Create("Session").Add<GameManager>([](GameManager& made) { made.SetEnabled(false); });
    RunFrames();
    session.GameFinished.Raise();
    // The session has played nothing, so its result is read rather than assumed, and the expected
    // line follows from it.
    const bool failed = session.GetGameResult() == GameResult::Failed;
    EXPECT_EQ(CountLogged(failed ? "Activity event FAILED_None" : "Activity event SUCCESS_None"), 1);
}

using StatsSessionTest = GoalsTest;

// A level given up for another is told once the next one has loaded: the lines carry the index of the level now
// loaded.
TEST_F(StatsSessionTest, ALevelLeftUnfinishedForAnotherIsToldWithTheLevelNowLoaded) {
    // Four waypoints at z = 20, 40, 60 and 80 divide the route into quarters.
    for (int i = 0; i < 4; ++i) PlaceWaypoint({0, 0, 20.0f * float(i + 1)});
    // The second level is a copy of the first under another name, so a difference in the log comes
    // from the change of level and not from its content.
    WriteResource("Levels/Template/test2.bytes", AsText(*Serializer::Serialize(level)));
    Open();
    StatsTrackingController::Instance().Init();
    GameManager::InstanceInit->Raise();  // The session was made before the controller started.
    Templates::Require("Prefabs/Hud/Route").Clone();
    ASSERT_TRUE(Reaches(GameState::Playing));
    // Reaching z = 20, 40 and 60 passes three of the four waypoints, which leaves index 3 active
    // and puts the failure in the third quarter.
    for (int i = 0; i < 3; ++i) MoveTo({0, 0, 20.0f * float(i + 1)});
    ASSERT_EQ(Route().ActiveWaypointIndex(), 3);

    // The name must be set before the load, since LoadLevel without arguments takes the chosen
    // level.
    Chosen().SetLevelName("test2");
    Session().LoadLevel();
    ASSERT_TRUE(Reaches(GameState::Playing));
    // The session counts levels from zero and the log from one.
    const std::string loaded = std::to_string(Session().LevelIndex() + 1);
    EXPECT_EQ(CountLogged("Activity event TRIES_SKIPPED_LEVEL LevelIndex=" + loaded + " triesCount=1"), 1);
    // The route starts again only after the load has been told, so it still holds how far the player got.
    EXPECT_EQ(CountLogged("Activity event FAILED_IN_THIRD_QUARTER_LEVEL LevelIndex=" + loaded), 1);
    // The session stays for the next level, but its events name the level now played.
    EXPECT_GE(CountLogged("GameMode_Level=Template_test2"), 1);
    EXPECT_EQ(CountLogged("GameMode_Level=Template_test2"), CountLogged("Activity event STARTED") - 1)
        << "told of every start but the first";
}

TEST_F(StatsSessionTest, ASessionMadeBeforeTheControllerStartedIsNotFollowed) {
    Open();
    // Unlike the test above, the session's announcement is not raised again after the start, so
    // the controller has no session to follow and the start of play leaves no line.
    StatsTrackingController::Instance().Init();
    ASSERT_TRUE(Reaches(GameState::Playing));
    EXPECT_EQ(CountLogged("Activity event STARTED"), 0);
}

}  // namespace
}  // namespace game
