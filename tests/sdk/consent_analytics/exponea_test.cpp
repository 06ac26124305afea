/*
 * Starts the SDK on a simulated phone and judges it by the calls the phone recorded for the CRM
 * hub ("Exponea") and the attribution service ("AppsFlyer"). For a hub "Send", args[0] is the
 * path, args[1] the event type and args[2] the JSON body. The tests cover sessions, sampling,
 * country, identity and consent. The record is shared by both services, and the Sent helpers and
 * MakersIdsSent empty it, so whatever else a test needs from it has to be read before them. Stored
 * settings outlive Relaunch, which is how a test plays a later run of the same install.
 */
#include <set>

#include <gmock/gmock.h>

#include "platform/core/text.h"
#include "platform/scene/time.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/apps_flyer_provider.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/consent_analytics/exponea_provider.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The maker's ids that reached the CRM hub's events and the attribution service since the last look.
std::set<std::string> MakersIdsSent() {
    desktop::Phone& phone = desktop::Phone::Instance();
    std::set<std::string> ids;
    for (const desktop::PhoneCall& call : phone.CallsTo("Send", "Exponea")) {
        // The body is parsed, not searched as text, so the ids compare as plain values with the
        // attribution service's argument below.
        const platform::Json sent = platform::Json::Parse(call.args[2]);
        if (sent.Contains("korvane_uid")) ids.insert(sent["korvane_uid"].AsText());
    }
    // Both services feed one set, so a result of size one means that they were given the same id.
    for (const desktop::PhoneCall& call : phone.CallsTo("SetCustomerUserId", "AppsFlyer")) ids.insert(call.args[0]);
    phone.ForgetCalls();
    return ids;
}

// Fixture for the tests that meet no privacy form: Start brings the SDK up to a live provider, and
// the helpers read back what was sent.
class ExponeaTest : public PhoneTest {
protected:
    // Starts the SDK and waits for the provider. `extraLocal` is a fragment of key and value tags
    // that joins the app's local parameters first. A failed ASSERT leaves this helper but not the
    // test that called it.
    void Start(std::string_view extraLocal = "") {
        if (!extraLocal.empty()) {
            constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
            std::string local = Resources::LoadText(kLocal).value();
            // The fragment goes in front of the first closing tag, so it lands inside the
            // dictionary. Without such a tag, insert would throw std::out_of_range.
            local.insert(local.find("</dict>"), extraLocal);
            WriteResource(std::string(kLocal) + ".xml", local);
            // The relaunch comes after the write, so that the start below runs with the changed
            // parameters.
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
        // This drops the attribution calls as well, so AttributionEvents has to be asked before
        // Sent.
        ThePhone().ForgetCalls();
        return types;
    }
    // Names of the events given to the attribution service. It leaves the record as it is, so a
    // second look sees the same events again.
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
    // Copied out first, because Sent below empties the record and the bodies are still needed.
    const std::vector<desktop::PhoneCall> starts = ThePhone().CallsTo("Send", "Exponea");
    EXPECT_THAT(AttributionEvents(), testing::IsSupersetOf({"session_start", "first_run"}));
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, Contains("session_start"));
    EXPECT_EQ(std::ranges::count(sent, "first_run"), 1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1);
    EXPECT_THAT(starts.front().args[2], HasSubstr(R"("platform":"Android")"));
    EXPECT_THAT(starts.front().args[2], HasSubstr(R"("korvane_uid":)"));
    EXPECT_EQ(CountLogged("simulated-exponea-token"), 0);

    // "country" is also one of the standard parameters, so this event shows which value is kept
    // when both give one.
    QX::Exponea::TrackEvent("level_won", platform::Json::Object{{"country", "XX"}});
    const desktop::PhoneCall won = ThePhone().CallsTo("Send", "Exponea").back();
    EXPECT_EQ(won.args[1], "level_won");
    EXPECT_THAT(won.args[2], HasSubstr(R"("country":"XX")")) << "the caller's value wins";
}

