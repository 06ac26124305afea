/*
 * Checks how ad networks are built from the JSON sections of a settings reply and what addresses
 * they then request. Each test feeds sections and a settings object to a manager, takes providers
 * from its rotation, and compares the addresses they produce. The manager keeps its place in the
 * rotation between calls, so the order of the calls decides which network a test gets. The last
 * test checks the timestamp helper on its own, with the device set to several time zones.
 */
#include <gmock/gmock.h>

#include "sdk/music/v_ad_manager.h"
#include "sdk/music/v_utils.h"
#include "tests/support/engine_test.h"

namespace sdk::music {
namespace {

using testing::ElementsAre;

Json Sections(std::string_view text) { return Json::Parse(text); }

/// The names of the networks that one full round of the rotation hands out.
std::vector<std::string> Round(VAdManager& manager) {
    // Needs a manager with at least one network, as an empty one hands out null. The check comes
    // after each provider is taken, because IsLastProvider speaks of the one handed out last. A
    // round that starts in the middle of the list covers just the rest of it.
    std::vector<std::string> names;
    do names.push_back(manager.GetNextProvider()->GetProviderName());
    while (!manager.IsLastProvider());
    return names;
}

class AdNetworks : public EngineTest {};

TEST_F(AdNetworks, AreBuiltInTheOrderOfTheSectionsAndAddedAgainByEverySettingsReply) {
    const Json sections = Sections(R"({
        "instreamatic": {"priority": 1, "urls": [{"type": "preroll", "url": "http://ads.invalid/i"}]},
        "adswizz": {"priority": 2, "urls": [{"type": "preroll", "url": "http://ads.invalid/a"}]}})");
    const VSettings settings;
    VAdManager manager;
    EXPECT_EQ(manager.GetNextProvider(), nullptr);
    // An empty manager counts as being at its end, so code that loops until the last provider
    // stops.
    EXPECT_TRUE(manager.IsLastProvider());

    manager.CreateAdNetworks(sections, settings);
    // AdsWizz comes first although the text puts instreamatic before it, with priority 1 against
    // 2.
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic"));
    // A second login appends its networks: the rotation goes on behind the first two, then over the longer list.
    manager.CreateAdNetworks(sections, settings);
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic"));
    EXPECT_THAT(Round(manager), ElementsAre("AdsWizz", "Instreamatic", "AdsWizz", "Instreamatic"));
}

// The address for adswizz names the listener type twice to show that each occurrence is replaced.
// With tracking off, adswizz gets an empty type and id, while tritondigital gets "app" and still
// the id. The consent keys follow the location and not the EU flag: Warsaw has them with the flag
// off, Chicago lacks them with it on.
TEST_F(AdNetworks, FillInTheListenerTheConsentAndTheLocation) {
    const Json sections = Sections(R"({
        "adswizz": {"urls": [{"type": "preroll", "url": "http://ads.invalid/a?t=<<<LISTENERTYPE>>><<<LISTENERTYPE>>>&id=<<<LISTENERID>>>"}]},
        "tritondigital": {"urls": [{"type": "preroll", "url": "http://ads.invalid/t?t=<<<LISTENERTYPE>>>&id=<<<LISTENERID>>>"}]},
        "instreamatic": {"urls": [{"type": "preroll", "url": "http://ads.invalid/i?t=<<<LISTENERTYPE>>>&g=<<<GDPR_INT>>>"}]}})");
    struct Case {
        bool tracking, generated, inEu;
        std::optional<GeoLocationRoot> place;
        // In the order the rotation hands the networks out: adswizz, tritondigital, instreamatic.
        std::vector<std::string> urls;
    };
    const GeoLocationRoot warsaw{.countryCode = "PL", .zip = "00-001", .timezone = "Europe/Warsaw"};
    const GeoLocationRoot chicago{.countryCode = "US", .zip = "60601", .timezone = "America/Chicago"};
    const Case cases[] = {
        {false,
         true,
         false,
         std::nullopt,
         {"http://ads.invalid/a?t=&id=&aw_0_1st=1", "http://ads.invalid/t?t=app&id=gen&agent-os=android",
          "http://ads.invalid/i?t=app&g=0"}},
        {true,
         false,
         false,
         warsaw,
         {"http://ads.invalid/a?t=gaidgaid&id=gen&aw_0_azn.pcountry=PL&aw_0_req.gdpr=false",
          "http://ads.invalid/t?t=gaid&id=gen&country=PL&postalcode=00-001&agent-os=android&gdpr=0&gdpr_consent=c%20s",
          "http://ads.invalid/i?t=gaid&g=0"}},
        {true,
         false,
         true,
         chicago,
         {"http://ads.invalid/a?t=gaidgaid&id=gen&aw_0_azn.pcountry=US",
          "http://ads.invalid/t?t=gaid&id=gen&country=US&postalcode=60601&agent-os=android",
          "http://ads.invalid/i?t=gaid&g=0"}},
    };
    for (const Case& c : cases) {
        VSettings settings{.advertisingID = "gen",
                           .isClientIDGenerated = c.generated,
                           .isAdTrackingEnabled = c.tracking,
                           .gdprInEffect = c.inEu,
                           .gdprConsentString = "c s",
                           .geoLocation = c.place};
        // A new manager for each case, since networks are appended and the old ones would come
        // first in the rotation.
        VAdManager manager;
        manager.CreateAdNetworks(sections, settings);
        std::vector<std::string> urls;
        // One full round of the three networks, so each is asked once.
        for (int i = 0; i < 3; ++i) urls.push_back(manager.GetNextProvider()->GetRequestUrl(AdType::Preroll));
        // A failure prints the three flags as digits, such as 010 for the first case.
        EXPECT_EQ(urls, c.urls) << c.tracking << c.generated << c.inEu;
    }
}

