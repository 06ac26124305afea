/*
 * Follows a like or a follow from its link to its reward on the simulated phone. The call opens a
 * page that takes the game's place in front; StayAway lets time pass there, goes back to the game
 * and runs a few frames for the reward to arrive. The amount is a remote parameter set through
 * Remote. Results are read as coins, as the events gathered in heard and as the links the phone
 * was asked to open.
 */
#include "game/sdk_agents/social_agent.h"

#include "game/foundation/settings/pref_names.h"
#include "game/foundation/startup/routine_host.h"
#include "game/garage/store/store_manager.h"
#include "platform/desktop/phone/card.h"
#include "platform/storage/stored_settings.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/remote_config.h"
#include "tests/support/phone_test.h"

namespace game {
namespace {

using platform::desktop::kBackToGame;

/// The agent on the simulated phone, where every link opens a page that sends the game to the background.
class SocialAgentTest : public platform::PhoneTest {
public:
    SocialAgentTest() {
        sdk::Quorix::StartQuorix();
        RoutineHost::Instance();
        RunFrames(1);
        SocialAgent::Init();
        SocialAgent::FacebookLiked->Subscribe(this, [this] { heard.push_back("liked"); });
        SocialAgent::TwitterFollowed->Subscribe(this, [this] { heard.push_back("followed"); });
    }

    static void Remote(std::initializer_list<std::pair<const char*, const char*>> values) {
        OrderedMap<std::string, Any> diff;
        // Several values go into one diff, so they take effect together.
        for (const auto& [key, value] : values) diff.Set(key, Any(std::string(value)));
        sdk::RemoteConfig::Instance().UpdateConfigWithDiff(diff);
    }

    /// Stays on the page that the last link opened, then comes back.
    void StayAway(float seconds) {
        RunSeconds(seconds);
        // A failed assertion here leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(ThePhone().Press(kBackToGame));
        RunFrames(3);
    }

    int Coins() const { return StoreManager::Instance().CurrencyCount(); }
    std::vector<std::string> LinksOpened() const {
        std::vector<std::string> links;
        for (const auto& call : ThePhone().CallsTo("OpenUrl")) links.push_back(call.args.at(0));
        return links;
    }

    std::vector<std::string> heard;
};

TEST_F(SocialAgentTest, ALikeIsRewardedOnceAndOnlyAfterFiveSecondsAway) {
    Remote({{"REWARD_FACEBOOK", "50"}});
    ASSERT_TRUE(SocialAgent::IsFacebookBribeEnabled());
    const int before = Coins();

    SocialAgent::LikeFacebook();
    // Three seconds fall short of the five that are needed. The try does not use up the reward, so
    // the next one can still earn it.
    StayAway(3);
    EXPECT_EQ(Coins(), before) << "back too soon";
    EXPECT_TRUE(heard.empty());

    SocialAgent::LikeFacebook();
    StayAway(6);
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(heard, std::vector<std::string>{"liked"});
    EXPECT_TRUE(SocialAgent::IsFacebookLiked());

    SocialAgent::LikeFacebook();
    StayAway(6);
    EXPECT_EQ(Coins(), before + 50) << "never twice";
    // The page opens on every call, also on the third, which can no longer pay.
    EXPECT_EQ(LinksOpened().size(), 3u);
    EXPECT_EQ(LinksOpened().front().find("?ref=0") != std::string::npos, true) << "the web page by default";
}

TEST_F(SocialAgentTest, NoRewardWithoutAnAmountOrWithoutInternet) {
    const int before = Coins();
    EXPECT_FALSE(SocialAgent::IsTwitterBribeEnabled());
    // No amount has been set for the follow yet, so six seconds away earn nothing.
    SocialAgent::FollowTwitter();
    StayAway(6);
    EXPECT_EQ(Coins(), before);

    Remote({{"REWARD_TWITTER", "20"}});
    Device::Facts().reachability = Reachability::NotReachable;
    SocialAgent::FollowTwitter();
    StayAway(6);
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(SocialAgent::IsTwitterFollowed()) << "a later try can still earn it";

    Device::Facts().reachability = Reachability::LocalNetwork;
    SocialAgent::FollowTwitter();
    StayAway(6);
    // The local network counts as being connected. Only this third try pays, and heard below holds
    // a single event for all three.
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(heard, std::vector<std::string>{"followed"});
    EXPECT_TRUE(LinksOpened().front().starts_with("twitter://user?id="));
}

TEST_F(SocialAgentTest, ALikeAndAFollowAwaitedTogetherRewardTheLikeOnly) {
    Remote({{"REWARD_FACEBOOK", "5"}, {"REWARD_TWITTER", "7"}});
    const int before = Coins();
    SocialAgent::LikeFacebook();
    // The second link is opened before the game has come back from the first, so both rewards are
    // being waited for at once.
    SocialAgent::FollowTwitter();
    RunSeconds(6);
    while (ThePhone().Press(kBackToGame)) RunFrames(1);
    RunFrames(3);
    // The like's 5 alone; paying both would add 5 + 7 = 12.
    EXPECT_EQ(Coins(), before + 5);
    EXPECT_EQ(heard, std::vector<std::string>{"liked"});
}

TEST_F(SocialAgentTest, WithTheAppLinkTheWebPageFollowsOnlyWhenTheGameStaysInFront) {
    // Turning this parameter off selects the app link in place of the web page that is the
    // default.
    Remote({{"QX_FB_LIKE_SAFARI", "false"}});
    SocialAgent::LikeFacebook();
    RunSeconds(1);
    // A second has passed with the game in the background; a web page opened as well would have
    // made two links.
    EXPECT_EQ(LinksOpened().size(), 1u) << "the app link sent the game away, so no web page";
    EXPECT_TRUE(LinksOpened().front().starts_with("fb://page/"));
}

}  // namespace
}  // namespace game
