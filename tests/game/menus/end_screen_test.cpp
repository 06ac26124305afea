#include "game/menus/end_screen/end_screen.h"

#include "game/cameras/camera_settings_manager.h"
#include "game/cameras/car_cameras.h"
#include "game/garage/economy/level_unlocks.h"
#include "game/garage/store/store_manager.h"
#include "game/goals/scores/i_score.h"
#include "game/goals/scores/level_score_data_manager.h"
#include "game/menus/end_screen/comments.h"
#include "game/menus/end_screen/end_game_animation.h"
#include "game/menus/stack/menu_manager.h"
#include "game/races/rewards/rewards_manager.h"
#include "game/sdk_agents/video_ad_request.h"
#include "game/ui/controls/button.h"
#include "game/ui/widgets/label.h"
#include "game/vehicles/vehicle.h"
#include "platform/sprites/sprite_font.h"
#include "tests/game/session/session_test.h"

namespace game {
namespace {

using enum GameState;

/// A level whose best time is 10 s, played with the end screen in the scene.
class EndScreenTest : public SessionTest {
public:
    void Play() {
        Open();
        camera = Spawn(R"({"components": {"CarCameras": {}}, "children": [{"components": {"Camera": {}}}]})")
                     .Get<CarCameras>();
        Templates::Require("Prefabs/Windows/EndScreen").Clone();
        ASSERT_TRUE(Reaches(Playing));
        Session().GetVehicle()->carTier = CarTier::T2;
    }

    /// Ends the play after that many seconds, and waits for the end screen.
    void Finish(float seconds, GameResult result = GameResult::Finished) {
        Session().SetElapsedTime(seconds);
        Session().PlayEndGameAnimation(result);
        ASSERT_TRUE(Reaches(EndGameScreen));
        RunFrames(2);
    }

    static EndScreen& Screen() { return *Find::First<EndScreen>(); }
    static Object& Part(std::string_view path) {
        return *Find::Named(fmt::format("EndScreen/Card/{}", path), Include::Inactive);
    }
    static bool Shown(std::string_view path) { return Part(path).IsActive(); }
    static std::string Text(std::string_view path) { return Part(path).Get<Label>()->Text(); }
    static std::string Place() { return Part("Place/Text").Get<SpriteFont>()->text; }

