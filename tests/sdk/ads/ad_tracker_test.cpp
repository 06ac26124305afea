/*
 * Runs the SDK against a local development server and checks which reports reach it and what they
 * contain. The fixture points the SDK to the server and relaunches; each test then calls Start,
 * triggers tracking and waits for requests, since reports arrive some frames after the call. The
 * server keeps its list of requests across relaunches, so tests that relaunch compare counts.
 */
#include "platform/core/text.h"
#include "platform/services/device.h"
#include "platform/storage/stored_settings.h"
#include "sdk/ads/qx_activity_tracker.h"
#include "sdk/ads/qx_ad_tracker.h"
#include "sdk/consent_analytics/consent_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

/// The SDK outside the EU, reporting to the development server.
class AdTracking : public PhoneTest {
protected:
    AdTracking() : server(options.dataFolder) {
        options.server = server.Url();
        // With debugging on, which logs every report.
        constexpr const char* kLocal = "Quorix/AndroidParams/androidLocalParameters";
        std::string local = Resources::LoadText(kLocal).value();
        // Finds the first false behind the name of the setting, so that other switches in the file
        // keep their values.
        const size_t at = local.find("<false/>", local.find("QX_DEBUG_ON"));
        local.replace(at, std::string_view("<false/>").size(), "<true/>");
        WriteResource(std::string(kLocal) + ".xml", local);
        // The engine has already started in the base class; only a new start takes in the changed
        // resource and server address.
        Relaunch();
    }
    // Called by each test itself, so that device facts or the served configuration can be changed
    // before the SDK reads them.
    void Start() {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil([] {
            const Ref<ConsentManager> consents = ConsentManager::Instance();
            // The consent manager may not exist yet while the SDK starts, hence the check before
            // it is asked.
            return Quorix::IsQuorixReady() && consents && consents->ConsentsReady();
        }));
        RunFrames(2);
    }
    // All displays since the server was made, the latest at the back.
    std::vector<tools::ServerRequest> Displays() const { return server.Requests("/trackcp/displayed"); }

    tools::DevServer server;
};

TEST_F(AdTracking, ValuesAreEscapedAndTheLogHidesTheSignatureAndTheUser) {
    Start();
    QXAdTracker::Instance()->TrackDisplay("FB", QXAdType::interstitial, "", "level end&Geo=xx", "c#1");
    ASSERT_TRUE(RunUntil([&] { return !Displays().empty(); }));
    const tools::ServerRequest report = Displays().back();
    // Without escaping, the & in the placement would start a second Geo field and the # would cut
    // off the rest of the address.
    EXPECT_THAT(report.target, testing::HasSubstr("&Placement=level%20end%26Geo%3Dxx&Variant=c%231&"));
    EXPECT_EQ(report.fields.GetOr("Placement"), "level end&Geo=xx") << "the server reads one placement";

    const std::string signature = report.fields.GetOr("r");
    const std::string user = report.fields.GetOr("User");
    ASSERT_EQ(signature.size(), 32u);
    // An empty user would turn the search below into one for "&User=" alone, which the masked line
    // also contains.
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(CountLogged(signature), 0);
    EXPECT_EQ(CountLogged("trackcp/displayed?r=" + signature), 0);
    EXPECT_EQ(CountLogged("&User=" + user), 0);
    // Shows that the report was logged at all; otherwise the zeros above would prove nothing.
    EXPECT_GE(CountLogged("trackcp/displayed?r=...&User=...&"), 1);
}

// Outside the EU every consent is given: the phone's limit-ad-tracking setting alone keeps the advertising id back.
TEST_F(AdTracking, WithLimitAdTrackingOnTheUserGoesByTheAnonymousId) {
    // Set before Start, so that the SDK never sees the phone with tracking allowed.
    platform::Device::Facts().adTrackingEnabled = false;
    Start();
    QXAdTracker::Instance()->TrackDisplay("FB", QXAdType::interstitial, "", "menu", "");
    ASSERT_TRUE(RunUntil([&] { return !Displays().empty(); }));
    const tools::ServerRequest report = Displays().back();
    EXPECT_EQ(report.fields.GetOr("User"), ConsentManager::Instance()->GetUserConsentId(32));
    // Searches the whole address, so the id may not slip out in another field either.
    EXPECT_EQ(report.target.find(platform::Device::Facts().advertisingId), std::string::npos);
    EXPECT_EQ(report.fields.GetOr("Geo"), "en") << "the country is no advertising id";
}

