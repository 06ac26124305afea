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
        const size_t at = local.find("<false/>", local.find("QX_DEBUG_ON"));
        local.replace(at, std::string_view("<false/>").size(), "<true/>");
        WriteResource(std::string(kLocal) + ".xml", local);
        Relaunch();
    }
    void Start() {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil([] {
            const Ref<ConsentManager> consents = ConsentManager::Instance();
            return Quorix::IsQuorixReady() && consents && consents->ConsentsReady();
        }));
        RunFrames(2);
    }
    std::vector<tools::ServerRequest> Displays() const { return server.Requests("/trackcp/displayed"); }

    tools::DevServer server;
};

TEST_F(AdTracking, ValuesAreEscapedAndTheLogHidesTheSignatureAndTheUser) {
    Start();
    QXAdTracker::Instance()->TrackDisplay("FB", QXAdType::interstitial, "", "level end&Geo=xx", "c#1");
    ASSERT_TRUE(RunUntil([&] { return !Displays().empty(); }));
    const tools::ServerRequest report = Displays().back();
    EXPECT_THAT(report.target, testing::HasSubstr("&Placement=level%20end%26Geo%3Dxx&Variant=c%231&"));
    EXPECT_EQ(report.fields.GetOr("Placement"), "level end&Geo=xx") << "the server reads one placement";

    const std::string signature = report.fields.GetOr("r");
    const std::string user = report.fields.GetOr("User");
    ASSERT_EQ(signature.size(), 32u);
    ASSERT_FALSE(user.empty());
    EXPECT_EQ(CountLogged(signature), 0);
    EXPECT_EQ(CountLogged("trackcp/displayed?r=" + signature), 0);
    EXPECT_EQ(CountLogged("&User=" + user), 0);
    EXPECT_GE(CountLogged("trackcp/displayed?r=...&User=...&"), 1);
}

TEST_F(AdTracking, SwitchedOffByTheConfigurationNothingIsSent) {
    const std::string config =
        ReadFile(options.dataFolder / "DevServer/configs/config.xml").value_or("<config></config>");
    std::string off = config;
    off.insert(off.find("</config>"), "<QX_AD_TRACKER_ON>FALSE</QX_AD_TRACKER_ON>");
    server.Serve("/configs/config.xml", off);
    Start();
    QXAdTracker::Instance()->TrackDisplay("FB", QXAdType::interstitial, "", "menu", "");
    RunSeconds(1);
    EXPECT_THAT(Displays(), testing::IsEmpty());
}

TEST_F(AdTracking, AnActivityOpenedWithoutDebuggingIsDrawnOnceDebuggingIsSwitchedOn) {
    Start();
    KVLogger::DisableDebug();
    const int id = QXActivityTracker::StartTrackPluginActivityAndGetId(QXActivityType::show_banner, "II");
    RunFrames(2);
    EXPECT_EQ(QXActivityTracker::LastAdDisplayed(), "NONE");
    KVLogger::EnableDebug();
    RunFrames(2);
    EXPECT_EQ(QXActivityTracker::LastAdDisplayed(), "show_banner II");
    QXActivityTracker::StopTrackPluginActivity(id);
    RunFrames(1);
    EXPECT_FALSE(QXActivityTracker::Instance()->IsEnabled()) << "nothing open: no drawing";
}

}  // namespace
}  // namespace sdk