    Ref<CarCameras> camera;
};

TEST_F(EndScreenTest, AWinShowsItsPlaceAndPaysTheRewardOfThatPlaceOnce) {
    Play();
    Finish(8);
    ASSERT_EQ(Session().Score()->StarCount(), 3);
    EXPECT_TRUE(Shown("Won"));
    EXPECT_FALSE(Shown("Lost"));
    EXPECT_EQ(Place(), "1ST");
    // The comment comes from the group of the score and its three stars.
    const std::vector<std::string>& group =
        Part("Comment").Get<TotalComments>()->comments.at(TotalComments::Group(Session().Score()->finalScore, 3));
    EXPECT_THAT(group, testing::Contains(Text("Comment")));
    // Tier 2 pays 4000 for a first place, raised by a fifth for a race of normal difficulty.
    EXPECT_EQ(Screen().reward, 4800);
    // Coins are written without separators, as the video button beside them writes its offer.
    EXPECT_EQ(Text("Reward/Amount"), "4800");
    EXPECT_EQ(Text("Multiply/Face/Amount"), "9600");
    EXPECT_GE(Session().Score()->finalScore, 1000);
    EXPECT_EQ(Text("Score/Value"), std::to_string(Session().Score()->finalScore));
    EXPECT_FALSE(Shown("Reward/Base")) << "the same number twice";
    // The video button, which may first show once the car is gone, offers the double of the same reward.
    EXPECT_FALSE(Session().GetVehicle());
    EXPECT_EQ(GameManager::RewardTier(), CarTier::T2);

    // A rewarded video doubles what is paid, but not the base beside it.
    RewardsManager::SetRewardMultiplier(2);
    EXPECT_EQ(Text("Reward/Amount"), "9600");
    EXPECT_EQ(Text("Reward/Base"), "4800");
    EXPECT_TRUE(Shown("Reward/Base"));
    EXPECT_TRUE(Screen().blockAd);

    const int before = StoreManager::Instance().CurrencyCount();
    Screen().ClaimReward();
    EXPECT_EQ(StoreManager::Instance().CurrencyCount(), before + 9600);
    EXPECT_FALSE(Screen().blockAd);
}

TEST_F(EndScreenTest, ASlowFinishEarnsALowerPlaceAndAFailureShowsNoPlace) {
    Play();
    // Twice the best time is within the half-way mark of the limit: two stars, second place.
    Finish(20);
    EXPECT_EQ(Place(), "2ND");
    EXPECT_EQ(Screen().reward, 3600);

    Screen().Restart();
    ASSERT_TRUE(Reaches(Playing));
    Session().GetVehicle()->carTier = CarTier::T2;
    Finish(5, GameResult::Failed);
    EXPECT_TRUE(Shown("Lost"));
    EXPECT_FALSE(Shown("Won"));
    EXPECT_FALSE(Shown("Place"));
    EXPECT_EQ(Screen().reward, 0);
    // A failed run is never scored, but the time it lasted is still its own.
    EXPECT_EQ(Text("Time/Value"), "0:05.00");
}

TEST_F(EndScreenTest, TheButtonsThatShowStandEvenlyAboutTheMiddle) {
    Play();
    // A failure with no next level open hides NEXT; a win leaves every button.
    for (const GameResult result : {GameResult::Failed, GameResult::Finished}) {
        Finish(8, result);
        RunFrames(1);
        std::vector<float> shown;
        for (const Ref<Object>& button : Screen().buttons) {
            if (button->IsActiveSelf()) shown.push_back(button->LocalPosition().x);
        }
        ASSERT_FALSE(shown.empty());
        for (int i = 0; i < Count(shown); ++i) {
            EXPECT_NEAR(shown[i], Screen().buttonSpacing * (i - (Count(shown) - 1) / 2.0f), 1e-4f) << i;
        }
        Screen().Restart();
        ASSERT_TRUE(Reaches(Playing));
    }
}

TEST_F(EndScreenTest, ALockedNextMissionIsOfferedForUnlockingAndNextComesBackOnceAVideoHasOpenedIt) {
    WriteResource("Levels/Template/test2.bytes", AsText(*Serializer::Serialize(level)));
    Play();
    Spawn(R"({"include": "Prefabs/Windows/UnlockLevel", "name": "UnlockLevel"})");
    // The test's own missions come last in the mode's list, the second right after the first.
    const ScoreList scores = Session().CurrentModeScoreData();
    const int next = Session().LevelIndex() + 1;
    ASSERT_EQ(Count(scores), next + 1);
    scores[next]->levelState = LevelState::Locked;
    const int coins = StoreManager::Instance().CurrencyCount();

    Finish(5, GameResult::Failed);
    EXPECT_TRUE(Shown("Unlock"));
    EXPECT_FALSE(Shown("Next"));
    Part("Unlock").Get<Button>()->Release();
    RunSeconds(0.5);
    // The window is for the mission after the one just played, numbered from 1.
    EXPECT_EQ(UnlockLevel::Instance()->LevelID(), next + 1);
    EXPECT_EQ(Find::Named("UnlockLevel/Frame/Top/Title")->Get<SpriteFont>()->text,
              fmt::format("UNLOCK MISSION {} FOR", next + 1));
    EXPECT_EQ(Menus().GetMenu("UnlockLevel")->CurrentMenuState(), MenuState::Open);

    Find::Named("UnlockLevel/Frame/Top/Video")->Get<Button>()->Release();
    VideoAdRequest::VideoAdCycleCompleted->Raise(VideoAdRequest::VideoAdVariant::UNLOCK_LEVEL);
    RunSeconds(0.5);
    EXPECT_NE(scores[next]->levelState, LevelState::Locked);
    EXPECT_NE(Menus().GetMenu("UnlockLevel")->CurrentMenuState(), MenuState::Open);
    // The end screen stays, so that NEXT collects the coins on the way to the mission now open.
    EXPECT_EQ(Session().GetGameState(), EndGameScreen);
    EXPECT_EQ(Chosen().LevelName(), "test");
    EXPECT_TRUE(Shown("Next"));
    EXPECT_FALSE(Shown("Unlock"));
    EXPECT_EQ(StoreManager::Instance().CurrencyCount(), coins);
}

// Unlocking with a load for a number past the mode's list unlocks nothing and hands the loader no level name.
TEST_F(EndScreenTest, AnUnlockThatLoadsPastTheLastMissionLoadsNoNamedLevel) {
    Play();
    Spawn(R"({"include": "Prefabs/Windows/UnlockLevel", "name": "UnlockLevel"})");
    ASSERT_EQ(Count(Session().CurrentModeScoreData()), Session().LevelIndex() + 1) << "the test's mission is the last";
    Finish(5);
    UnlockLevel::Instance()->OpenMenu(Session().LevelIndex() + 2, true);
    RunSeconds(0.5);
    Find::Named("UnlockLevel/Frame/Top/Video")->Get<Button>()->Release();
    VideoAdRequest::VideoAdCycleCompleted->Raise(VideoAdRequest::VideoAdVariant::UNLOCK_LEVEL);
    RunFrames(4);
    EXPECT_EQ(Chosen().LevelName(), "");
}

TEST_F(EndScreenTest, TheShowSlowsTheGameAndOrbitsTheCameraOnRealTime) {
    Play();
    game::EndGameAnimation& show = *Find::First<game::EndGameAnimation>();
    int finished = 0;
    int canceled = 0;
    show.AnimationFinished.Subscribe(this, [&] { ++finished; });
    show.AnimationCanceled.Subscribe(this, [&] { ++canceled; });
    // The end of the show cancels it first, which gives the time back before the session goes on.
    float scaleAtEnd = 0;
    // Its listeners still see the show playing, the camera still held at its distance.
    std::vector<std::pair<bool, bool>> seenAtCancel;
    show.AnimationCanceled.Subscribe(this, [&] {
        scaleAtEnd = Time::Scale();
        seenAtCancel.emplace_back(show.IsPlaying(), camera->forceDistance);
    });

    // Called off half way, the show gives the time back at once and never finishes.
    show.Play();
    RunSeconds(0.5);
    show.Stop();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(camera->forceDistance);
    RunSeconds(2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(canceled, 1);

    const float yaw = camera->yawAngle;
    const float pitch = camera->pitchAngle;
    const float distance = camera->distance;
    show.Play();
    EXPECT_TRUE(camera->forceDistance);
    EXPECT_EQ(camera->target, Ref<Object>(Session().GetVehicle()->Owner()));
    RunSeconds(0.15);
    EXPECT_NEAR(Time::Scale(), 0.6f, 0.03f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.2f);
    RunSeconds(1.2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(canceled, 2);
    EXPECT_EQ(scaleAtEnd, 1);
    EXPECT_EQ(seenAtCancel, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
    EXPECT_FALSE(show.IsPlaying());
    EXPECT_FALSE(camera->forceDistance);
    EXPECT_NEAR(camera->yawAngle - yaw, -7.5f, 0.2f);
    EXPECT_NEAR(camera->pitchAngle - pitch, 15, 0.4f);
    EXPECT_NEAR(camera->distance - distance, 15, 0.4f);
}

TEST_F(EndScreenTest, APausedShowMakesUpThePauseAtOnceAndEndsOnTheFirstFrameAfterIt) {
    Play();
    game::EndGameAnimation& show = *Find::First<game::EndGameAnimation>();
    int finished = 0;
    show.AnimationFinished.Subscribe(this, [&] { ++finished; });
    const float yaw = camera->yawAngle;
    show.Play();
    RunSeconds(0.5);
    show.Pause(true);
    const float yawAtPause = camera->yawAngle;
    RunSeconds(2);
    EXPECT_EQ(camera->yawAngle, yawAtPause);
    EXPECT_TRUE(show.IsPlaying());
    show.Pause(false);
    RunFrames();
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(camera->yawAngle - yaw, -5 * 2.5f, 0.2f);
}

TEST_F(EndScreenTest, AShowBegunAgainGivesBackTheSpeedOfBeforeTheFirst) {
    Play();
    game::EndGameAnimation& show = *Find::First<game::EndGameAnimation>();
    std::vector<float> scaleAtEnd;
    show.AnimationCanceled.Subscribe(this, [&] { scaleAtEnd.push_back(Time::Scale()); });
    show.Play();
    RunSeconds(0.5);
    ASSERT_FLOAT_EQ(Time::Scale(), 0.2f);
    show.Play();  // Taking its own slow motion for the speed to return to would leave the game in it.
    RunSeconds(2);
    EXPECT_EQ(scaleAtEnd, std::vector<float>{1});
}

TEST_F(EndScreenTest, TheShowOrbitsTheMiddleSensorOfTheCar) {
    WriteResource("Prefabs/PerLevel/Vehicles/Car0/Normal/Car.json", R"({
        "components": {"LevelElement": {}},
        "children": [{"name": "Body", "layer": "Vehicle", "components": {
            "Vehicle": {}, "BoxCollider": {}, "RigidBody": {"useGravity": false}}, "children": [
                {"name": "Front", "components": {"CarProximitySensor": {"relativePosition": "Front"}}},
                {"name": "Middle", "components": {"CarProximitySensor": {"relativePosition": "Center"}}}]}]})");
    Play();
    Find::First<game::EndGameAnimation>()->Play();
    EXPECT_EQ(camera->target, Ref<Object>(Find::Named("Middle")));
}

TEST_F(EndScreenTest, TheShowKeepsItsLengthLateInALongRun) {
    Play();
    game::EndGameAnimation& show = *Find::First<game::EndGameAnimation>();
    const auto framesOfShow = [&] {
        int frames = 0;
        show.Play();
        for (; show.IsPlaying() && frames < 200; ++frames) RunFrames();
        return frames;
    };
    const int early = framesOfShow();
    EXPECT_NEAR(early, 91, 1);  // Its 1.5 s of real time, ended on the first frame after them.
    // Past a million seconds the floats lie 1/16 s apart; the show starts where the nearest lies 0.03 s ahead.
    engine->RunFrame(1e6 - 0.03 - Time::RealNowExact());
    RunSeconds(1);
    EXPECT_NEAR(framesOfShow(), early, 1);
}

TEST_F(EndScreenTest, ThePlacePopsInOnceTheCardIsUpAndIsPutAwayAsItLeaves) {
    Play();
    Finish(8);
    const Ref<MenuWindow> window = MenuManager::Instance().GetMenu(EndScreen::menuName);
    Object& place = Part("Place");
    ASSERT_TRUE(RunUntil([&] { return window->CurrentMenuState() == MenuState::Open; }, 2));
    RunFrames(2);
    EXPECT_LT(place.LocalScale().x, 0.9f) << "it waits for the card";
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(place.LocalScale().x, 1);

    Screen().ReturnToMenu();
    ASSERT_TRUE(RunUntil([&] { return window->CurrentMenuState() == MenuState::Closed; }, 2));
    EXPECT_FLOAT_EQ(place.LocalScale().x, 0) << "ready to pop in again";
}

TEST_F(EndScreenTest, WithoutAVehicleTheShowKeepsTheCamerasTargetAndStillHoldsItsDistance) {
    Play();
    game::EndGameAnimation& show = *Find::First<game::EndGameAnimation>();
    Object& elsewhere = Spawn(R"({"name": "Elsewhere"})");
    camera->target = elsewhere;
    Session().GetVehicle()->Owner().Destroy();
    RunFrames();
    show.Play();
    EXPECT_EQ(camera->target, Ref<Object>(elsewhere));
    EXPECT_TRUE(camera->forceDistance);
    show.Stop();
    EXPECT_FALSE(camera->forceDistance);
}

}  // namespace
}  // namespace game
