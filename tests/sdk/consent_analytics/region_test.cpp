/*
 * Pins down how the SDK decides whether a player is in the EU: from the country the development
 * server answers at /geo/me, or from the device's own country when that look-up gives none. A test
 * sets the server's country or trouble, then Start sets the device and launches the SDK. The
 * server's request log tells how many look-ups were made, and the ready events tell how often the
 * decision was taken.
 */
#include <gmock/gmock.h>

#include "sdk/consent_analytics/qx_localization_manager.h"
#include "sdk/facade/quorix.h"
#include "sdk/foundation/kv_logger.h"
#include "tests/support/phone_test.h"
#include "tools/devserver/dev_server.h"

namespace sdk {
namespace {

/// Region detection against the development server's geolocation.
class Region : public PhoneTest {
protected:
    // The base class owns options, so its folder is there when server is built; the address goes
    // in before the relaunch.
    Region() : server(options.dataFolder) {
        options.server = server.Url();
        Relaunch();
    }
    ~Region() override { server.Misbehave("/geo/me", tools::Trouble::None); }

    /// Starts the SDK on a device set to a region (three letters), and counts the ready events.
    void Start(const std::string& deviceCountry) {
        Device::Facts().countryCode3 = deviceCountry;
        // Subscribed before the start, so that the first ready event is counted too.
        QXLocalizationManager::LocalizationManagerReadyEvent->Subscribe(this, [this] { ++readyEvents; });
        Quorix::StartQuorix();
        KVLogger::EnableDebug();  // The local parameters switch it off, and with it the lines checked here.
    }
    size_t LookUps() const { return server.Requests("/geo/me").size(); }

    tools::DevServer server;
    int readyEvents = 0;
};

TEST_F(Region, TheIpCountryDecidesUnlessItIsUnknown) {
    struct Case {
        const char* ipCountry;  ///< Empty for a look-up that fails.
        const char* deviceCountry;
        bool inEu;
        const char* countryByIp;
    };
    for (const Case& c : {Case{"PL", "USA", true, "PL"}, Case{"US", "DEU", false, "US"}, Case{"gb", "GBR", false, "gb"},
                          Case{"", "FRA", true, "Unknown"}, Case{"", "USA", false, "Unknown"}}) {
        SCOPED_TRACE(std::string(c.ipCountry) + " " + c.deviceCountry);
        Relaunch();
        // The relaunch above makes the wait below end on this case's decision, not on one left by
        // the case before.
        readyEvents = 0;
        server.Set("country", c.ipCountry);
        server.Misbehave("/geo/me", *c.ipCountry ? tools::Trouble::None : tools::Trouble::Fail);
        Start(c.deviceCountry);
        ASSERT_TRUE(RunUntil(&QXLocalizationManager::IsReady));
        RunFrames(5);
        EXPECT_EQ(QXLocalizationManager::IsInEu(), c.inEu);
        EXPECT_EQ(QXLocalizationManager::CountryByIp(), c.countryByIp);
        EXPECT_TRUE(QXLocalizationManager::IsReadyForConsent());
    }
    // PL is the first of the five cases, so the log is counted across the four relaunches after
    // it.
    EXPECT_EQ(CountLogged("ConsentManager :: GetTrackingLocalization :: PL"), 1);
}

TEST_F(Region, ALookUpWithoutACountryIsRepeatedFourTimesAtMost) {
    server.Misbehave("/geo/me", tools::Trouble::Garbage);
    Start("FRA");
    ASSERT_TRUE(RunUntil(&QXLocalizationManager::IsReady));
    RunSeconds(1);
    // One look-up and two immediate repeats make three. The checks then stand at 119, 121 and 302
    // seconds, on either side of the later repeats.
    EXPECT_EQ(LookUps(), 3u) << "the first two repeats come at once";
    RunSeconds(118);
    EXPECT_EQ(LookUps(), 3u);
    RunSeconds(2);
    EXPECT_EQ(LookUps(), 4u) << "then after two minutes";
    RunSeconds(181);
    EXPECT_EQ(LookUps(), 5u) << "then after three";
    RunSeconds(400);
    EXPECT_EQ(LookUps(), 5u);
    EXPECT_EQ(readyEvents, 5) << "each look-up that ends decides again";
    EXPECT_TRUE(QXLocalizationManager::IsInEu());
}

TEST_F(Region, ALookUpSlowerThanTheTimeOutLeavesTheDecisionToTheDevice) {
    server.Misbehave("/geo/me", tools::Trouble::Stall);
    Start("ITA");
    RunSeconds(4.5);
    EXPECT_FALSE(QXLocalizationManager::IsReady());
    EXPECT_FALSE(QXLocalizationManager::IsReadyForConsent());
    RunSeconds(1);
    EXPECT_TRUE(QXLocalizationManager::IsReady());
    // A time-out fills in the device's country in two letters, whereas a failed look-up leaves
    // "Unknown".
    EXPECT_EQ(QXLocalizationManager::CountryByIp(), "IT");
    EXPECT_TRUE(QXLocalizationManager::IsInEu());
    EXPECT_EQ(CountLogged("QXLocalizationManager timeout fired: 5"), 1);

    // With the stall lifted, a late answer must neither change the decision nor raise a second
    // ready event.
    server.Misbehave("/geo/me", tools::Trouble::None);
    RunSeconds(5);
    EXPECT_EQ(LookUps(), 1u) << "no repeat after a time-out";
    EXPECT_EQ(readyEvents, 1);
    EXPECT_EQ(QXLocalizationManager::CountryByIp(), "IT");
}

TEST_F(Region, AskedBeforeTheSdkHasStartedItIsTheSdksOwnManagerThatAnswers) {
    // A second manager would raise the ready event too, and the consent manager could take its undecided answer for
    // one outside the EU.
    server.Set("country", "DE");
    EXPECT_FALSE(QXLocalizationManager::IsInEu()) << "not decided yet";
    Quorix::StartQuorix();
    ASSERT_TRUE(RunUntil(&Quorix::IsQuorixReady));
    ASSERT_TRUE(RunUntil(&QXLocalizationManager::IsReady));
    // Inactive objects are searched as well, so a second manager could not hide on a switched-off
    // one.
    EXPECT_EQ(Find::All<QXLocalizationManager>(Include::Inactive).size(), 1u);
    EXPECT_TRUE(QXLocalizationManager::IsInEu());
    EXPECT_EQ(LookUps(), 1u);
}

}  // namespace
}  // namespace sdk