// The maker's id is a digest of the advertising id, which is that id in another form. With limit-ad-tracking on it is
// the same on every phone, so that it tells the CRM hub and the attribution service nothing of the device.
TEST_F(ExponeaTest, WithLimitAdTrackingTheMakersIdIsNotMadeOfTheAdvertisingId) {
    // Plays a whole new install with the given device facts and returns the ids it sent.
    const auto makersIds = [this](bool tracking, const std::string& advertisingId) {
        Relaunch();
        // Without the wipe the second install would start from the settings of the first, and the
        // comparison would not be between two new phones.
        StoredSettings::RemoveAll();
        platform::Device::Facts().adTrackingEnabled = tracking;
        platform::Device::Facts().advertisingId = advertisingId;
        Start();
        const std::set<std::string> ids = MakersIdsSent();
        EXPECT_EQ(ids.size(), 1u) << "one id, in the hub's events and as the attribution service's customer";
        return ids;
    };
    const std::string first = "7d3a51c8-2f64-4e0b-9c17-a85be6f04d23", second = "0c5e2b1a-93d4-4f7e-8a26-5b1d9e4c7f30";
    // C++ does not fix which of the two arguments runs first. It makes no difference here, since
    // each run relaunches and wipes before it starts.
    EXPECT_NE(makersIds(true, first), makersIds(true, second)) << "while tracking is allowed the id is the phone's";
    EXPECT_EQ(makersIds(false, first), makersIds(false, second));
}

TEST_F(ExponeaTest, TimeInTheBackgroundIsNotCountedAsTimeInGame) {
    Start();
    RunSeconds(5);
    Engine::SetPaused(true);
    // One frame runs while paused, so the SDK meets the pause before the calendar jumps.
    RunFrames(1);
    // Moves the calendar without waiting, so the pause lasts 30 seconds for the SDK and no time
    // for the test.
    platform::Calendar::Shift(platform::TimeSpan::FromSeconds(30));
    Engine::SetPaused(false);
    RunFrames(1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1) << "back within a minute: the same session";
    RunSeconds(5);

    Engine::SetPaused(true);
    RunFrames(1);
    platform::Calendar::Shift(platform::TimeSpan::FromSeconds(90));
    // Empties the record, so that the check for first_run below sees just what the second session
    // sent.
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

TEST_F(ExponeaTest, TheDebugLineOfASessionWithNoEndSaysSo) {
    Start();
    KVLogger::EnableDebug();
    // Cleared after the start, so that the counts below belong to this one call.
    log.clear();
    ExponeaProvider::Instance()->GetActualDuration();
    EXPECT_EQ(CountLogged("sessionEnd=none"), 1);
    EXPECT_EQ(CountLogged("nan"), 0);
}

TEST_F(ExponeaTest, AnEssentialInstallSendsOnlyKeyEventsThroughTheProxy) {
    Start("<key>QX_BG_TURN_ON</key><string>TRUE</string>");
    // The choice is stored under its enumerator's name, and the next start takes it up instead of
    // drawing one.
    StoredSettings::SetText("QX_EXPONA_SAMPLING", "essential_tracking");
    Relaunch();
    Start();
    EXPECT_EQ(ExponeaProvider::Instance()->Sampling(), ExponeaSampling::essential_tracking);
    struct Case {
        const char* name;
        bool sent;
    };
    // "Session_start" is here because names are matched with their case: it is not the key event
    // "session_start".
    for (const Case& c : {Case{"session_start", true}, Case{"Session_start", false}, Case{"level_won", false},
                          Case{"purchase", true}}) {
        EXPECT_EQ(ExponeaProvider::ShouldSentEvent(c.name), c.sent) << c.name;
    }
    Sent();
    QX::Exponea::TrackEvent("level_won");
    QX::Exponea::TrackEvent("purchase");
    // ElementsAre wants the exact list, so a "level_won" that slipped through would fail the test
    // too.
    EXPECT_THAT(Sent(), testing::ElementsAre("purchase"));
}

TEST_F(ExponeaTest, WithTheGamesOwnIdentityEventsWaitForItAndLeaveInOrder) {
    // With this key the provider exists after Start, but events are held until the game calls
    // Identify.
    Start("<key>CUSTOM_EXPONEA_ID</key><string>TRUE</string>");
    int ready = 0;
    QX::Exponea::ExponeaReadyEvent->Subscribe(this, [&] { ++ready; });
    QX::Exponea::TrackEvent("level_won");
    QX::Exponea::TrackEvent("car_bought");
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_THAT(ThePhone().CallsTo("StartTracking", "AppsFlyer"), testing::IsEmpty()) << "attribution waits too";

    QX::Exponea::Identify("player-7");
    RunFrames(2);
    // The same identity a second time must not announce readiness again, hence the count of 1
    // below.
    QX::Exponea::Identify("player-7");
    RunFrames(2);
    EXPECT_EQ(ready, 1);
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, testing::IsSupersetOf({"session_start", "level_won", "car_bought"}));
    // Compares positions in the list. A missing name would give the end position, which is why the
    // superset check stands before it.
    EXPECT_LT(std::ranges::find(sent, "level_won"), std::ranges::find(sent, "car_bought"));
    EXPECT_TRUE(AppsFlyerProvider::IsInitialized());
}

