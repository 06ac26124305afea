#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/consent_analytics/exponea_provider.h"
#include "sdk/facade/quorix.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ExponeaTest : public PhoneTest {
protected:
    void Start(std::string_view extraLocal = "") {
        if (!extraLocal.empty()) {
            constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
            std::string local = Resources::LoadText(kLocal).value();
            local.insert(local.find("</dict>"), extraLocal);
            WriteResource(std::string(kLocal) + ".xml", local);
            Relaunch();
        }
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil([] { return ExponeaProvider::Instance() != nullptr; }, 60));
        RunFrames(2);
    }
    /// The event types sent to the service since the last look.
    static std::vector<std::string> Sent() {
        std::vector<std::string> types;
        for (const desktop::PhoneCall& call : ThePhone().CallsTo("Send", "Exponea")) types.push_back(call.args[1]);
        ThePhone().ForgetCalls();
        return types;
    }
    static std::vector<std::string> AttributionEvents() {
        std::vector<std::string> names;
        for (const desktop::PhoneCall& call : ThePhone().CallsTo("TrackRichEvent", "AppsFlyer")) {
            names.push_back(call.args[0]);
        }
        return names;
    }
};

TEST_F(ExponeaTest, TheFirstSessionSendsTheFirstRunToBothServicesAndKeepsTheTokenOutOfTheLog) {
    Start();
    const std::vector<desktop::PhoneCall> starts = ThePhone().CallsTo("Send", "Exponea");
    EXPECT_THAT(AttributionEvents(), testing::IsSupersetOf({"session_start", "first_run"}));
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, Contains("session_start"));
    EXPECT_EQ(std::ranges::count(sent, "first_run"), 1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1);
    EXPECT_THAT(starts.front().args[2], HasSubstr(R"("platform":"Android")"));
    EXPECT_THAT(starts.front().args[2], HasSubstr(R"("korvane_uid":)"));
    EXPECT_EQ(CountLogged("simulated-exponea-token"), 0);

    QX::Exponea::TrackEvent("level_won", platform::Json::Object{{"country", "XX"}});
    const desktop::PhoneCall won = ThePhone().CallsTo("Send", "Exponea").back();
    EXPECT_EQ(won.args[1], "level_won");
    EXPECT_THAT(won.args[2], HasSubstr(R"("country":"XX")")) << "the caller's value wins";
}

TEST_F(ExponeaTest, TimeInTheBackgroundIsNotCountedAsTimeInGame) {
    Start();
    RunSeconds(5);
    Engine::SetPaused(true);
    RunFrames(1);
    platform::Calendar::Shift(platform::TimeSpan::FromSeconds(30));
    Engine::SetPaused(false);
    RunFrames(1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1) << "back within a minute: the same session";
    RunSeconds(5);

    Engine::SetPaused(true);
    RunFrames(1);
    platform::Calendar::Shift(platform::TimeSpan::FromSeconds(90));
    Sent();
    Engine::SetPaused(false);
    RunFrames(1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 2);
    EXPECT_THAT(Sent(), Not(Contains("first_run")));
    // The ended session ran about ten seconds, and the 30 seconds of the short pause, but not the long pause.
    EXPECT_NEAR(StoredSettings::GetFloat("QX_SESSION_TIME_IN_GAME"), 40, 1.5);
}

TEST_F(ExponeaTest, TheProvidersOwnAgeOfTheSessionGoesByTheCalendarNotByTheClientsClock) {
    Start();
    RunSeconds(5);
    // The client reports an end far ahead of its own start: the provider's own age, a few seconds, is taken.
    const double ahead = static_cast<double>(platform::Calendar::UtcNow().UnixMilliseconds()) / 1000.0 + 100;
    EXPECT_LT(ExponeaProvider::Instance()->GetActualDuration(ahead), 60);
    EXPECT_GT(ExponeaProvider::Instance()->GetActualDuration(ahead), 4);
}

