/*
 * Checks how design event ids and engine versions are put together, and when calls through the
 * facade reach the game-analytics service. Events logged before the provider has started are
 * dropped with a line in the log, so the tests read both the phone's recorded calls and that log.
 * The provider needs a downloaded configuration to start; the last test withholds it and shows
 * that another route still works.
 */
#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/game_analytics_provider.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

class GameAnalytics : public PhoneTest {
protected:
    // The calls of one method, each as its arguments joined by spaces. An empty last argument
    // shows as a trailing space. The record is not emptied.
    static std::vector<std::string> Calls(std::string_view method) {
        std::vector<std::string> calls;
        for (const desktop::PhoneCall& call : ThePhone().CallsTo(method, "GameAnalytics")) {
            calls.push_back(Join(call.args, " "));
        }
        return calls;
    }
};

TEST(GameAnalyticsNames, DesignIdsAndVersionsAreBuiltFromTheirParts) {
    // A colon is added once the text has something in it, whatever the next part is: an empty
    // first part leaves no mark, while an empty middle one gives "a::b".
    const std::pair<StringList, const char*> ids[] = {
        {{"level", "5", "win"}, "level:5:win"}, {{"", "x"}, "x"}, {{"a", "", "b"}, "a::b"}};
    for (const auto& [parts, id] : ids) EXPECT_EQ(GameAnalyticsProvider::DesignEventId(parts), id) << id;
    // Each piece between dots keeps its digits up to the first letter: "3b1" gives "3" and "18f1"
    // gives "18".
    EXPECT_EQ(GameAnalyticsProvider::GetKalderVersion("7.4.3b1"), "7.4.3");
    EXPECT_EQ(GameAnalyticsProvider::GetKalderVersion("3.2x"), "3.2");
    EXPECT_EQ(GameAnalyticsProvider::GetKalderVersion("2019.4.18f1"), "2019.4.18");
    // A first piece with letters starts the text without a dot before it.
    EXPECT_EQ(GameAnalyticsProvider::GetKalderVersion("7b1.4"), "7.4");
    EXPECT_EQ(GameAnalyticsProvider::GetKalderVersion("beta.4"), "4");
}

TEST_F(GameAnalytics, TheFacadeReachesTheServiceOnlyOnceTheProviderHasStarted) {
    // Set before the start, because the version is handed over while the service is being
    // configured.
    Device::Facts().engineVersion = "2019.4.18f1";
    Quorix::LogGAEvent({"early"});
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil(&GameAnalyticsProvider::IsInitialized));
    const auto versions = ThePhone().CallsTo("ConfigureVersions", "GameAnalytics");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_THAT(versions[0].args, testing::ElementsAre("kalder ", "kalder 2019.4.18", Device::Facts().appVersion));
    EXPECT_THAT(Calls("Initialize"), testing::ElementsAre("simulated-ga-game"));
    EXPECT_EQ(Calls("MarkInitializeCalled").size(), 1u);
    EXPECT_THAT(Calls("SetAvailableResourceCurrencies"), testing::ElementsAre("coins;gems"));

    Quorix::LogGAEvent({"level", "5", "win"});
    Quorix::LogGAResourcessEvent(GAResourceFlowType::Sink, "coins", 30, "car", "taxi");
    Quorix::SetGADimension1(GADimensionDef1::AB_level_test_100818);
    // The trailing space is the joined empty second argument.
    EXPECT_THAT(Calls("DesignEvent"), testing::ElementsAre("level:5:win ")) << "the early one is lost";
    EXPECT_EQ(CountLogged("\"early\" is dropped: the game-analytics service has not started"), 1);
    EXPECT_EQ(CountLogged("\"level:5:win\" is dropped"), 0);
    // The flow type travels as a number, and Sink arrives as 2.
    EXPECT_THAT(Calls("ResourceEvent"), testing::ElementsAre("2 coins 30 car taxi"));
    EXPECT_THAT(Calls("SetCustomDimension"), testing::ElementsAre("1 AB_level_test_100818"));
}

TEST_F(GameAnalytics, WithoutAnyConfigurationTheServiceNeverStartsAndEachLostEventIsTold) {
    options.server = "http://127.0.0.1:1";  // where nothing listens; and the profile is new, with no earlier copy
    // Needed for the new server address to take effect.
    Relaunch();
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil([] { return Quorix::IsQuorixReady() && ConsentManager::Instance()->ConsentsReady(); }));
    RunSeconds(10);  // long enough for the providers that start with a configuration
    // Confirms after the wait that no configuration came, so the drops below are not just a matter
    // of looking too early.
    ASSERT_FALSE(Quorix::IsConfigDownloaded());
    log.clear();

    Quorix::LogGAEvent({"level", "5", "win"});
    // The same event again, to show that each loss is logged and repeats are not folded into one
    // line.
    Quorix::LogGAEvent({"level", "5", "win"});
    Quorix::LogGAProgressionEvent(GAProgressionStatus::Complete, "world", "1", "a");
    Quorix::LogEvent("level_done");
    EXPECT_FALSE(GameAnalyticsProvider::IsInitialized());
    EXPECT_THAT(Calls("DesignEvent"), testing::IsEmpty());
    EXPECT_EQ(CountLogged("\"level:5:win\" is dropped: the game-analytics service has not started"), 2);
    EXPECT_EQ(CountLogged("\"world:1:a\" is dropped"), 1);
    // The other routes do not wait for a configuration.
    EXPECT_EQ(CountLogged("\"level_done\" is dropped"), 0);
    EXPECT_THAT(ThePhone().CallsTo("LogAppEvent", "Facebook"), testing::SizeIs(1));
}

}  // namespace
}  // namespace sdk