TEST_F(ExponeaTest, TheSamplingIsDrawnInTheFirstSessionAndKeptAfterIt) {
    std::string config = Resources::LoadText("Bundled/configs/config").value();
    // Writes the bundled configuration with the given tags added, and returns the same text for
    // the server. It starts from the untouched `config` each time, so tags of an earlier call do
    // not pile up.
    const auto configure = [&](std::string_view sampling) {
        std::string text = config;
        text.insert(text.rfind("</config>"), sampling);
        WriteResource("Bundled/configs/config.xml", text);
        return text;
    };
    // The bundled copy and the served one carry the same sampling, so the draw comes out alike
    // whichever of them is read first.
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
    // The settings are not wiped here, so this is a second run of the same install, now with a
    // configuration that favours another sampling.
    Relaunch();
    Start();
    EXPECT_EQ(ExponeaProvider::Instance()->Sampling(), ExponeaSampling::not_tracking) << "drawn once per install";
}

TEST_F(ExponeaTest, AnUnknownIpCountryStandsInForTheDeviceCountryUntilALaterLookUpGivesOne) {
    tools::DevServer server(options.dataFolder);
    options.server = server.Url();
    Relaunch();
    // Set before Start, so that the first look-up already gets an answer that cannot be read.
    server.Misbehave("/geo/me", tools::Trouble::Garbage);
    Start();
    EXPECT_EQ(ExponeaProvider::Country(), "US");
    EXPECT_FALSE(StoredSettings::Has("QX_EXP_COUNTRY"));

    // The look-up is repeated after two minutes.
    server.Misbehave("/geo/me", tools::Trouble::None);
    server.Set("country", "CA");
    // Two minutes and five seconds, enough for the repeated look-up to be sent and answered.
    RunSeconds(125);
    EXPECT_EQ(ExponeaProvider::Country(), "CA");
    EXPECT_EQ(StoredSettings::GetText("QX_EXP_COUNTRY"), "CA");
    EXPECT_EQ(ExponeaProvider::StandardParameters()["country"], platform::Json("CA"));
}

/// The SDK in Germany, where the player answers the privacy form.
class ExponeaConsent : public PhoneTest {
protected:
    // The base class is built first, so `options` is ready for the server. The address and the
    // country are set before Relaunch, so that the app comes up with them.
    ExponeaConsent() : server(options.dataFolder) {
        options.server = server.Url();
        server.Set("country", "DE");
        Relaunch();
    }
    /// Waits for the privacy form and presses Accept (0) or Refuse (1); then for the providers to hear of it.
    void Answer(int button) {
        ASSERT_TRUE(RunUntil([] { return ThePhone().Front() && ThePhone().Front()->title == "Your privacy"; }));
        ThePhone().Answer(ThePhone().Front()->id, button);
        ASSERT_TRUE(RunUntil([] { return ConsentManager::Instance()->ConsentsReady(); }));
        ASSERT_TRUE(RunUntil([] { return ExponeaProvider::Instance() != nullptr; }, 30));
        RunSeconds(2);
    }
    /// Pauses the app and comes back after `seconds`.
    void Away(double seconds) {
        Engine::SetPaused(true);
        RunFrames(1);
        platform::Calendar::Shift(platform::TimeSpan::FromSeconds(seconds));
        Engine::SetPaused(false);
        RunFrames(2);
    }
    /// What left for the two services since the last look, as "service method first-args".
    static std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // Goes through the record in its own order, so the calls of both services stay in the
        // order they were made.
        for (const desktop::PhoneCall& call : ThePhone().Calls()) {
            if (call.service == "Exponea" && call.method == "Send") {
                // A call without an event type leaves a trailing space, as in "Exponea
                // crm/customers ", and the expectations below spell it that way.
                sent.push_back("Exponea " + call.args[0] + " " + call.args[1]);
            } else if (call.service == "AppsFlyer" &&
                       (call.method == "TrackRichEvent" || call.method == "StartTracking")) {
                sent.push_back("AppsFlyer " + call.method + " " + call.args[0]);
            }
        }
        ThePhone().ForgetCalls();
        return sent;
    }

    tools::DevServer server;
};

