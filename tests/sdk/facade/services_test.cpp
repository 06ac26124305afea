/*
 * Drives the Quorix facade on a simulated phone and judges it by the calls that reach the phone:
 * opened addresses, store pages and tracked events. The tests start Quorix and wait until it
 * reports ready, since later calls depend on that. Where a configuration matters, it is written
 * first and the engine relaunched before the start. Calls recorded during the start are forgotten,
 * so that the counts cover what the test itself did. The country code table at the end needs no
 * engine.
 */
#include "platform/storage/stored_settings.h"
#include "sdk/consent_analytics/exponea_provider.h"
#include "sdk/facade/country_code.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/qx_providers_manager.h"
#include "tests/support/phone_test.h"

namespace sdk {
namespace {

class Services : public PhoneTest {
protected:
    void SetUp() override {
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        ThePhone().ForgetCalls();
    }
    /// The addresses handed to the phone's browser or to its web view since the last look.
    static std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const desktop::PhoneCall& call : ThePhone().Calls()) {
            // A call counts if it opens an address directly or goes to the web view plugin by
            // whatever method; in both cases the address is the last argument.
            if (call.method == "OpenUrl" || call.service == "com.yarvo.webview.WebViewKalderPlugin")
                urls.push_back(call.args.back());
        }
        // Forgetting the calls makes the next look start empty, so a test can compare exact lists
        // after each step.
        ThePhone().ForgetCalls();
        return urls;
    }
};

TEST_F(Services, OnlyWebPagesAreOpenedAndAMailEscapesItsSubjectAndBody) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://settings", ""}) {
        Quorix::OpenWebView(url);
    }
    EXPECT_THAT(Opened(), testing::IsEmpty());
    Quorix::OpenWebView("https://help.kalder.invalid/cars");
    EXPECT_THAT(Opened(), testing::ElementsAre("https://help.kalder.invalid/cars"));

    // The address is the game's own and goes in as it is.
    Quorix::ShowMailComposer("kai+cars@kalder.invalid", "Hi there+1", "a&b");
    // In the subject the space becomes %20 and the plus %2B, and in the body the ampersand becomes
    // %26, as a bare one would start a new field. The plus in the address stays.
    EXPECT_THAT(Opened(), testing::ElementsAre("mailto:kai+cars@kalder.invalid?subject=Hi%20there%2B1&body=a%26b"));
}

TEST_F(Services, AStorePageWithABannerOpensNothingYetTheNextResumeIsTakenAsItsReturn) {
    int returns = 0;
    Quorix::BackFromBackgroundEvent->Subscribe(this, [&] { ++returns; });
    // The frame run while paused lets the pause be noticed before the resume; the second
    // afterwards gives the resume time to be handled.
    const auto pauseAndResume = [this] {
        Engine::SetPaused(true);
        RunFrames(1);
        Engine::SetPaused(false);
        RunSeconds(1);
    };
    Quorix::DisplayAppInStore("com.kalder.trucks", "summer");
    RunSeconds(1);
    EXPECT_EQ(ThePhone().Front(), nullptr);
    EXPECT_THAT(ThePhone().CallsTo("Open", "Store pages"), testing::IsEmpty());
    pauseAndResume();
    // The first resume after the store page request is used up as the return from the store,
    // although no page was opened. The second raises the event, so the count goes from 0 to 1.
    EXPECT_EQ(returns, 0);
    pauseAndResume();
    EXPECT_EQ(returns, 1);

    // The review page is the plain store page.
    Quorix::DisplayAppReviewPage("com.kalder.trucks");
    ASSERT_TRUE(RunUntil([] { return ThePhone().Front() != nullptr; }));
    EXPECT_THAT(ThePhone().Front()->text, testing::HasSubstr("com.kalder.trucks"));
}

using Tiers = PhoneTest;

TEST_F(Tiers, ATierHoldsThePlayerByTheAnalyticsCountry) {
    WriteResource("Bundled/configs/config.xml",
                  "<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                  "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><QX_PROVIDER_INIT_FPS>1</QX_PROVIDER_INIT_FPS>"
                  "<QX_COUNTRIES_TIER_T1>CZ;;PL</QX_COUNTRIES_TIER_T1>"
                  "<QX_COUNTRIES_TIER_T2></QX_COUNTRIES_TIER_T2></config>");
    Relaunch();
    StoredSettings::SetText("QX_EXP_COUNTRY", "PL");
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    // The analytics provider reads its country when it starts.
    ASSERT_TRUE(RunUntil([] { return QXProvidersManager::Instance()->GetProviders().contains("EX"); }, 60));
    ASSERT_EQ(ExponeaProvider::Country(), "PL");
    // The device's own country must differ from the stored one; otherwise the tier check below
    // would pass whichever of the two it used.
    ASSERT_NE(Quorix::GetDeviceLocalization(), "PL");
    // PL is found in CZ;;PL despite the empty entry between the separators. T2 has an empty list
    // and T3 has no entry at all, and both answer no.
    EXPECT_TRUE(Quorix::IsInTier("T1"));
    EXPECT_FALSE(Quorix::IsInTier("T2"));
    EXPECT_FALSE(Quorix::IsInTier("T3"));
}

using TapjoyEvents = PhoneTest;

TEST_F(TapjoyEvents, AnEventReachesTheNetworkUnlessTheConfigurationSwitchesItOffInCapitals) {
    // Just the exact text TRUE stops the event: an empty value and the lower-case true still let
    // one through.
    const std::pair<const char*, size_t> cases[] = {{"", 1}, {"true", 1}, {"TRUE", 0}};
    for (const auto& [disable, sent] : cases) {
        WriteResource("Bundled/configs/config.xml",
                      std::string("<config><ACTUAL_VERSION_ON_APPSTORE>1.0.0</ACTUAL_VERSION_ON_APPSTORE>"
                                  "<QX_CONSENT_OFF>TRUE</QX_CONSENT_OFF><QX_PROVIDER_INIT_FPS>1</QX_PROVIDER_INIT_FPS>"
                                  "<OFFER_WALL_VARIANT_default>TJ</OFFER_WALL_VARIANT_default><DISABLE_TJ_TRACKING>") +
                          disable + "</DISABLE_TJ_TRACKING></config>");
        Relaunch();
        Quorix::StartQuorix();
        ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
        // The networks start one after another, after the ready event.
        ASSERT_TRUE(RunUntil([] { return !ThePhone().CallsTo("connect", "Tapjoy").empty(); }, 60)) << disable;
        // The start's own calls are given two frames and then dropped, so that the count below
        // holds the tracking of RACE_WON alone.
        RunFrames(2);
        ThePhone().ForgetCalls();
        Quorix::LogEvent("RACE_WON");
        EXPECT_EQ(ThePhone().CallsTo("trackEvent", "Tapjoy").size(), sent) << disable;
    }
}

TEST(CountryCodes, EveryCountryOfTheEuListHasItsOwnCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"CYP", "CY"}, {"AND", "AD"}, {"SMR", "SM"}, {"VAT", "VA"}, {"GIB", "GI"}, {"ALA", "AX"}, {"GUF", "GF"},
        {"GLP", "GP"}, {"MTQ", "MQ"}, {"MYT", "YT"}, {"MAF", "MF"}, {"REU", "RE"}, {"deu", "DE"}, {"XYZ", "US"}};
    // Lower-case input is accepted, as deu gives DE, and an unknown code such as XYZ falls back to
    // US.
    for (const auto& [iso3, iso2] : cases) EXPECT_EQ(ConvertISO3ToISO2(iso3), iso2) << iso3;
}

}  // namespace
}  // namespace sdk