// The switch comes with a server list: alone, it leaves tracking on with the default server.
TEST_F(AdTracking, SwitchedOffByTheConfigurationNothingIsSentToItsServers) {
    for (const bool withServers : {true, false}) {
        SCOPED_TRACE(withServers ? "with a server list" : "without one");
        std::string config =
            ReadFile(options.dataFolder / "DevServer/configs/config.xml").value_or("<config></config>");
        std::string added = "<QX_AD_TRACKER_ON>false</QX_AD_TRACKER_ON>";
        if (withServers) added += "<QX_AD_TRACKER_URL>;" + server.Url() + ";</QX_AD_TRACKER_URL>";
        config.insert(config.find("</config>"), added);
        server.Serve("/configs/config.xml", config);
        // Both rounds report to the same server, so only the growth since this point counts.
        const size_t displays = Displays().size();
        const size_t installs = server.Requests("/trackcp/installed").size();
        Start();
        QXAdTracker::Instance()->TrackDisplay("FB", QXAdType::interstitial, "", "menu", "");
        // That nothing arrives cannot be waited for as a condition, so a fixed second gives a
        // report time to come.
        RunSeconds(1);
        // One line covers both rounds: with a server list the count must stay the same, without
        // one it must have changed.
        EXPECT_EQ(Displays().size() == displays, withServers);
        EXPECT_EQ(server.Requests("/trackcp/installed").size() == installs, withServers) << "not even the install";
        // Makes the next launch a first start again. Otherwise the second round would send no
        // install and its expectation would fail.
        platform::StoredSettings::Remove("QX_AT_FIRST_START");
        Relaunch();
    }
}

TEST_F(AdTracking, AnActivityOpenedWithoutDebuggingIsDrawnOnceDebuggingIsSwitchedOn) {
    Start();
    // The fixture has switched debugging on, so it has to go off before the activity opens.
    KVLogger::DisableDebug();
    const int id = QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::show_banner, "II");
    RunFrames(2);
    EXPECT_EQ(QXActivityTracker::LastAdDisplayed(), "NONE");
    KVLogger::EnableDebug();
    RunFrames(2);
    // The activity was recorded while nothing was drawn, and shows up without being started again.
    EXPECT_EQ(QXActivityTracker::LastAdDisplayed(), "show_banner II");
    QXActivityTracker::StopTrackPluginActivity(id);
    // Closing the last activity takes effect with the next frame, not within the call.
    RunFrames(1);
    EXPECT_FALSE(QXActivityTracker::Instance()->IsEnabled()) << "nothing open: no drawing";
}

TEST_F(AdTracking, AnInstallIsSentOnceForEachInstallation) {
    Start();
    ASSERT_TRUE(RunUntil([&] { return !server.Requests("/trackcp/installed").empty(); }));
    // Leaves time for a second install report, which the wait above would not notice.
    RunSeconds(1);
    const auto installs = server.Requests("/trackcp/installed");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].fields.GetOr("r").size(), 32u);
    EXPECT_FALSE(installs[0].fields.GetOr("User").empty());
    EXPECT_EQ(installs[0].fields.GetOr("App"), Quorix::GetLocalParameter("appId"));
    EXPECT_EQ(installs[0].fields.GetOr("Platform"), "android");
    const std::string geo = installs[0].fields.GetOr("Geo");
    EXPECT_EQ(geo, ToLower(geo));

    // The stored settings survive the relaunch, so the second start must know that the install was
    // already sent.
    Relaunch();
    Start();
    RunSeconds(1);
    EXPECT_EQ(server.Requests("/trackcp/installed").size(), 1u);
}

TEST_F(AdTracking, RepetitionsCountTheProvidersDisplaysAndAClickAddsNone) {
    Start();
    QXAdTracker& tracker = *QXAdTracker::Instance();
    // The repetitions sent so far for a network that only this test reports.
    const auto sent = [&](std::string_view kind) {
        std::vector<std::string> repetitions;
        for (const tools::ServerRequest& request : server.Requests(kind)) {
            if (request.fields.GetOr("Provider") == "ZZ") repetitions.push_back(request.fields.GetOr("Repetition"));
        }
        return repetitions;
    };
    const auto arrive = [&](std::string_view kind, size_t count) {
        // Waits for the exact number, so a surplus report makes the wait fail too.
        return RunUntil([&] { return sent(kind).size() == count; });
    };
    // Clicks carry the number of displays so far: 0 here, 2 for the click after both displays.
    // Requests have a count of their own that starts at 1 despite those displays.
    tracker.TrackClick("ZZ", QXAdType::video, "", "menu", "");
    tracker.TrackDisplay("ZZ", QXAdType::video, "", "menu", "");
    tracker.TrackDisplay("ZZ", QXAdType::video, "", "menu", "");
    tracker.TrackClick("ZZ", QXAdType::video, "", "menu", "");
    for (int i = 0; i < 3; ++i) tracker.TrackRequest("ZZ", QXAdType::video, "", "menu", "");
    ASSERT_TRUE(arrive("/trackcp/clicked", 2));
    ASSERT_TRUE(arrive("/trackcp/displayed", 2));
    ASSERT_TRUE(arrive("/trackcp/requested", 3));
    // A click of a network never displayed says 0; clicks themselves are not counted. Requests in flight together may
    // reach the server in any order.
    EXPECT_THAT(sent("/trackcp/clicked"), testing::UnorderedElementsAre("0", "2"));
    EXPECT_THAT(sent("/trackcp/displayed"), testing::UnorderedElementsAre("1", "2"));
    EXPECT_THAT(sent("/trackcp/requested"), testing::UnorderedElementsAre("1", "2", "3"));
}

}  // namespace
}  // namespace sdk