TEST_F(ExponeaConsent, AfterARefusalNothingLeavesUntilTheConsentThenTheHeldSessionAndIdentityGo) {
    Quorix::StartQuorix();
    Answer(1);
    ASSERT_FALSE(ConsentManager::Instance()->HasConsent(ConsentType::analytics));
    QX::Exponea::TrackEvent("level_won");
    QX::Exponea::Identify("player-7");
    // Longer than the minute after which a return opens a new session, so a session would be due
    // here if consent allowed it.
    Away(90);
    RunFrames(3);
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_FALSE(StoredSettings::Has("QX_SESSION_NUMBER")) << "no session was opened";

    // Brings the privacy form up again, which the next Answer waits for.
    Quorix::ChangeConsents();
    Answer(0);
    const std::vector<desktop::PhoneCall> starts = ThePhone().CallsTo("Send", "Exponea");
    const std::vector<std::string> sent = Sent();
    EXPECT_THAT(sent, testing::IsSupersetOf(
                          {"Exponea crm/customers ", "Exponea crm/events session_start", "Exponea crm/events first_run",
                           "Exponea crm/events level_won", "AppsFlyer StartTracking simulated-appsflyer-key",
                           "AppsFlyer TrackRichEvent session_start", "AppsFlyer TrackRichEvent first_run"}));
    // The start and the return after 90 s both fell in the refused time, yet a single session is
    // opened once consent comes.
    EXPECT_EQ(std::ranges::count(sent, "Exponea crm/events session_start"), 1);
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1);
    const auto start = std::ranges::find_if(starts, [](const auto& call) { return call.args[1] == "session_start"; });
    ASSERT_NE(start, starts.end());
    EXPECT_THAT(start->args[2], HasSubstr(R"("advertising_id":)"));
    const auto identify =
        std::ranges::find(starts, std::string("crm/customers"), [](const auto& call) { return call.args[0]; });
    ASSERT_NE(identify, starts.end());
    EXPECT_THAT(identify->args[2], HasSubstr(R"("registered":"player-7")")) << "the identity given while refused";
}

// While refused, the maker's id may not be made of the advertising id; once the player agrees it is, as at a start
// with consent.
TEST_F(ExponeaConsent, AConsentAfterARefusalSendsTheMakersIdOfAStartWithConsent) {
    Quorix::StartQuorix();
    Answer(1);
    Quorix::ChangeConsents();
    Answer(0);
    // The record still holds everything since the start, so an id sent during the refusal would be
    // in this set and break the equality below.
    const std::set<std::string> afterRefusal = MakersIdsSent();

    Relaunch();
    // Makes the second run a new install, which is asked for consent afresh. The device facts stay
    // as they were, so the ids can be compared.
    StoredSettings::RemoveAll();
    Quorix::StartQuorix();
    Answer(0);
    const std::set<std::string> atOnce = MakersIdsSent();
    EXPECT_EQ(atOnce.size(), 1u);
    EXPECT_EQ(afterRefusal, atOnce);
}

TEST_F(ExponeaConsent, AWithdrawalHoldsBackLaterEventsAndSessionsUntilTheNextConsent) {
    Quorix::StartQuorix();
    Answer(0);
    EXPECT_THAT(Sent(), testing::IsSupersetOf({"Exponea crm/events session_start", "Exponea crm/customers "}));

    Quorix::ChangeConsents();
    Answer(1);
    // Throws away what left before and during the withdrawal, so the empty list below speaks of
    // later calls alone.
    Sent();
    QX::Exponea::TrackEvent("car_bought");
    QX::Exponea::UpdateExponeaParemeter("garage", "full");
    Away(90);
    RunFrames(3);
    EXPECT_THAT(Sent(), testing::IsEmpty());
    EXPECT_EQ(StoredSettings::GetInt("QX_SESSION_NUMBER"), 1) << "no new session while refused";

    Quorix::ChangeConsents();
    Answer(0);
    // The event tracked while refused was held, not dropped, and goes out with the new consent.
    EXPECT_THAT(Sent(), testing::Contains("Exponea crm/events car_bought"));
}

}  // namespace
}  // namespace sdk