TEST_F(AdNetworks, CompleteEachRequestWithTheAdsHeardAndAFreshCacheBuster) {
    const Json sections = Sections(R"({
        "adswizz": {"urls": [{"type": "preroll", "url": "http://ads.invalid/a?cb=<<<CACHEBUSTER>>>"}]},
        "targetspot": {"urls": [{"type": "preroll", "url": "http://ads.invalid/t?cb=<<<CACHEBUSTER>>>"},
                                {"type": "midroll", "url": "http://ads.invalid/m"}]}})");
    // The postal code is sent for the United States and left out for Poland, though both locations
    // have one. The coordinates are exact in binary, so they print without rounding digits.
    const std::pair<const char*, const char*> places[] = {{"US", "&ip=1.2.3.4&lat=41.5&lon=-87.25&zip=60601"},
                                                          {"PL", "&ip=1.2.3.4&lat=41.5&lon=-87.25"}};
    for (const auto& [country, keys] : places) {
        const VSettings settings{.geoLocation = GeoLocationRoot{.countryCode = country,
                                                                .zip = "60601",
                                                                .timezone = "America/Chicago",
                                                                .query = "1.2.3.4",
                                                                .lat = 41.5f,
                                                                .lon = -87.25f}};
        VAdManager manager;
        manager.CreateAdNetworks(sections, settings);
        const std::shared_ptr<SonvaraIAdProvider> adsWizz = manager.GetNextProvider();
        const std::shared_ptr<SonvaraIAdProvider> targetSpot = manager.GetNextProvider();
        targetSpot->AddCompletedAdId("a1");
        targetSpot->AddCompletedAdId("b2");
        // Heard a second time, "a1" must still appear once in the address, in its first place.
        targetSpot->AddCompletedAdId("a1");

        EXPECT_EQ(targetSpot->GetRequestUrl(AdType::Midroll),
                  std::string("http://ads.invalid/m") + keys + "&fid[]=a1&fid[]=b2")
            << country;
        const std::string before = adsWizz->GetRequestUrl(AdType::Preroll);
        // Time has to pass between the two requests so that the cache buster can differ.
        RunSeconds(1);
        const std::string after = adsWizz->GetRequestUrl(AdType::Preroll);
        EXPECT_NE(before, after);
        EXPECT_THAT(before, testing::StartsWith("http://ads.invalid/a?cb="));
        // No placeholder may be left in the finished address.
        EXPECT_THAT(after, testing::Not(testing::HasSubstr("<<<")));
        EXPECT_THAT(targetSpot->GetRequestUrl(AdType::Preroll),
                    testing::MatchesRegex(".*cb=[0-9.]+&ip=.*&fid\\[\\]=a1&fid\\[\\]=b2"));
    }
}

// The stamp is Unix time less the zone's offset: at +2 hours it is 7200 s behind, at -5.5 hours
// 19800 s ahead.
TEST_F(AdNetworks, StampRequestsWithTheSecondsSince1970BeganInTheDevicesZone) {
    for (const double hours : {0.0, 2.0, -5.5}) {
        options.utcOffset = TimeSpan::FromHours(hours);
        // The offset is an option of the launch, so each zone needs a relaunch.
        Relaunch();
        const double unixSeconds = (Calendar::UtcNow() - DateTime::UnixEpoch()).TotalSeconds();
        // The tolerance covers the moment between the two readings of the clock.
        EXPECT_NEAR(VUtils::GetTimestamp(), unixSeconds - hours * 3600, 0.01) << hours;
    }
}

}  // namespace
}  // namespace sdk::music