TEST_F(ExponeaTest, AnEssentialInstallSendsOnlyKeyEventsThroughTheProxy) {
    Start("<key>QX_BG_TURN_ON</key><string>TRUE</string>");
    StoredSettings::SetText("QX_EXPONA_SAMPLING", "essential_tracking");
    Relaunch();
    Start();
    EXPECT_EQ(ExponeaProvider::Instance()->Sampling(), ExponeaSampling::essential_tracking);
    struct Case {
        const char* name;
        bool sent;
    };
    for (const Case& c : {Case{"session_start", true}, Case{"Session_start", false}, Case{"level_won", false},
                          Case{"purchase", true}}) {
        EXPECT_EQ(ExponeaProvider::ShouldSentEvent(c.name), c.sent) << c.name;
    }
    Sent();
    QX::Exponea::TrackEvent("level_won");
    QX::Exponea::TrackEvent("purchase");
    EXPECT_THAT(Sent(), testing::ElementsAre("purchase"));
}

TEST_F(ExponeaTest, WithTheGamesOwnIdentityEventsWaitForItAndLeaveInOrder) {
    Start("<key>CUSTOM_EXPONEA_ID</key><string>TRUE</string>");
    int ready = 0;
    QX::Exponea::ExponeaReadyEvent->Subscribe(this, [&] { ++ready; });
    QX::Exponea::TrackEvent("level_won");
    QX::Exponea::TrackEvent("car_bought");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_THAT(ThePhone().CallsTo("StartTracking", "AppsFlyer"), testing::IsEmpty()) << "attribution waits too";

    QX::Exponea::Identify("player-7");
    RunFrames(2);
    QX::Exponea::Identify("player-7");
    RunFrames(2);
    EXPECT_EQ(ready, 1);
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, testing::IsSupersetOf({"session_start", "level_won", "car_bought"}));
    EXPECT_LT(std::ranges::find(sent, "level_won"), std::ranges::find(sent, "car_bought"));
    EXPECT_TRUE(AppsFlyerProvider::IsInitialized());
}

TEST_F(ExponeaTest, TheSamplingIsDrawnInTheFirstSessionAndKeptAfterIt) {
    std::string config = Resources::LoadText("Bundled/configs/config").value();
    const auto configure = [&](std::string_view sampling) {
        std::string text = config;
        text.insert(text.rfind("</config>"), sampling);
        WriteResource("Bundled/configs/config.xml", text);
        return text;
    };
    configure("<QX_SAMPLING_NO>1</QX_SAMPLING_NO>");
    tools::DevServer server(options.dataFolder);
    options.server = server.Url();
    server.Serve("/configs/config.xml", configure("<QX_SAMPLING_NO>1</QX_SAMPLING_NO>"));
    Relaunch();
    Start();
    EXPECT_EQ(ExponeaProvider::Instance()->Sampling(), ExponeaSampling::not_tracking);
    EXPECT_EQ(StoredSettings::GetText("QX_EXPONA_SAMPLING"), "not_tracking");
    EXPECT_FALSE(ExponeaProvider::ShouldSentEvent("session_start")) << "key events too";

    server.Serve("/configs/config.xml", configure("<QX_SAMPLING_ESSENTIAL>1</QX_SAMPLING_ESSENTIAL>"));
    Relaunch();
    Start();
    EXPECT_EQ(ExponeaProvider::Instance()->Sampling(), ExponeaSampling::not_tracking) << "drawn once per install";
}

TEST_F(ExponeaTest, AnUnknownIpCountryStandsInForTheDeviceCountryUntilALaterLookUpGivesOne) {
    tools::DevServer server(options.dataFolder);
    options.server = server.Url();
    Relaunch();
    server.Misbehave("/geo/me", tools::Trouble::Garbage);
    Start();
    EXPECT_EQ(ExponeaProvider::Country(), "US");
    EXPECT_FALSE(StoredSettings::Has("QX_EXP_COUNTRY"));

    // The look-up is repeated after two minutes.
    server.Misbehave("/geo/me", tools::Trouble::None);
    server.Set("country", "CA");
    RunSeconds(125);
    EXPECT_EQ(ExponeaProvider::Country(), "CA");
    EXPECT_EQ(StoredSettings::GetText("QX_EXP_COUNTRY"), "CA");
    EXPECT_EQ(ExponeaProvider::StandardParameters()["country"], platform::Json("CA"));
}

}  // namespace
}  // namespace sdk
